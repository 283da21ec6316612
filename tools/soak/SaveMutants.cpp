/*
 * Damages the lines of a sound save and gives them a matching hash again. bodyOf checks the end
 * line and strips it, mutate runs a Mutator over a copy of the lines, and withEndLine hashes what
 * is left, so the damage reaches the code behind the hash check. The Mutator keeps the save as
 * plain lines and splits them into words afresh for each change, since an earlier change may have
 * left a line in any shape. Its draws share one Random, so adding or moving a draw changes what
 * later steps do for the same seed.
 */
#include "SaveMutants.hpp"

#include <cinttypes>
#include <cstdio>
#include <sstream>

#include "card/CardToken.hpp"
#include "platform/DataFiles.hpp"
#include "play/Random.hpp"

namespace mutants {

// Mixing in a line feed after each line makes the line breaks count: "ab" hashes differently from
// "a" and "b", and an empty line still changes the result. Bytes are read as unsigned char, since
// a negative char would disturb the upper bits of h too.
std::uint64_t hashLines(const std::vector<std::string>& lines) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string& l : lines) {
        for (unsigned char c : l) h = (h ^ c) * 1099511628211ull;
        h = (h ^ '\n') * 1099511628211ull;
    }
    return h;
}

namespace {

// bodyOf compares this text with the one in the save, so the sixteen digits, leading zeros and
// lower case are part of the format.
std::string hex(std::uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string joinWords(const std::vector<std::string>& w) {
    std::string out;
    for (const std::string& s : w) out += (out.empty() ? "" : " ") + s;
    return out;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Where the cards of a line start: after "stock", "pile", "col", or "seat S OPENED DRAWN".
int cardsFrom(const std::vector<std::string>& w) {
    if (w.empty()) return -1;
    if (w[0] == "stock" || w[0] == "pile" || w[0] == "col") return 1;
    // In "seat 1 0 1 7a 8a" words 0 to 3 are the header and the cards start at 4. A seat line with
    // fewer words counts as no list, so nobody indexes past its end.
    if (w[0] == "seat" && w.size() >= 4) return 4;
    return -1;
}

// Holds one save while it is damaged: lines_ is the body without its end line, ops_ the trail for
// the report. Line numbers from lists() and take() are positions in lines_, good only until a line
// is inserted or erased.
class Mutator {
public:
    Mutator(std::vector<std::string> body, std::uint64_t seed) : lines_(std::move(body)), rnd_(seed) {}

    // Half the mutants get one change, the others two or three. The loop stops once a cut or a
    // dropped line has emptied the body, because doubleLine and dropLine need a line to pick. A
    // change that finds nothing to work on adds no note, so ops_ may be empty.
    Mutant run() {
        const int n = chance(50) ? 1 : 2 + pick(2);
        for (int i = 0; i < n && !lines_.empty(); ++i) one();
        return {withEndLine(lines_), ops_};
    }

private:
    // Results serve as indexes, so the upper bound must stay out of the range: pick(3) is 0, 1 or
    // 2. n has to be at least 1, which is why callers leave on an empty list before they draw.
    int pick(int n) { return rnd_.range(0, n); }
    bool chance(int percent) { return pick(100) < percent; }
    void note(const std::string& what) { ops_ += (ops_.empty() ? "" : "; ") + what; }

    // the lines that hold cards, optionally only those with a card
    std::vector<int> lists(bool withCards) const {
        std::vector<int> out;
        for (size_t i = 0; i < lines_.size(); ++i) {
            const auto w = words(lines_[i]);
            const int from = cardsFrom(w);
            if (from >= 0 && (!withCards || int(w.size()) > from)) out.push_back(int(i));
        }
        return out;
    }
    std::string name(int line) const {
        const auto w = words(lines_[size_t(line)]);
        return w.empty() ? "?" : w[0] == "seat" ? "seat " + w[1] : w[0] + "@" + std::to_string(line + 1);
    }
    // Takes k cards in a row from a random list (with their records); empty when there is none.
    std::vector<std::string> take(int k, int& fromLine) {
        const auto full = lists(true);
        if (full.empty()) return {};
        fromLine = full[size_t(pick(int(full.size())))];
        auto w = words(lines_[size_t(fromLine)]);
        const int from = cardsFrom(w);
        const int count = int(w.size()) - from;
        // With three cards from word 4 on and k = 2, pick(2) starts the slice at word 4 or 5, so
        // it ends within the line. A k above the count takes the whole list.
        k = std::min(k, count);
        const int at = from + pick(count - k + 1);
        std::vector<std::string> cards(w.begin() + at, w.begin() + at + k);
        w.erase(w.begin() + at, w.begin() + at + k);
        lines_[size_t(fromLine)] = joinWords(w);
        return cards;
    }
    // line must come from lists(), or from would be -1. The + 1 lets the cards land behind the
    // last one and gives an empty list its one place: "pile" has size 1 and from 1, so at is 1.
    void put(const std::vector<std::string>& cards, int line) {
        auto w = words(lines_[size_t(line)]);
        const int from = cardsFrom(w);
        const int at = from + pick(int(w.size()) - from + 1);
        w.insert(w.begin() + at, cards.begin(), cards.end());
        lines_[size_t(line)] = joinWords(w);
    }
    // a card token without its record, and the record alone
    static std::string bare(const std::string& t) { return t.substr(0, t.find(':')); }

    // Real melds gathered from wherever their cards lie into new columns: sound tables, crowded ones
    // too, that get past every check and reach the play.
    void melds() {
        const int n = chance(70) ? 1 : 2 + pick(chance(70) ? 4 : 20);
        int made = 0;
        for (int m = 0; m < n; ++m) {
            const bool set = chance(50);
            const int value = 1 + pick(13), suit = pick(4);
            const int length = set ? 3 + pick(2) : 3 + pick(chance(80) ? 3 : 11);
            std::vector<std::pair<int, int>> want;  // value, suit
            for (int k = 0; k < length; ++k) {
                // A set takes neighbouring suits, wrapping after the fourth. In a run 14 folds
                // back to 1: from 12 with length 5 come 12, 13 and 1, and the steps at 15 and 16
                // are left out.
                if (set) want.emplace_back(value, (suit + k) % 4);
                else if (value + k <= 14) want.emplace_back((value + k - 1) % 13 + 1, suit);
            }
            if (want.size() < 3) continue;
            std::vector<std::string> cards;
            for (auto [v, su] : want) {
                std::string got;
                // The first match from the top of the save wins, whichever list it lies in;
                // columns made in earlier rounds are searched too.
                for (size_t i = 0; i < lines_.size() && got.empty(); ++i) {
                    auto w = words(lines_[i]);
                    for (int j = cardsFrom(w); j >= 0 && j < int(w.size()); ++j) {
                        const auto id = parseCardToken(bare(w[size_t(j)]));
                        if (!id || id->valore != v || id->seme != su) continue;
                        got = bare(w[size_t(j)]);
                        w.erase(w.begin() + j);
                        lines_[i] = joinWords(w);
                        break;
                    }
                }
                // The cards found so far are already out of their lines, so they still go into a
                // column, even one or two of them; dropping them would change the number of cards
                // in the save.
                if (got.empty()) break;
                cards.push_back(got);
            }
            if (cards.empty()) continue;
            std::vector<std::string> w{"col"};
            w.insert(w.end(), cards.begin(), cards.end());
            lines_.push_back(joinWords(w));
            ++made;
        }
        note("melds gathered into " + std::to_string(made) + " new column(s)");
    }
    // a whole list into another: the stock or the pile emptied, a hand made huge
    void emptyList() {
        const auto full = lists(true);
        const auto all = lists(false);
        if (full.empty()) return;
        const int from = full[size_t(pick(int(full.size())))];
        const int to = all[size_t(pick(int(all.size())))];
        if (from == to) return;
        auto w = words(lines_[size_t(from)]);
        const int at = cardsFrom(w);
        std::vector<std::string> cards;
        for (int j = at; j < int(w.size()); ++j) cards.push_back(bare(w[size_t(j)]));
        w.resize(size_t(at));
        lines_[size_t(from)] = joinWords(w);
        auto v = words(lines_[size_t(to)]);
        v.insert(v.end(), cards.begin(), cards.end());
        lines_[size_t(to)] = joinWords(v);
        note("all of " + name(from) + " into " + name(to));
    }

    void one() {
        // The bound must match the labels, 0 to 18. Repeated labels are weights: moveCards gets 3
        // of 19, record and melds 2 each, the others 1.
        switch (pick(19)) {
        case 16:
        case 17: melds(); break;
        case 18: emptyList(); break;
        case 0: flipBytes(); break;
        case 1: cut(); break;
        case 2: swapLines(); break;
        case 3: doubleLine(); break;
        case 4: dropLine(); break;
        case 5:
        case 6:
        case 7: moveCards(); break;
        case 8: swapCards(); break;
        case 9: newColumn(); break;
        case 10: mergeColumns(); break;
        case 11:
        case 12: record(); break;
        case 13: number(); break;
        case 14: seat(); break;
        case 15: token(); break;
        }
    }

    void flipBytes() {
        // Bytes are drawn from the whole text, line feeds included, so a hit can join two lines or
        // split one.
        std::string text = joinLines(lines_);
        if (text.empty()) return;
        const int n = chance(50) ? 1 : 2 + pick(2);
        for (int i = 0; i < n; ++i) {
            const size_t at = size_t(pick(int(text.size())));
            const char was = text[at];
            text[at] = chance(50) ? char(was ^ (1 << pick(8))) : char(pick(256));
            note("flip-byte " + std::to_string(at));
        }
        lines_ = splitLines(text);
    }
    void cut() {
        std::string text = joinLines(lines_);
        // at may be 0, which leaves nothing, or the full size, which leaves all. A line cut in the
        // middle stays as a short last line, closed and hashed like the others.
        const size_t at = size_t(pick(int(text.size()) + 1));
        note("cut at byte " + std::to_string(at) + " of " + std::to_string(text.size()));
        lines_ = splitLines(text.substr(0, at));
    }
    void swapLines() {
        if (lines_.size() < 2) return;
        const int a = pick(int(lines_.size())), b = pick(int(lines_.size()));
        std::swap(lines_[size_t(a)], lines_[size_t(b)]);
        note("swap lines " + std::to_string(a + 1) + " " + std::to_string(b + 1));
    }
    void doubleLine() {
        const int a = pick(int(lines_.size()));
        const std::string copy = lines_[size_t(a)];
        lines_.insert(lines_.begin() + pick(int(lines_.size()) + 1), copy);
        note("double line " + std::to_string(a + 1));
    }
    void dropLine() {
        const int a = pick(int(lines_.size()));
        lines_.erase(lines_.begin() + a);
        note("drop line " + std::to_string(a + 1));
    }
    // every card still there once: these get past the count and reach the resume itself
    void moveCards() {
        int from = -1;
        const int k = chance(70) ? 1 : 1 + pick(chance(80) ? 4 : 40);
        auto cards = take(k, from);
        if (cards.empty()) return;
        // Never empty here, since the line the cards came from is still a list without them. It
        // can be drawn as the target too, which shifts the cards within it.
        const auto targets = lists(false);
        const int to = targets[size_t(pick(int(targets.size())))];
        // a card that leaves a column leaves what it stood for there most of the time
        if (!chance(30))
            for (auto& c : cards) c = bare(c);
        put(cards, to);
        note("move " + std::to_string(cards.size()) + " card(s) " + name(from) + " -> " + name(to));
    }
    void swapCards() {
        int a = -1, b = -1;
        auto x = take(1, a);
        // This draw already sees the save without x, so it cannot pick that card again, though
        // both may come from one list.
        auto y = take(1, b);
        if (x.empty() || y.empty()) return;
        put(y, a);
        put(x, b);
        note("swap a card of " + name(a) + " with one of " + name(b));
    }
    void newColumn() {
        std::vector<std::string> cards;
        const int k = 3 + pick(chance(80) ? 2 : 12);
        for (int i = 0; i < k; ++i) {
            int from = -1;
            auto c = take(1, from);
            if (c.empty()) break;
            cards.push_back(bare(c[0]));
        }
        std::vector<std::string> w{"col"};
        w.insert(w.end(), cards.begin(), cards.end());
        lines_.insert(lines_.begin() + pick(int(lines_.size()) + 1), joinWords(w));
        note("new column of " + std::to_string(cards.size()));
    }
    void mergeColumns() {
        std::vector<int> cols;
        for (int i : lists(false))
            if (words(lines_[size_t(i)])[0] == "col") cols.push_back(i);
        if (cols.empty()) return;
        const int a = cols[size_t(pick(int(cols.size())))];
        auto w = words(lines_[size_t(a)]);
        std::vector<std::string> cards(w.begin() + 1, w.end());
        const auto targets = lists(false);
        int to = targets[size_t(pick(int(targets.size())))];
        if (to == a) return;
        lines_.erase(lines_.begin() + a);
        // Erasing line a moves the later lines up by one: with a = 5 and to = 8 the target now
        // sits at 7. A target before a keeps its number.
        if (to > a) --to;
        put(cards, to);
        note("column " + std::to_string(a + 1) + " whole into " + name(to));
    }
    // a joker's or ace's record: changed, made up, dropped, in or out of the reader's ranges
    void record() {
        std::vector<std::pair<int, int>> slots;  // line, word
        for (int i : lists(true)) {
            const auto w = words(lines_[size_t(i)]);
            for (int j = cardsFrom(w); j < int(w.size()); ++j) slots.emplace_back(i, j);
        }
        if (slots.empty()) return;
        // mostly the cards of the table, where records belong
        std::vector<std::pair<int, int>> table;
        for (auto s : slots)
            if (words(lines_[size_t(s.first)])[0] == "col") table.push_back(s);
        const auto [line, at] = !table.empty() && chance(80) ? table[size_t(pick(int(table.size())))]
                                                             : slots[size_t(pick(int(slots.size())))];
        auto w = words(lines_[size_t(line)]);
        // A reference into w: changing t changes the line that is joined at the end, so w must not
        // grow or shrink in between.
        std::string& t = w[size_t(at)];
        // Mostly within lo to hi, both included; otherwise anything from -1000 to 999, which can
        // still fall in range by chance.
        auto value = [&](int lo, int hi) {
            return std::to_string(chance(85) ? lo + pick(hi - lo + 1) : pick(2000) - 1000);
        };
        switch (pick(3)) {
        case 0: t = bare(t); break;
        case 1:
            t = bare(t) + ":" + value(-1, 14) + "," + value(-1, 5) + "," + value(-1, 14) + "," + value(-1, 5) + "," +
                value(0, 1);
            break;
        case 2: {
            // one field of the five, or the count of them, wrong
            std::string rec = t.find(':') == std::string::npos ? "-1,-1,-1,-1,0" : t.substr(t.find(':') + 1);
            std::vector<std::string> f;
            std::stringstream in(rec);
            for (std::string x; std::getline(in, x, ',');) f.push_back(x);
            if (f.empty()) f.push_back("0");
            // In 80 percent of these cases one field is replaced, whatever its own range, in 10
            // percent a field is added, and in 10 percent the last goes: "-1,-1,-1,-1,0" becomes
            // "-1,-1,-1,-1".
            if (chance(80)) f[size_t(pick(int(f.size())))] = value(-1, 14);
            else if (chance(50)) f.push_back("1");
            else f.pop_back();
            std::string joined;
            for (const auto& x : f) joined += (joined.empty() ? "" : ",") + x;
            t = bare(t) + ":" + joined;
            break;
        }
        }
        // at counts words, not cards: the first card is 1 on a column line and 4 on a seat line.
        note("record of " + name(line) + " card " + std::to_string(at) + " -> " + t);
        lines_[size_t(line)] = joinWords(w);
    }
    void number() {
        static const char* keys[] = {"deal", "players", "first", "turn", "turns", "scala40-partita"};
        // Kept as text, because "-0", "+1" and "007" are about how a number is written, which an
        // integer would lose.
        static const char* values[] = {"-1",     "0",       "1",       "2",  "3",  "4",   "5",          "13",
                                       "999999", "1000000", "1000001", "-0", "+1", "007", "99999999999"};
        const std::string key = keys[pick(6)];
        for (auto& l : lines_) {
            auto w = words(l);
            // The first line with this key and one value is changed. When there is none, the save
            // stays as it is.
            if (w.size() == 2 && w[0] == key) {
                w[1] = values[pick(int(std::size(values)))];
                l = joinWords(w);
                note(key + " -> " + w[1]);
                return;
            }
        }
    }
    // a seat's number or flags, or a whole hand given to another seat
    void seat() {
        std::vector<int> seats;
        for (size_t i = 0; i < lines_.size(); ++i)
            if (auto w = words(lines_[i]); w.size() >= 4 && w[0] == "seat") seats.push_back(int(i));
        if (seats.empty()) return;
        const int line = seats[size_t(pick(int(seats.size())))];
        auto w = words(lines_[size_t(line)]);
        switch (pick(3)) {
        case 0: w[1] = std::to_string(pick(6) - 1); break;
        case 1: w[size_t(2 + pick(2))] = chance(80) ? (w[2] == "1" ? "0" : "1") : "2"; break;
        case 2: {
            const int to = seats[size_t(pick(int(seats.size())))];
            if (to == line) return;
            auto v = words(lines_[size_t(to)]);
            // The hand is copied, records included, before w is cut back to its four header words.
            // Both lines are written here, so the case returns past the common write and note
            // below.
            v.insert(v.end(), w.begin() + 4, w.end());
            w.resize(4);
            lines_[size_t(to)] = joinWords(v);
            note("hand of " + name(line) + " to " + name(to));
            lines_[size_t(line)] = joinWords(w);
            return;
        }
        }
        lines_[size_t(line)] = joinWords(w);
        note("seat line " + std::to_string(line + 1) + " -> " + lines_[size_t(line)].substr(0, 12));
    }
    // a card name that is another card, no card, or a joker of the other kind
    void token() {
        static const char* tokens[] = {"X", "X6", "X.1",  "X6.1",   "Aa",  "Kd.1", "10e",         "1a", "11a", "A",
                                       "a", ".1", "Qd.2", "7a.1.1", "7a:", "::",   "X:1,2,3,4,5", "Xd", "0a"};
        int from = -1;
        auto c = take(1, from);
        if (c.empty()) return;
        const std::string t = tokens[pick(int(std::size(tokens)))];
        // The token goes back into the line its card left, at a place drawn anew, so that list
        // keeps its length.
        put({t}, from);
        note("card " + c[0] + " of " + name(from) + " -> " + t);
    }

    std::vector<std::string> lines_;
    Random rnd_;
    std::string ops_;
};

}  // namespace

std::optional<std::vector<std::string>> bodyOf(const std::string& text) {
    std::vector<std::string> lines = splitLines(text);
    if (lines.empty()) return std::nullopt;
    const auto last = words(lines.back());
    // The end line comes off first because its hash covers just the lines before it. It must be
    // those two words and nothing more, and a hash that differs gives nullopt as well.
    lines.pop_back();
    if (last.size() != 2 || last[0] != "end" || last[1] != hex(hashLines(lines))) return std::nullopt;
    return lines;
}

std::string withEndLine(const std::vector<std::string>& body) {
    return joinLines(body) + "end " + hex(hashLines(body)) + "\n";
}

// The Mutator works on its own copy, so one body can serve for many mutants.
Mutant mutate(const std::vector<std::string>& body, std::uint64_t seed) { return Mutator(body, seed).run(); }

}  // namespace mutants
