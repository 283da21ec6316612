/*
 * Writes a game record as text, reads it back and plays it through the rules. recordText and
 * parseRecord are counterparts: a line or word added to one needs its match in the other. Parsing
 * tests each line alone and then, at the end, what depends on several lines. replay deals the
 * start with startOf, applies the moves one by one and compares the result with the recorded end
 * through endOf.
 */
#include "play/Record.hpp"

#include <sstream>

#include "card/CardToken.hpp"
#include "play/CardCodes.hpp"

namespace play {

namespace {

// Takes digits only, so signs and spaces fail, and at most 7 of them, so stoi cannot overflow.
// "1000000" passes the length test and then fails a limit of 999999. out is written even when the
// range test fails, so callers must go by the return value.
bool parseInt(const std::string& s, int lo, int hi, int& out) {
    if (s.empty() || s.size() > 7 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return out >= lo && out <= hi;
}

// The index of a name is its bit in the house rules mask, so the order must agree with toMask and
// fromMask.
constexpr const char* kHouseNames[4] = {"chiusura-in-mano", "scarto-da-calare", "no-scarto-che-attacca",
                                        "jolly-rimesso"};

}  // namespace

// A mask of 5 has bits 0 and 2 set and gives "chiusura-in-mano no-scarto-che-attacca"; a mask of 0
// gives an empty string.
std::string houseWords(const HouseRules& r) {
    const int mask = toMask(r);
    std::string out;
    for (int k = 0; k < 4; ++k)
        if (mask & (1 << k)) out += (out.empty() ? "" : " ") + std::string(kHouseNames[k]);
    return out;
}

// out changes only on success. Text without words succeeds with a mask of 0, so a caller that
// needs at least one rule must test for that itself.
bool parseHouseWords(const std::string& words, HouseRules& out) {
    std::istringstream in(words);
    std::string w;
    int mask = 0;
    while (in >> w) {
        int k = 0;
        while (k < 4 && w != kHouseNames[k]) ++k;
        // k is 4 when no name matched; the second test refuses a word given twice.
        if (k == 4 || (mask & (1 << k))) return false;
        mask |= 1 << k;
    }
    out = fromMask(mask);
    return true;
}

std::string recordText(const GameRecord& r) {
    std::string out = "scala40 record " + std::to_string(kRecordVersion) + "\n";
    out += "deal " + std::to_string(r.dealNumber) + "\n";
    out += "players " + std::to_string(r.players) + "\n";
    out += "first " + std::to_string(r.first) + "\n";
    out += "seats";
    for (bool p : r.person) out += p ? " person" : " computer";
    out += "\n";
    out += std::string("rules ") + kRulesLine + "\n";
    // Left out when no rule is in force, because parseRecord refuses a house line that names none.
    if (toMask(r.rules)) out += "house " + houseWords(r.rules) + "\n";
    // One bit a seat: a mask of 10 (binary 1010) is written as "out 1 3".
    if (r.seatsOut) {
        out += "out";
        for (int s = 0; s < 4; ++s)
            if ((r.seatsOut >> s) & 1u) out += " " + std::to_string(s);
        out += "\n";
    }
    if (!r.stock.empty()) {
        out += "stock";
        for (int c : r.stock) out += " " + cardToken(recordOf(c));
        out += "\n";
    }
    for (const RecordLine& l : r.lines) out += std::to_string(l.seat) + " " + (l.undo ? "undo" : toText(l.move)) + "\n";
    if (!r.end.empty()) out += "end " + r.end + "\n";
    return out;
}

// why is set only on failure. Apart from the header first and the end last, lines may come in any
// order, so checks that involve more than one of them wait until the whole text is read.
std::optional<GameRecord> parseRecord(const std::string& text, std::string& why) {
    GameRecord r;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    bool header = false, sawDeal = false, sawPlayers = false, sawFirst = false;
    auto fail = [&](const std::string& what) {
        why = "riga " + std::to_string(n) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        // Blank lines and comments count too, so the number in a message is the line's place in
        // the text.
        ++n;
        // getline leaves the carriage return of a Windows line ending, which would spoil the exact
        // comparisons below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string w;
        words >> w;
        if (!header) {
            std::string kind, version;
            words >> kind >> version;
            if (w != "scala40" || kind != "record" || version != std::to_string(kRecordVersion))
                return fail("non è la registrazione di una partita");
            header = true;
            continue;
        }
        // Only blank lines and comments may follow the end line.
        if (!r.end.empty()) return fail("righe dopo la fine della partita");
        if (w == "deal" || w == "players" || w == "first") {
            std::string v, extra;
            words >> v;
            if (words >> extra) return fail("troppe parole");
            int x = 0;
            // 0 is let through here because a record with its own stock needs no real deal number;
            // the last check refuses it when there is no stock. A value that fails its range
            // matches no other branch and reaches the final else.
            if (w == "deal" && parseInt(v, 0, 999999, x)) r.dealNumber = x, sawDeal = true;
            else if (w == "players" && parseInt(v, 2, 4, x)) r.players = x, sawPlayers = true;
            else if (w == "first" && parseInt(v, 0, 3, x)) r.first = x, sawFirst = true;
            else return fail("valore non valido");
            continue;
        }
        if (w == "seats") {
            for (int s = 0; s < 4; ++s) {
                std::string k;
                if (!(words >> k) || (k != "person" && k != "computer")) return fail("posti non validi");
                r.person[size_t(s)] = k == "person";
            }
            continue;
        }
        if (w == "rules") {
            std::string rest;
            std::getline(words, rest);
            // Reading the first word stops before the space that follows it, so that space is
            // dropped before the exact comparison.
            if (rest.size() && rest[0] == ' ') rest.erase(0, 1);
            if (rest != kRulesLine) return fail("regole non conosciute");
            continue;
        }
        if (w == "house") {
            std::string rest;
            std::getline(words, rest);
            if (!parseHouseWords(rest, r.rules) || !toMask(r.rules)) return fail("regole della casa non conosciute");
            continue;
        }
        if (w == "out") {
            std::string t;
            while (words >> t) {
                int s = 0;
                // The second test refuses a seat named twice.
                if (!parseInt(t, 0, 3, s) || ((r.seatsOut >> s) & 1u)) return fail("posto fuori non valido");
                r.seatsOut |= 1u << s;
            }
            if (!r.seatsOut) return fail("posto fuori non valido");
            continue;
        }
        if (w == "stock") {
            std::string t;
            while (words >> t) {
                const std::optional<CardId> id = parseCardToken(t);
                const int code = id ? codeOf(id->valore, id->seme, id->dorso) : -1;
                if (code < 0) return fail("carta non valida: " + t);
                r.stock.push_back(code);
            }
            if (r.stock.size() != size_t(kNumCards)) return fail("il mazzo non ha 108 carte");
            continue;
        }
        if (w == "end") {
            std::string rest;
            std::getline(words, rest);
            if (rest.size() && rest[0] == ' ') rest.erase(0, 1);
            int seat = 0;
            // The prefix test comes first: substr(7) would throw on a text shorter than 7
            // characters.
            const bool winner = rest.rfind("winner ", 0) == 0 && parseInt(rest.substr(7), 0, 3, seat);
            if (!winner && rest != "no-winner" && rest != "abandoned") return fail("fine non valida");
            r.end = rest;
            continue;
        }
        RecordLine l;
        // With the keywords dealt with, a line must begin with a seat number to be a move.
        if (!parseInt(w, 0, 3, l.seat)) return fail("riga non riconosciuta");
        std::string rest;
        std::getline(words, rest);
        // The space after the seat is still in rest: "0 undo" leaves " undo".
        if (rest == " undo") {
            l.undo = true;
        } else {
            std::optional<Move> m = parseMove(rest);
            if (!m) return fail("mossa non valida");
            l.move = *m;
        }
        r.lines.push_back(std::move(l));
    }
    if (!header) return fail("file vuoto");
    if (!sawDeal || !sawPlayers || !sawFirst) return fail("mancano deal, players o first");
    // Needs first, players and out together, whichever came first in the text.
    if (!inPlay(r.first, r.players) || ((r.seatsOut >> r.first) & 1u)) return fail("il primo posto non è in gioco");
    for (int s = 0; s < 4; ++s)
        if (((r.seatsOut >> s) & 1u) && !inPlay(s, r.players)) return fail("posto fuori non al tavolo");
    if (r.stock.empty() && (r.dealNumber < 1 || r.dealNumber > 999999)) return fail("numero di partita non valido");
    return r;
}

// A recorded stock takes precedence over the deal number's shuffle. Only the last branch lets the
// deal number choose the first seat, which is why replay compares that seat with the recorded one.
Position startOf(const GameRecord& r) {
    if (!r.stock.empty()) return dealFrom(r.stock, r.players, r.first, r.dealNumber, r.seatsOut, r.rules);
    // a hand of a match is begun by the seat the match gives; the record's first line says which
    if (r.seatsOut || toMask(r.rules)) return dealHand(r.dealNumber, r.players, r.first, r.seatsOut, r.rules);
    Position p = deal(r.dealNumber, r.players);
    return p;
}

std::string endOf(const Position& p) {
    if (!p.over) return "";
    return p.winner >= 0 ? "winner " + std::to_string(p.winner) : "no-winner";
}

// positions[0] is the start and positions[i + 1] the position after line i, undo lines included.
// On an error the positions reached so far are kept, so a caller can show how far the record went.
Replay replay(const GameRecord& r) {
    Replay out;
    Position p = startOf(r);
    if (p.first != r.first) {
        out.error = "il primo posto della registrazione non è quello della partita";
        return out;
    }
    out.positions.push_back(p);
    std::vector<Position> turn;  // the positions of the turn under way, for undo
    for (size_t i = 0; i < r.lines.size(); ++i) {
        const RecordLine& l = r.lines[i];
        const std::string at = "mossa " + std::to_string(i + 1) + ": ";
        // Also stops lines after the end of the game, when current is -1 and matches no seat.
        if (l.seat != p.current) {
            out.error = at + "non è il turno del posto " + std::to_string(l.seat);
            return out;
        }
        if (l.undo) {
            if (turn.empty()) {
                out.error = at + "niente da annullare";
                return out;
            }
            // The whole earlier position is put back, so nothing has to be reversed piece by
            // piece.
            p = turn.back();
            turn.pop_back();
        } else {
            // apply changes p in place, so the copy must be taken before it.
            Position before = p;
            const Result res = apply(p, l.move);
            if (!res.ok()) {
                out.error = at + toText(l.move) + " rifiutata (" + refusalName(res.refusal) + ")";
                return out;
            }
            // what undo takes back: melds, lay-offs and jokers of the turn, never a draw or a throw
            const bool undoable = l.move.kind == MoveKind::Lay || l.move.kind == MoveKind::LayOff ||
                                  l.move.kind == MoveKind::Exchange;
            // After draw, lay and layoff the stack holds the positions after the draw and after
            // the lay. Two undos lead back to just after the draw, and a third is refused.
            // Clearing at a draw, a take or a change of turn keeps undo from reaching past them.
            if (p.current != l.seat || l.move.kind == MoveKind::Draw || l.move.kind == MoveKind::Take) turn.clear();
            else if (undoable) turn.push_back(std::move(before));
        }
        out.positions.push_back(p);
    }
    const std::string end = endOf(p);
    // A record still under way or abandoned has no result to compare.
    if (!r.end.empty() && r.end != "abandoned" && r.end != end)
        out.error = "la partita finisce con \"" + (end.empty() ? std::string("in corso") : end) + "\", non con \"" + r.end + "\"";
    return out;
}

}  // namespace play
