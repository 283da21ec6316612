// The rules tool against what a hostile or careless caller gives it: every answer is one clean, short
// line, reached in bounded time and memory.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "RulesQuery.hpp"
#include "card/CardToken.hpp"
#include "rules/Scala40.hpp"

using namespace std::string_literals;

namespace {

// 60 cards of both packs and the jokers in a shuffled order: a split of them used to run for hours.
const char* const kSixty =
    "Ad Jb 10a Kd.1 Ja 2d.1 8b 9b.1 5a Jc 8c 10c.1 Kc Kc.1 4b.1 Qc.1 Aa.1 Ka.1 X.1 4b 2b 8c.1 5d Ab.1 Qb "
    "10b X6.1 9c.1 6a 6d.1 5c.1 Jc.1 Jd.1 5c 2c.1 Kb 4d 6c Qc Qd 7b 3d.1 2b.1 10b.1 X6 7d Kd 9b 9d 8a "
    "10a.1 8d 4c.1 Qa 7a 3d 10c 2a.1 4d.1 Qb.1";

std::vector<std::string> words(const std::string& s, std::size_t n = SIZE_MAX) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (out.size() < n && in >> w) out.push_back(w);
    return out;
}

std::string joined(const std::vector<std::string>& ws) {
    std::string s;
    for (const auto& w : ws) s += (s.empty() ? "" : " ") + w;
    return s;
}

bool cleanLine(const std::string& s) {
    for (unsigned char c : s) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

}  // namespace

TEST(RulesTool, HostileQueriesGetShortCleanErrors) {
    std::string all108;
    for (const char* pack : {"", ".1"}) {
        for (const char* suit : {"a", "b", "c", "d"}) {
            for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
                all108 += " "s + rank + suit + pack;
        }
    }
    all108 += " X X6 X.1 X6.1";
    const std::string forty = joined(words(kSixty, 40));
    struct Case {
        const char* name;
        std::string query;
        std::string answer;
    };
    const Case cases[] = {
        {"control bytes come back escaped", "meld 7a \x1b[31mZZ\x01", "error: unknown card '\\x1b[31mZZ\\x01'"},
        {"invalid UTF-8 and a quote", "frobnicate\xff'", "error: unknown query 'frobnicate\\xff\\x27'"},
        {"a 60 kB token shows 24 bytes", "meld 7a " + std::string(60000, 'Z'), "error: unknown card '" + std::string(24, 'Z') + "...'"},
        {"a long bad flag", "split " + std::string(100, 'o'), "error: expected opened or closed, got '" + std::string(24, 'o') + "...'"},
        {"a NUL byte", "meld 7a 7b X\0 8a"s, "error: a NUL byte in the query"},
        {"a line over the cap", "meld" + std::string(kMaxQueryLine, ' ') + "7a", "error: a query of more than 65536 bytes"},
        {"41 cards to search", "split closed " + forty + " 3a", "error: more than 40 cards to search"},
        {"60 cards to search", "auto opened "s + kSixty, "error: more than 40 cards to search"},
        {"109 cards in a list", "meld" + all108 + " 7a", "error: more than 108 cards in one list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = answerQuery(c.query);
        EXPECT_EQ(a, c.answer);
        EXPECT_TRUE(cleanLine(a));
    }
    // Every list the tool takes is answered, not refused: 40 cards to search, 108 to check.
    EXPECT_EQ(answerQuery("split closed " + forty).rfind("error", 0), std::string::npos);
    EXPECT_EQ(answerQuery("meld" + all108).substr(0, 2), "0 ");
}

TEST(RulesTool, LinesAreReadWithinTheCap) {
    const std::string input = "meld 7a 7b X\r\n"s + std::string(70000, 'Z') + "\n" + "12345678\n" + "123456789\n" +
                              "1234567\r\n" + "\n" + "last without LF";
    std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
    ASSERT_NE(in, nullptr);
    std::string line;
    struct Step {
        LineRead r;
        std::string line;
        std::size_t cap;
    };
    const Step steps[] = {
        {LineRead::line, "meld 7a 7b X", kMaxQueryLine},  // the CR of CRLF is not part of the query
        {LineRead::tooLong, "", kMaxQueryLine},           // read to its end, so the next line is whole
        {LineRead::line, "12345678", 8},
        {LineRead::tooLong, "", 8},
        {LineRead::line, "1234567", 8},
        {LineRead::line, "", 8},
        {LineRead::line, "last without LF", kMaxQueryLine},
        {LineRead::end, "", kMaxQueryLine},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(readQueryLine(in, line, s.cap), s.r) << s.line;
        EXPECT_EQ(line, s.line);
    }
    std::fclose(in);
}

// Game code that hands the searches a list no hand can be (a fault) gets "no meld" at once, not a
// search that outlives the game. Run in a child with an alarm, so a search that runs away fails.
TEST(RulesTool, SearchesRefuseListsLongerThanAnyPlay) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(30);
        std::deque<CardRecord> store;
        CardList cs;
        for (const std::string& t : words(kSixty)) {
            const CardId id = *parseCardToken(t);
            store.emplace_back(id.valore, id.seme, id.dorso);
            cs.push_back(&store.back());
        }
        CardList ko{cs[0]};
        const bool refused = Scala40::findCombinaziona(cs, true).empty() && Scala40::findCombinaziona(cs, false).empty() &&
                             Scala40::findCombinazionaAuto(cs, ko, true).empty() && ko.empty();
        std::_Exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the search ran away (killed by signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
