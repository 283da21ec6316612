// The fast rules engine against the reference, on dealt hands and on the hard hands of
// tests/support/hands. A longer run of the same comparison is the scala40-rules-diff tool.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>

#include "support/diff/RulesDiff.hpp"
#include "support/hands/Hands.hpp"

namespace hands {
// so that gtest names a hand by its cards
void PrintTo(const Hand& h, std::ostream* os) { *os << (h.opened ? "opened " : "closed ") << tokens(h.cards); }
}  // namespace hands

namespace {

// Far more than any dealt hand needs; the hardest hard hands run out of the smaller budget, and the
// scala40-rules-diff tool runs them without a limit.
constexpr std::uint64_t kDealtStepLimit = 2'000'000;
constexpr std::uint64_t kHardStepLimit = 1'000'000;
// Many short cases rather than a few long ones, so that a parallel ctest spreads them.
constexpr int kSeeds = 12;
constexpr int kHandsPerSeed = 250;

std::string joined(const diff::Tally& t) {
    std::string s;
    for (const std::string& r : t.reports) s += r + "\n";
    return s;
}

diff::Options testOptions(std::uint64_t stepLimit) {
    diff::Options options;
    options.refStepLimit = stepLimit;
    options.offersPerMeld = 40;  // the tool offers every card
    return options;
}

class DealtHands : public testing::TestWithParam<int> {};

TEST_P(DealtHands, FastAgreesWithReference) {
    diff::RulesDiff differ(testOptions(kDealtStepLimit));
    diff::Tally tally;
    hands::HandGenerator generator(static_cast<std::uint64_t>(GetParam()));
    for (int i = 0; i < kHandsPerSeed; ++i) differ.run(generator.next(), tally);
    EXPECT_EQ(tally.mismatches, 0) << joined(tally);
    // a dealt hand the reference cannot finish would mean the budget no longer covers real games
    EXPECT_EQ(tally.skippedHands, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DealtHands, testing::Range(1, kSeeds + 1));

std::vector<hands::Hand> hardHands() {
    std::vector<hands::Hand> hard;
    std::string error;
    if (!hands::loadHands(hands::hardHandsPath(), hard, error)) ADD_FAILURE() << error;
    return hard;
}

class HardHands : public testing::TestWithParam<hands::Hand> {};

TEST_P(HardHands, FastAgreesWithReference) {
    diff::RulesDiff differ(testOptions(kHardStepLimit));
    diff::Tally tally;
    differ.run(GetParam(), tally);
    EXPECT_EQ(tally.mismatches, 0) << joined(tally);
}

std::string handName(const testing::TestParamInfo<hands::Hand>& info) {
    std::string name = std::to_string(info.index) + "_";
    for (char ch : info.param.label) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name + (info.param.opened ? "_opened" : "_closed");
}

INSTANTIATE_TEST_SUITE_P(File, HardHands, testing::ValuesIn(hardHands()), handName);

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
