// The fast rules engine against the reference, on dealt hands and on the hard hands of
// tests/support/hands. A longer run of the same comparison is the scala40-rules-diff tool.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "support/diff/RulesDiff.hpp"
#include "support/hands/Hands.hpp"

namespace {

// Enough for every dealt hand seen so far; only the hardest of the hard hands run out of it.
constexpr std::uint64_t kStepLimit = 2'000'000;
constexpr int kHandsPerSeed = 750;

std::string joined(const diff::Tally& t) {
    std::string s;
    for (const std::string& r : t.reports) s += r + "\n";
    return s;
}

class DealtHands : public testing::TestWithParam<std::uint64_t> {};

TEST_P(DealtHands, FastAgreesWithReference) {
    diff::Options options;
    options.refStepLimit = kStepLimit;
    diff::RulesDiff differ(options);
    diff::Tally tally;
    hands::HandGenerator generator(GetParam());
    for (int i = 0; i < kHandsPerSeed; ++i) differ.run(generator.next(), tally);
    EXPECT_EQ(tally.mismatches, 0) << joined(tally);
    // a dealt hand the reference cannot finish would mean the budget no longer covers real games
    EXPECT_EQ(tally.skippedHands, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DealtHands, testing::Values(1, 2, 3, 4));

TEST(HardHands, FastAgreesWithReference) {
    std::vector<hands::Hand> hard;
    std::string error;
    ASSERT_TRUE(hands::loadHands(hands::hardHandsPath(), hard, error)) << error;
    ASSERT_FALSE(hard.empty());
    diff::Options options;
    options.refStepLimit = kStepLimit;
    diff::RulesDiff differ(options);
    diff::Tally tally;
    for (const hands::Hand& h : hard) differ.run(h, tally);
    EXPECT_EQ(tally.mismatches, 0) << joined(tally);
}

TEST(HandSource, CardCodesAndDeals) {
    const std::pair<int, const char*> codes[] = {
        {1, "Aa"}, {13, "Ka"}, {14, "Ab"}, {26, "Kb"}, {27, "Ac"}, {40, "Ad"}, {52, "Kd"},
        {53, "X"}, {54, "X6"}, {55, "Aa.1"}, {67, "Ka.1"}, {106, "Kd.1"}, {107, "X.1"}, {108, "X6.1"},
    };
    for (const auto& [code, token] : codes) EXPECT_EQ(hands::tokens({hands::cardOfCode(code)}), token) << code;

    hands::HandGenerator generator(11);
    std::set<std::size_t> sizes;
    for (int i = 0; i < 30; ++i) {
        hands::Hand h = generator.next();
        sizes.insert(h.cards.size());
        std::set<std::string> all;
        for (const CardId& id : h.cards) all.insert(hands::tokens({id}));
        for (const CardId& id : h.others) all.insert(hands::tokens({id}));
        EXPECT_EQ(all.size(), 108u) << h.label;
        EXPECT_EQ(h.cards.size() + h.others.size(), 108u) << h.label;
    }
    EXPECT_EQ(sizes, (std::set<std::size_t>{13, 14}));
}

TEST(HandSource, FileErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"opened 7a 7b 7q\n", ":1: unknown card '7q'"},
        {"# comment\n\nboth 7a 7b 7a\n", ":3: card '7a' twice"},
        {"sometimes 7a 7b 7c\n", ":1: expected opened, closed or both"},
    };
    for (const Case& k : cases) {
        const std::string path = testing::TempDir() + "hands.txt";
        {
            std::FILE* f = std::fopen(path.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fputs(k.text, f);
            std::fclose(f);
        }
        std::vector<hands::Hand> out;
        std::string error;
        EXPECT_FALSE(hands::loadHands(path, out, error)) << k.text;
        EXPECT_NE(error.find(k.error), std::string::npos) << error;
    }
}

}  // namespace
