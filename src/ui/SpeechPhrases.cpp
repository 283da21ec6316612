#include "ui/SpeechPhrases.hpp"

#include <algorithm>

#include "card/CardRecord.hpp"
#include "rules/Scala40.hpp"

namespace speech {

namespace {

const char* const kRanks[] = {"",     "asso", "due",   "tre",   "quattro", "cinque", "sei", "sette",
                              "otto", "nove", "dieci", "fante", "donna",   "re",     "asso"};
const char* const kSuits[] = {"fiori", "picche", "cuori", "quadri"};
const char* const kSeats[] = {"Sud", "Ovest", "Nord", "Est"};

bool isJoker(const CardRecord& c) { return c.valore == CardRecord::VAL_JOLLY; }
// 1..14, 14 the ace above the king
std::string rank(int v) { return v >= 1 && v <= 14 ? kRanks[v] : "?"; }
bool vowel(int v) { return v == 1 || v == 8 || v == 14; }
// the article of a value: l'asso, l'otto, la donna, il re
std::string article(int v) { return vowel(v) ? "l'" : v == 12 ? "la " : "il "; }
// di + article: "dal tre", "dall'asso", "dalla donna"; a + article: "al sei", "all'otto", "alla donna"
std::string from(int v) { return (vowel(v) ? "dall'" : v == 12 ? "dalla " : "dal ") + rank(v); }
std::string to(int v) { return (vowel(v) ? "all'" : v == 12 ? "alla " : "al ") + rank(v); }

std::string suitOf(const CardRecord& c) { return c.seme >= 0 && c.seme <= 3 ? kSuits[c.seme] : "?"; }

std::string joinAnd(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += i + 1 == parts.size() ? " e " : ", ";
        out += parts[i];
    }
    return out;
}

// the person is "tu": the verb goes to the second person
std::string subject(int seat, const std::string& third, const std::string& second) {
    return seat == 0 ? second : seatName(seat) + " " + third;
}

}  // namespace

std::string seatName(int seat) { return seat >= 0 && seat <= 3 ? kSeats[seat] : "?"; }

std::string cardName(const CardRecord& c, bool withPack) {
    std::string out = isJoker(c) ? "jolly" : rank(c.valore) + " di " + suitOf(c);
    if (withPack && c.dorso == 1) out += ", secondo mazzo";
    return out;
}

std::string cardWithArticle(const CardRecord& c, bool withPack) {
    return (isJoker(c) ? std::string("il ") : article(c.valore)) + cardName(c, withPack);
}

std::string focusedCard(const CardRecord& c, bool selected) { return cardName(c) + (selected ? ", selezionata" : ""); }

namespace {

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


}  // namespace

std::string meldName(const std::vector<const CardRecord*>& meld) {
    const MeldShape m = shapeOf(meld);
    if (m.suit < 0) return "combinazione di jolly";
    if (m.set) return std::string(m.count >= 4 ? "poker di " : "tris di ") + rank(m.low);
    return std::string("scala di ") + kSuits[m.suit] + " " + from(m.low) + " " + to(m.high);
}

int meldPoints(const std::vector<const CardRecord*>& meld) {
    // as the table counts them: the rules' own check, on copies, so nothing on the table is rewritten
    std::vector<CardRecord> copies;
    for (const CardRecord* c : meld) copies.push_back(*c);
    CardList list;
    for (CardRecord& r : copies) list.push_back(&r);
    Scala40::sortListByValore(list);
    return Scala40::chkCombinaziona(list);
}

std::string drawsFromStock(int seat) { return subject(seat, "pesca dal mazzo", "Peschi dal mazzo"); }

std::string takesFromPile(int seat, const CardRecord& c) {
    return subject(seat, "prende dagli scarti ", "Prendi dagli scarti ") + cardWithArticle(c);
}

std::string throws(int seat, const CardRecord& c) { return subject(seat, "scarta ", "Scarti ") + cardWithArticle(c); }

std::string lays(int seat, const std::vector<std::vector<const CardRecord*>>& melds, int points, bool opening) {
    std::vector<std::string> names;
    for (const auto& m : melds) names.push_back(meldName(m));
    const std::string verb = opening ? subject(seat, "apre con ", "Apri con ") : subject(seat, "cala ", "Cali ");
    return verb + joinAnd(names) + ", " + std::to_string(points) + " punti";
}

std::string laysOff(int seat, const std::vector<const CardRecord*>& cards, int column) {
    std::vector<std::string> names;
    for (const CardRecord* c : cards) names.push_back(cardWithArticle(*c));
    const bool pack = !cards.empty() && cards.back()->dorso == 1;
    return subject(seat, "attacca ", "Attacchi ") + joinAnd(names) + (pack ? "," : "") + " alla colonna " +
           std::to_string(column);
}

std::string exchangesJoker(int seat, const CardRecord& c, int column) {
    return subject(seat, "prende il jolly della colonna ", "Prendi il jolly della colonna ") + std::to_string(column) +
           " con " + cardWithArticle(c);
}

std::string turnOf(int seat) { return seat == 0 ? "Tocca a te" : "Tocca a " + seatName(seat); }

std::string situation(const Situation& s) {
    std::vector<std::string> hand;
    for (const CardRecord* c : s.hand) hand.push_back(cardName(*c));
    std::string out = "In mano hai " + std::to_string(s.hand.size()) + " carte: " + joinAnd(hand) + ". ";
    out += s.pileTop ? "In cima agli scarti " + cardWithArticle(*s.pileTop) + ". " : "Nessuno scarto. ";
    if (s.columns.empty()) out += "Nessuna combinazione sul tavolo. ";
    for (size_t i = 0; i < s.columns.size(); ++i)
        out += "Colonna " + std::to_string(i + 1) + ": " + meldName(s.columns[i]) + ". ";
    for (const auto& [seat, n] : s.opponents) out += seatName(seat) + " ha " + std::to_string(n) + " carte. ";
    out += "Nel mazzo restano " + std::to_string(s.stock) + " carte.";
    return out;
}

}  // namespace speech
