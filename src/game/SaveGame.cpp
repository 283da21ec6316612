/*
 * Turns a SavedGame into lines of text and back, and keeps them in one file in the data folder.
 * Each line is a key followed by numbers or card tokens, and the last carries a hash of all lines
 * before it. Reading goes from load through fromLines to check, which demands that each card be in
 * exactly one place; capturing a game ends with the same check. A file that is present but does
 * not read is moved aside, while a missing one is simply no save. Writing, removing and setting
 * aside happen under the folder's lock.
 */
#include "game/SaveGame.hpp"
#include "platform/I18n.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "card/CardToken.hpp"
#include "deck/UtilGame.hpp"
#include "play/DealNumber.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Log.hpp"

namespace SaveGame {

namespace {

constexpr const char* kMagic = "scala40-partita";

// Each line is closed with a newline byte, so the same text split differently gives another hash:
// "ab", "c" is not "a", "bc". The constants are part of the file format; with others, earlier
// saves would read as damaged. The unsigned char keeps bytes above 127 from being sign-extended.
std::uint64_t fnv(const std::vector<std::string>& lines) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string& l : lines) {
        for (unsigned char c : l) h = (h ^ c) * 1099511628211ull;
        h = (h ^ '\n') * 1099511628211ull;
    }
    return h;
}

// Padded to 16 digits, so fromLines can compare hashes as text.
std::string hex(std::uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}

std::string token(int code) {
    return cardToken(UtilGame::getRealValCard(code), UtilGame::getSemeCard(code), UtilGame::getDorsoCard(code));
}

// An empty list gives the key alone, such as "stock", which cardList reads back as an empty list.
std::string codes(const std::string& key, const std::vector<int>& list) {
    std::string out = key;
    for (int c : list) out += " " + token(c);
    return out;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Accepts only digits with an optional minus, within lo and hi. Nine characters at most keep v
// below 2147483647, so it cannot overflow. "-1" gives -1; "-", "+5" and "3x" are refused.
std::optional<int> number(const std::string& s, int lo, int hi) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    int v = 0;
    size_t i = 0;
    const bool neg = s[0] == '-';
    if (neg) i = 1;
    if (i == s.size()) return std::nullopt;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    if (neg) v = -v;
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

// Codes run from 1 to NUM_CARDS, which leaves 0 free to mean no card, as g.taken uses it.
std::optional<int> code(const std::string& t) {
    const auto id = parseCardToken(t);
    if (!id) return std::nullopt;
    const int c = UtilGame::getCodeCard(id->valore, id->seme, id->dorso);
    if (c < 1 || c > UtilGame::NUM_CARDS) return std::nullopt;
    return c;
}

// Reads the words from position from onward. On a bad token out keeps the cards before it, so the
// caller must drop the whole result.
bool cardList(const std::vector<std::string>& w, size_t from, std::vector<int>& out) {
    for (size_t i = from; i < w.size(); ++i) {
        const auto c = code(w[i]);
        if (!c) return false;
        out.push_back(*c);
    }
    return true;
}

}  // namespace

std::string path(const DataFiles& files) { return files.persistentDataPath() + "/" + kFileName; }

std::vector<std::string> toLines(const SavedGame& g) {
    std::vector<std::string> l;
    l.push_back(std::string(kMagic) + " " + std::to_string(kVersion));
    l.push_back("deal " + std::to_string(g.dealNumber));
    l.push_back("players " + std::to_string(g.numeroPl));
    l.push_back("first " + std::to_string(g.idxInitPl));
    l.push_back("turn " + std::to_string(g.idxCurrPl));
    l.push_back("turns " + std::to_string(g.numeroTurni));
    l.push_back(codes("stock", g.stock));
    l.push_back(codes("pile", g.pile));
    // All four seats get a line, even in a game for two, because fromLines asks for each. After
    // the seat number come the opened and drawn flags: "seat 2 1 0" and then the hand.
    for (int s = 0; s < 4; ++s) {
        const SavedSeat& seat = g.seats[size_t(s)];
        l.push_back(codes(
            "seat " + std::to_string(s) + " " + (seat.opened ? "1" : "0") + " " + (seat.drawn ? "1" : "0"), seat.hand));
    }
    // the pile's memory, only when there is any (a save without these lines still reads)
    for (int s = 0; s < 4; ++s) {
        const SavedSeat& seat = g.seats[size_t(s)];
        if (!seat.thrown.empty()) l.push_back(codes("thrown " + std::to_string(s), seat.thrown));
        if (!seat.taken.empty()) l.push_back(codes("pickups " + std::to_string(s), seat.taken));
    }
    for (const auto& col : g.table) {
        std::string line = "col";
        // A card with all four values at -1 and no flag is written as a bare token. Otherwise the
        // values follow a colon: value 12 and suit 2, live and frozen alike, without the flag,
        // give ":12,2,12,2,0".
        for (const SavedCard& c : col) {
            line += " " + token(c.code);
            // a joker or an ace carries what it stands for
            if (c.valoreOrd != -1 || c.mySemeOrder != -1 || c.valoreOrdFreez != -1 || c.mySemeOrderFreez != -1 ||
                c.isJollyTris)
                line += ":" + std::to_string(c.valoreOrd) + "," + std::to_string(c.mySemeOrder) + "," +
                        std::to_string(c.valoreOrdFreez) + "," + std::to_string(c.mySemeOrderFreez) + "," +
                        (c.isJollyTris ? "1" : "0");
        }
        l.push_back(line);
    }
    if (g.taken) l.push_back("taken " + token(g.taken));
    // The hash is worked out before the line is added, so it covers every line but its own.
    l.push_back("end " + hex(fnv(l)));
    return l;
}

// Reads strictly: an unknown key, a repeated one or a value out of range refuses the whole file,
// with the reason in why. The version is tested before the hash, so a file of another version is
// reported as that and not as damaged.
std::optional<SavedGame> fromLines(const std::vector<std::string>& lines, std::string& why) {
    auto fail = [&](const std::string& w) -> std::optional<SavedGame> {
        why = w;
        return std::nullopt;
    };
    if (lines.empty()) return fail("empty");
    const std::vector<std::string> head = words(lines[0]);
    if (head.size() != 2 || head[0] != kMagic) return fail("not a saved game");
    const auto version = number(head[1], 0, 1000000);
    if (!version) return fail("bad version");
    if (*version != kVersion) return fail("version " + head[1] + ", this game reads " + std::to_string(kVersion));
    // the closing hash: a file cut short or changed does not read
    const std::vector<std::string> last = words(lines.back());
    // A file with only the header is caught here too, since its last line is then the header
    // itself.
    if (last.size() != 2 || last[0] != "end") return fail("truncated (no end line)");
    const std::vector<std::string> body(lines.begin(), lines.end() - 1);
    if (last[1] != hex(fnv(body))) return fail("damaged (the hash does not match)");

    SavedGame g;
    std::set<std::string> seen;
    // Starts after the header; messages count lines from 1, hence i + 1.
    for (size_t i = 1; i < body.size(); ++i) {
        const std::vector<std::string> w = words(body[i]);
        if (w.empty()) return fail("blank line " + std::to_string(i + 1));
        const std::string& k = w[0];
        const std::string where = "line " + std::to_string(i + 1);
        // Reads a line of one key and one number. The key is marked as seen only on success, and a
        // second line with the same key is refused.
        auto one = [&](int lo, int hi, int& out) {
            if (w.size() != 2 || seen.count(k)) return false;
            const auto v = number(w[1], lo, hi);
            if (!v) return false;
            out = *v;
            seen.insert(k);
            return true;
        };
        bool ok = true;
        if (k == "deal") ok = one(DealNumber::kMin, DealNumber::kMax, g.dealNumber);
        else if (k == "players") ok = one(2, 4, g.numeroPl) && (g.numeroPl == 2 || g.numeroPl == 4);
        else if (k == "first") ok = one(0, 3, g.idxInitPl);
        else if (k == "turn") ok = one(0, 3, g.idxCurrPl);
        else if (k == "turns") ok = one(0, 1000000, g.numeroTurni);
        else if (k == "stock" || k == "pile") {
            // The list may be empty, but the line must be there: the test for missing lines goes
            // by seen, not by the cards.
            ok = !seen.count(k) && cardList(w, 1, k == "stock" ? g.stock : g.pile);
            seen.insert(k);
        } else if (k == "seat") {
            // Four words are enough: a seat not in play has its flags and no cards, as in "seat 1
            // 0 0".
            if (w.size() < 4) return fail(where + ": short seat line");
            const auto s = number(w[1], 0, 3);
            const auto o = number(w[2], 0, 1), d = number(w[3], 0, 1);
            if (!s || !o || !d || seen.count("seat" + w[1])) return fail(where + ": bad seat");
            seen.insert("seat" + w[1]);
            SavedSeat& seat = g.seats[size_t(*s)];
            seat.opened = *o == 1;
            seat.drawn = *d == 1;
            ok = cardList(w, 4, seat.hand);
        } else if (k == "thrown" || k == "pickups") {
            // At least one card is needed here, since toLines leaves out the line when the list is
            // empty.
            const auto s = w.size() >= 3 ? number(w[1], 0, 3) : std::nullopt;
            if (!s || seen.count(k + w[1])) return fail(where + ": bad " + k);
            seen.insert(k + w[1]);
            SavedSeat& seat = g.seats[size_t(*s)];
            ok = cardList(w, 2, k == "thrown" ? seat.thrown : seat.taken) &&
                 (k == "thrown" ? seat.thrown : seat.taken).size() <= 108;
        } else if (k == "col") {
            std::vector<SavedCard> col;
            for (size_t j = 1; j < w.size() && ok; ++j) {
                const std::string& t = w[j];
                // Without a colon find gives npos, and substr then takes the whole word as the
                // token.
                const size_t colon = t.find(':');
                const auto c = code(t.substr(0, colon));
                if (!c) {
                    ok = false;
                    break;
                }
                SavedCard sc;
                sc.code = *c;
                if (colon != std::string::npos) {
                    std::vector<std::string> f;
                    std::string rest = t.substr(colon + 1);
                    // Splits at the commas and keeps empty fields: "12,2,12,2,0" gives five, while
                    // "12,,12,2,0" also gives five but fails below because number refuses the
                    // empty one.
                    for (size_t p = 0;;) {
                        const size_t q = rest.find(',', p);
                        f.push_back(rest.substr(p, q == std::string::npos ? std::string::npos : q - p));
                        if (q == std::string::npos) break;
                        p = q + 1;
                    }
                    if (f.size() != 5) {
                        ok = false;
                        break;
                    }
                    // -1 stands for a value that is not set, so it must be within the range read
                    // back.
                    const auto a = number(f[0], -1, 14), b = number(f[1], -1, 5), c2 = number(f[2], -1, 14),
                               d2 = number(f[3], -1, 5), e = number(f[4], 0, 1);
                    if (!a || !b || !c2 || !d2 || !e) {
                        ok = false;
                        break;
                    }
                    sc.valoreOrd = *a, sc.mySemeOrder = *b, sc.valoreOrdFreez = *c2, sc.mySemeOrderFreez = *d2;
                    sc.isJollyTris = *e == 1;
                }
                col.push_back(sc);
            }
            if (ok && (col.size() < 3 || col.size() > 13))
                return fail(where + ": a column of " + std::to_string(col.size()) + " cards");
            g.table.push_back(std::move(col));
        } else if (k == "taken") {
            const auto c = w.size() == 2 ? code(w[1]) : std::nullopt;
            ok = c && !seen.count(k);
            if (ok) g.taken = *c;
            seen.insert(k);
        } else {
            return fail(where + ": unknown item '" + k.substr(0, 20) + "'");
        }
        if (!ok) return fail(where + ": does not read");
    }
    // Lines may come in any order, so what is missing can be told only at the end. The "thrown",
    // "pickups" and "taken" lines are optional and not asked for.
    for (const char* k : {"deal", "players", "first", "turn", "turns", "stock", "pile"})
        if (!seen.count(k)) return fail(std::string("no ") + k + " line");
    for (int s = 0; s < 4; ++s)
        if (!seen.count("seat" + std::to_string(s))) return fail("no line for seat " + std::to_string(s));
    const std::string bad = check(g);
    if (!bad.empty()) return fail(bad);
    return g;
}

// Returns an empty text for a sound game, otherwise the first fault found. captureSave relies on
// it to notice a card that is between two lists.
std::string check(const SavedGame& g) {
    auto plays = [&](int s) { return g.numeroPl == 4 || s == 0 || s == 2; };
    if (!plays(g.idxCurrPl)) return "the turn is with a seat not in play";
    if (!plays(g.idxInitPl)) return "the first seat is not in play";
    // One slot more than there are cards, because codes start at 1; slot 0 stays unused.
    std::vector<int> count(UtilGame::NUM_CARDS + 1, 0);
    auto add = [&](int c) {
        if (c >= 1 && c <= UtilGame::NUM_CARDS) ++count[size_t(c)];
    };
    for (int c : g.stock) add(c);
    for (int c : g.pile) add(c);
    for (int s = 0; s < 4; ++s) {
        const SavedSeat& seat = g.seats[size_t(s)];
        if (!plays(s) && (!seat.hand.empty() || seat.opened || seat.drawn)) return "a seat not in play holds cards";
        if (plays(s) && seat.hand.empty()) return "an empty hand in a game under way";
        for (int c : seat.hand) add(c);
    }
    for (const auto& col : g.table)
        for (const SavedCard& c : col) add(c.code);
    // A lost card is counted 0 times and a doubled one 2 times; both refuse the game.
    for (int c = 1; c <= UtilGame::NUM_CARDS; ++c)
        if (count[size_t(c)] != 1) return token(c) + " is counted " + std::to_string(count[size_t(c)]) + " times";
    if (g.taken) {
        // The range test is needed with four players, where plays accepts any number.
        const std::vector<int>* inTurn =
            g.idxCurrPl >= 0 && g.idxCurrPl < 4 ? &g.seats[size_t(g.idxCurrPl)].hand : nullptr;
        if (!inTurn || std::find(inTurn->begin(), inTurn->end(), g.taken) == inTurn->end())
            return "the card taken from the pile is not in the hand of the seat in turn";
    }
    return "";
}

// Three outcomes: a sound save is returned; a missing file gives nullopt and is left at that;
// anything else is read once more under the lock and then set aside. An empty why is what tells
// missing from unreadable.
std::optional<SavedGame> load(DataFiles& files, Log* log) {
    const std::string p = path(files);
    std::string why;
    auto read = [&]() -> std::optional<SavedGame> {
        DataFiles::ReadResult r = files.readLines(p);
        if (r.status == ReadStatus::missing) return std::nullopt;
        // Set beforehand so that a failed read has a reason; fromLines replaces it with a closer
        // one. After a sound read the text stays, which is why g is tested first.
        why = "the file does not read";
        return r.ok() ? fromLines(r.lines, why) : std::nullopt;
    };
    std::optional<SavedGame> g = read();
    if (g || why.empty()) return g;
    // Read again under the folder's lock before setting it aside: a sound save that another copy of
    // the game wrote just now must not go as damaged.
    const FileLock::Guard guard = files.lock();
    // Without this, a file removed between the two reads would still carry the first reason and be
    // treated as damaged.
    why.clear();
    g = read();
    if (g || why.empty()) return g;
    const auto kept = files.setAside(p);
    if (log)
        log->write("saved game set aside (" + why + ")" +
                   (kept ? " as " + *kept : std::string(", could not be moved")));
    return std::nullopt;
}

// Does a full load, so asking can itself set a damaged file aside.
bool exists(DataFiles& files, Log* log) { return load(files, log).has_value(); }

// The guard lives until the function returns, so the lock is held for the whole write.
bool write(DataFiles& files, const SavedGame& g) {
    const FileLock::Guard guard = files.lock();
    return files.writeAllLines(path(files), toLines(g));
}

// Takes the lock itself; load, which already holds it, calls files.setAside directly.
std::optional<std::string> setAside(DataFiles& files) {
    const FileLock::Guard guard = files.lock();
    return files.setAside(path(files));
}

void remove(DataFiles& files) {
    const FileLock::Guard guard = files.lock();
    // With an error code the call does not throw, and a file already gone is no error; any failure
    // is ignored.
    std::error_code ec;
    std::filesystem::remove(path(files), ec);
}

// numeroTurni grows only when seat 0 begins a turn, so a game opened by another seat can be saved
// at 0; it is shown as turn 1.
std::string summary(const SavedGame& g) {
    return trf("{0} giocatori - partita n. {1} - turno {2}", g.numeroPl, g.dealNumber, std::max(1, g.numeroTurni));
}

}  // namespace SaveGame
