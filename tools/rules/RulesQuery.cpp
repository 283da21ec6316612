/*
 * Answers one-line text queries about the rules with one line of text. readQueryLine takes a line
 * from a stream, answerQuery splits it into words, and answer picks the rule call by the first
 * word, after turning tokens into records and checking them. Input that breaks a check throws
 * BadQuery from wherever it is found, and answerQuery turns that into an "error: " line. Nothing
 * is kept between queries.
 */
#include "RulesQuery.hpp"

#include <deque>
#include <sstream>
#include <vector>

#include "card/CardToken.hpp"
#include "rules/DiscardChoice.hpp"
#include "rules/Scala40.hpp"

namespace {

// Thrown by the helpers below and caught in answerQuery; an exception of another type passes
// through.
struct BadQuery {
    std::string reason;
};

// Two packs of 54: a longer list of distinct cards cannot be.
constexpr std::size_t kMaxCards = 108;

std::string quoted(std::string_view token) { return "'" + echoToken(token) + "'"; }

// The cards of one query: records made fresh for every query, as a deal would.
class Cards {
public:
    CardRecord* make(const std::string& token) {
        auto id = parseCardToken(token);
        if (!id) throw BadQuery{"unknown card " + quoted(token)};
        store_.emplace_back(id->valore, id->seme, id->dorso);
        return &store_.back();
    }
    // The length is checked before any record is made.
    CardList make(const std::vector<std::string>& tokens) {
        if (tokens.size() > kMaxCards)
            throw BadQuery{"more than " + std::to_string(kMaxCards) + " cards in one list"};
        CardList cs;
        for (const std::string& t : tokens) cs.push_back(make(t));
        return cs;
    }

private:
    // A deque keeps earlier records in place as it grows, so the pointers handed out stay valid as
    // long as the pool lives.
    std::deque<CardRecord> store_;
};

// Compares each pair once and names the later card of the first pair found; 108 cards take at most
// 5778 comparisons.
void requireDistinct(const CardList& cs) {
    for (std::size_t i = 0; i < cs.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (cs[i]->sameCard(*cs[j])) throw BadQuery{"the same card twice: " + cardToken(*cs[i])};
        }
    }
}

void requireCards(const std::vector<std::string>& tokens, const char* what) {
    if (tokens.empty()) throw BadQuery{std::string("no cards ") + what};
}

std::string records(const CardList& cs) {
    std::string s;
    for (const CardRecord* c : cs) {
        // Just aces and jokers have their order value, order suit and flag spelled out; other
        // cards are left out of the answer.
        if (c->valore != 1 && c->valore != Scala40::VAL_JOLLY) continue;
        s += " " + cardToken(*c) + ":" + std::to_string(c->valoreOrd) + "," + std::to_string(c->mySemeOrder) + "," +
             (c->isJollyTris ? "T" : "F");
    }
    return s;
}

// Takes the list by value, so sorting leaves the caller's order alone, though the records are
// shared. The check runs in its own statement, before records reads their fields.
std::string meldAnswer(CardList cs) {
    Scala40::sortListByValore(cs);
    const int points = Scala40::chkCombinaziona(cs);
    return std::to_string(points) + records(cs);
}

// No melds gives a bare "0". Otherwise the sum comes first, then the melds, each after a bar:
// melds of 30 and 15 points begin with "45 |".
std::string meldsAnswer(const CombList& melds) {
    if (melds.empty()) return "0";
    int total = 0;
    std::string s;
    for (const Combination& m : melds) {
        total += Scala40::chkCombinaziona(m);
        s += " |";
        for (const CardRecord* c : m) s += " " + cardToken(*c);
    }
    return std::to_string(total) + s;
}

bool openedFlag(const std::string& word) {
    if (word == "opened") return true;
    if (word == "closed") return false;
    throw BadQuery{"expected opened or closed, got " + quoted(word)};
}

// Splits "A... -- B..." at the separator.
void splitAtSeparator(const std::vector<std::string>& args, std::vector<std::string>& before,
                      std::vector<std::string>& after) {
    // Words go to the first list until the separator is seen, then to the second. Either may end
    // up empty; callers that need cards check for that.
    bool seen = false;
    for (const std::string& a : args) {
        if (a == "--") {
            if (seen) throw BadQuery{"more than one --"};
            seen = true;
        } else {
            (seen ? after : before).push_back(a);
        }
    }
    if (!seen) throw BadQuery{"expected -- between the two lists"};
}

// Lays a table meld as the game flow does: sorted, checked, frozen, shown descending.
CardList layMeld(Cards& pool, const std::vector<std::string>& tokens) {
    requireCards(tokens, "in the table meld");
    CardList meld = pool.make(tokens);
    requireDistinct(meld);
    Scala40::sortListByValore(meld);
    // The check gives 0 points for cards that form no meld, and such cards must not reach the
    // freezing step.
    if (Scala40::chkCombinaziona(meld) == 0) throw BadQuery{"the table meld is no meld"};
    for (CardRecord* c : meld) c->setValoreOrdFreez();
    Scala40::sortListByAppoggio(meld);
    return meld;
}

std::string answer(const std::vector<std::string>& words) {
    if (words.empty()) throw BadQuery{"empty query"};
    const std::string& query = words[0];
    const std::vector<std::string> args(words.begin() + 1, words.end());
    Cards pool;

    if (query == "meld") {
        requireCards(args, "to check");
        CardList cs = pool.make(args);
        requireDistinct(cs);
        return meldAnswer(cs);
    }
    if (query == "split" || query == "auto") {
        // Without this check, reading args[0] would be out of bounds.
        if (args.empty()) throw BadQuery{"expected opened or closed"};
        const bool opened = openedFlag(args[0]);
        const std::vector<std::string> tokens(args.begin() + 1, args.end());
        // The search time grows steeply with the length; no hand comes near this.
        if (tokens.size() > Scala40::MAX_SEARCH_CARDS)
            throw BadQuery{"more than " + std::to_string(Scala40::MAX_SEARCH_CARDS) + " cards to search"};
        CardList cs = pool.make(tokens);
        requireDistinct(cs);
        // The flag means the player has still to open, the reverse of the query's word: "closed"
        // passes true.
        if (query == "split") return meldsAnswer(Scala40::findCombinaziona(cs, !opened));
        CardList ko;
        return meldsAnswer(Scala40::findCombinazionaAuto(cs, ko, !opened));
    }
    if (query == "jolly" || query == "layoff") {
        std::vector<std::string> meldTokens;
        std::vector<std::string> cardTokens;
        splitAtSeparator(args, meldTokens, cardTokens);
        CardList meld = layMeld(pool, meldTokens);
        requireCards(cardTokens, "after --");
        CardList offered = pool.make(cardTokens);
        CardList all = meld;
        all.insert(all.end(), offered.begin(), offered.end());
        // Checked over both lists together, so a card already on the table cannot be offered
        // again.
        requireDistinct(all);
        if (query == "jolly") {
            if (offered.size() != 1) throw BadQuery{"jolly takes one card after --"};
            CardRecord* c = offered[0];
            const int idx = Scala40::chkGetJolly(meld, c);
            if (idx < 0) return "-1";
            std::string s = cardToken(*meld[idx]);
            // An ace's own order value and suit are added unless its order value is -1.
            if (c->valore == 1 && c->valoreOrd != -1) {
                s += " " + cardToken(*c) + ":" + std::to_string(c->valoreOrd) + "," + std::to_string(c->mySemeOrder);
            }
            return s;
        }
        // The points answered are those of the whole enlarged meld, not just of the added cards.
        CardList combined = offered;
        combined.insert(combined.end(), meld.begin(), meld.end());
        return meldAnswer(combined);
    }
    if (query == "discard") {
        std::vector<std::string> handTokens;
        std::vector<std::string> goodTokens;
        splitAtSeparator(args, handTokens, goodTokens);
        requireCards(handTokens, "in the hand");
        CardList hand = pool.make(handTokens);
        CardList good = pool.make(goodTokens);
        // The two lists are checked apart, so a card may stand in both the hand and the good list.
        requireDistinct(hand);
        requireDistinct(good);
        std::vector<int> scores;
        const int idx = findDiscardIndex(hand, good, &scores);
        // Reads the hand at idx, one reason an empty hand is refused above.
        std::string s = std::to_string(idx) + " " + cardToken(*hand[idx]) + " :";
        for (int score : scores) s += " " + std::to_string(score);
        return s;
    }
    if (query == "giocata") {
        // The first two words are the flags, and the cards start at the third; whether there are
        // any is checked further down.
        if (args.size() < 2) throw BadQuery{"expected opened|closed new|attacco and cards"};
        const bool opened = openedFlag(args[0]);
        bool attacco;
        if (args[1] == "attacco") {
            attacco = true;
        } else if (args[1] == "new") {
            attacco = false;
        } else {
            throw BadQuery{"expected new or attacco, got " + quoted(args[1])};
        }
        const std::vector<std::string> tokens(args.begin() + 2, args.end());
        requireCards(tokens, "to check");
        CardList cs = pool.make(tokens);
        requireDistinct(cs);
        Scala40::sortListByValore(cs);
        return std::to_string(Scala40::chkGiocata(cs, opened, attacco));
    }
    throw BadQuery{"unknown query " + quoted(query)};
}

}  // namespace

std::string answerQuery(const std::string& line) {
    // A NUL would cut the answer short on the way out, and no query holds one.
    if (line.find('\0') != std::string::npos) return "error: a NUL byte in the query";
    if (line.size() > kMaxQueryLine)
        return "error: a query of more than " + std::to_string(kMaxQueryLine) + " bytes";
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    // A blank line has no words and comes back as the "empty query" error.
    try {
        return answer(words);
    } catch (const BadQuery& bad) {
        return "error: " + bad.reason;
    }
}

// Shows at most 24 bytes, each as itself or as four characters, so the result has at most 24 x 4 +
// 3 = 99. Quotes and backslashes are escaped too, which keeps the quoted form unambiguous.
std::string echoToken(std::string_view token) {
    constexpr std::size_t kShown = 24;
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < token.size() && i < kShown; ++i) {
        // Unsigned, so that a byte of 0x80 or more gives a valid index into hex. A newline, 0x0a,
        // becomes \x0a.
        const unsigned char c = static_cast<unsigned char>(token[i]);
        if (c > 0x20 && c < 0x7f && c != '\\' && c != '\'') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (token.size() > kShown) out += "...";
    return out;
}

LineRead readQueryLine(std::FILE* in, std::string& line, std::size_t cap) {
    line.clear();
    bool tooLong = false;
    // An int, since EOF must differ from every byte value.
    int c;
    while ((c = std::getc(in)) != EOF && c != '\n') {
        // The rest of a long line is read and dropped, so the next call starts at the next line.
        if (tooLong) continue;
        // cap + 1: room for the CR of a CRLF line end, which is not part of the query
        if (line.size() > cap) {
            tooLong = true;
            line.clear();
            continue;
        }
        line += static_cast<char>(c);
    }
    // A last line without a newline is still returned; the end is reported by the call after it.
    if (c == EOF && line.empty() && !tooLong) return LineRead::end;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // With cap 4, "abcd" and a CR fill five places and pass once the CR is gone, while "abcde"
    // still has five and is too long.
    if (!tooLong && line.size() > cap) tooLong = true;
    if (tooLong) {
        line.clear();
        return LineRead::tooLong;
    }
    return LineRead::line;
}
