#include "play/Story.hpp"

#include <algorithm>

#include "play/CardCodes.hpp"
#include "play/Rules.hpp"
#include "rules/Scala40.hpp"

namespace play {

namespace {

const char* const kRanks[] = {"",     "asso", "due",   "tre",   "quattro", "cinque", "sei", "sette",
                              "otto", "nove", "dieci", "fante", "donna",   "re",     "asso"};
const char* const kRankSigns[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
const char* const kSuits[] = {"fiori", "picche", "cuori", "quadri"};
const char* const kSuitSigns[] = {"\u2663", "\u2660", "\u2665", "\u2666"};

bool isJoker(const CardRecord& c) { return c.valore == CardRecord::VAL_JOLLY; }
// 1..14, 14 the ace above the king
std::string rank(int v) { return v >= 1 && v <= 14 ? kRanks[v] : "?"; }
bool vowel(int v) { return v == 1 || v == 8 || v == 14; }
// the article of a value: l'asso, l'otto, la donna, il re (the signs are read as the words)
std::string article(int v) { return vowel(v) ? "l'" : v == 12 ? "la " : "il "; }
std::string from(int v) { return (vowel(v) ? "dall'" : v == 12 ? "dalla " : "dal ") + rank(v); }
std::string to(int v) { return (vowel(v) ? "all'" : v == 12 ? "alla " : "al ") + rank(v); }

std::string joinAnd(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += i + 1 == parts.size() ? " e " : ", ";
        out += parts[i];
    }
    return out;
}

// what a meld is: a set of one value, or a run from low to high (14 the ace above the king)
struct MeldShape {
    bool set = false;
    int low = 0, high = 0, suit = -1, count = 0;
};

MeldShape shapeOf(const std::vector<const CardRecord*>& meld) {
    MeldShape m;
    m.count = int(meld.size());
    std::vector<const CardRecord*> real;
    for (const CardRecord* c : meld)
        if (!isJoker(*c)) real.push_back(c);
    if (real.empty()) return m;
    m.suit = real[0]->seme;
    // a set holds one value (two real cards of one value are never a run); one real card and jokers
    // is a set when the jokers stand in it as such
    m.set = std::all_of(real.begin(), real.end(), [&](const CardRecord* c) { return c->valore == real[0]->valore; });
    if (m.set && real.size() == 1)
        m.set =
            std::any_of(meld.begin(), meld.end(), [](const CardRecord* c) { return isJoker(*c) && c->isJollyTris; });
    if (m.set) {
        m.low = m.high = real[0]->valore;
        return m;
    }
    // a run: the values from one real card and its place, counting in the direction the list runs
    const bool hasKing = std::any_of(real.begin(), real.end(), [](const CardRecord* c) { return c->valore == 13; });
    auto value = [&](const CardRecord* c) { return c->valore == 1 && hasKing ? 14 : c->valore; };
    size_t first = 0;
    while (isJoker(*meld[first])) ++first;
    size_t second = first + 1;
    while (second < meld.size() && isJoker(*meld[second])) ++second;
    int dir = 1;
    if (second < meld.size()) dir = value(meld[second]) > value(meld[first]) ? 1 : -1;
    else if (isJoker(*meld[0]) && meld[0]->valoreOrd > 0) dir = meld[0]->valoreOrd > value(meld[first]) ? -1 : 1;
    const int v0 = value(meld[first]) - dir * int(first);
    const int vn = v0 + dir * int(meld.size() - 1);
    m.low = std::min(v0, vn);
    m.high = std::max(v0, vn);
    return m;
}

std::vector<const CardRecord*> pointers(const Column& c) {
    std::vector<const CardRecord*> out;
    for (const CardRecord& r : c) out.push_back(&r);
    return out;
}

// the verb in the third person for a seat, in the second (capitalised) for the person
std::string subject(const std::string& who, const std::string& third, const std::string& second) {
    return who.empty() ? second : who + " " + third;
}

std::string cardsOf(const std::vector<int>& codes, Voice v) {
    std::vector<std::string> out;
    for (int code : codes) out.push_back(cardText(recordOf(code), v));
    if (v == Voice::Spoken) return joinAnd(out);
    std::string s;
    for (const std::string& t : out) s += (s.empty() ? "" : " ") + t;
    return s;
}

std::string meldText(const Column& meld, Voice v) {
    if (v == Voice::Spoken) return meldName(pointers(meld));
    std::vector<int> codes;
    for (const CardRecord& c : meld) codes.push_back(codeOf(c));
    return cardsOf(codes, v);
}

}  // namespace

std::string cardText(const CardRecord& c, Voice v) {
    if (isJoker(c)) return "jolly";
    const bool known = c.valore >= 1 && c.valore <= 13 && c.seme >= 0 && c.seme <= 3;
    if (!known) return "?";
    if (v == Voice::Spoken) return rank(c.valore) + " di " + kSuits[c.seme];
    return std::string(kRankSigns[c.valore]) + kSuitSigns[c.seme];
}

std::string cardWithArticle(const CardRecord& c, Voice v) {
    return (isJoker(c) ? std::string("il ") : article(c.valore)) + cardText(c, v);
}

std::string meldName(const std::vector<const CardRecord*>& meld) {
    const MeldShape m = shapeOf(meld);
    if (m.suit < 0 || m.suit > 3) return "combinazione di jolly";
    if (m.set) return std::string(m.count >= 4 ? "poker di " : "tris di ") + rank(m.low);
    return std::string("scala di ") + kSuits[m.suit] + " " + from(m.low) + " " + to(m.high);
}

int meldPoints(const std::vector<const CardRecord*>& meld) {
    std::vector<CardRecord> copies;
    for (const CardRecord* c : meld) copies.push_back(*c);
    CardList list = pointersTo(copies);
    Scala40::sortListByValore(list);
    return Scala40::chkCombinaziona(list);
}

int meldPoints(const Column& meld) { return meldPoints(pointers(meld)); }

std::string moveSentence(const Position& before, const Move& m, const std::string& who, Voice v) {
    const Outcome after = play::play(before, m);
    if (!after.position) return {};
    const Position& p = *after.position;
    const int seat = before.current;
    switch (m.kind) {
    case MoveKind::Draw:
        if (before.stock.empty()) return "Il tallone \u00e8 finito: nessuno vince";
        return subject(who, "pesca dal tallone", "Peschi dal tallone");
    case MoveKind::Take:
        return subject(who, "prende ", "Prendi ") + cardWithArticle(before.pile.back(), v) + " dal pozzo";
    case MoveKind::Lay: {
        std::vector<std::string> melds;
        int points = 0;
        for (size_t k = before.table.size(); k < p.table.size(); ++k) {
            melds.push_back(meldText(p.table[k], v));
            points += meldPoints(p.table[k]);
        }
        const bool opening = !before.seats[size_t(seat)].opened;
        // the voice names the melds, which the eye sees on the table
        if (v == Voice::Spoken)
            return subject(who, opening ? "apre con " : "cala ", opening ? "Apri con " : "Cali ") + joinAnd(melds) +
                   ", " + std::to_string(points) + " punti";
        if (opening) return subject(who, "apre con ", "Apri con ") + std::to_string(points) + " punti";
        return subject(who, "cala ", "Cali ") + joinAnd(melds);
    }
    case MoveKind::LayOff: {
        const std::string cards = m.cards.size() == 1 ? cardWithArticle(recordOf(m.cards[0]), v) : cardsOf(m.cards, v);
        return subject(who, "attacca ", "Attacchi ") + cards + " alla colonna " + std::to_string(m.column + 1);
    }
    case MoveKind::Exchange:
        return subject(who, "prende il jolly", "Prendi il jolly") + " della colonna " + std::to_string(m.column + 1) +
               " con " + cardWithArticle(recordOf(m.cards[0]), v);
    case MoveKind::Throw: {
        const std::string s = subject(who, "scarta ", "Scarti ") + cardWithArticle(recordOf(m.cards[0]), v);
        if (p.over && p.winner == seat) return s + (who.empty() ? " e chiudi" : " e chiude");
        return s;
    }
    }
    return {};
}

std::vector<int> columnsTaking(const Position& p, int code) {
    std::vector<int> out;
    for (size_t k = 0; k < p.table.size(); ++k) {
        const int col = int(k);
        if (play::play(p, Move{MoveKind::LayOff, col, {code}}).position ||
            play::play(p, Move{MoveKind::Exchange, col, {code}}).position)
            out.push_back(col);
    }
    return out;
}

}  // namespace play
