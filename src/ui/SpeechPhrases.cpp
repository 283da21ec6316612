#include "ui/SpeechPhrases.hpp"

#include <algorithm>

#include "card/CardRecord.hpp"
#include "platform/I18n.hpp"
#include "rules/Scala40.hpp"

namespace speech {

namespace {

const char* const kRanks[] = {"",          N_("asso"),  N_("due"),   N_("tre"),   N_("quattro"),
                              N_("cinque"), N_("sei"),   N_("sette"), N_("otto"),  N_("nove"),
                              N_("dieci"),  N_("fante"), N_("donna"), N_("re"),    N_("asso")};
const char* const kSuits[] = {N_("fiori"), N_("picche"), N_("cuori"), N_("quadri")};
const char* const kSeats[] = {N_("Sud"), N_("Ovest"), N_("Nord"), N_("Est")};

bool isJoker(const CardRecord& c) { return c.valore == CardRecord::VAL_JOLLY; }
// 1..14, 14 the ace above the king
std::string rank(int v) { return v >= 1 && v <= 14 ? tr(kRanks[v]) : "?"; }
bool vowel(int v) { return v == 1 || v == 8 || v == 14; }
// a card with the article its value takes: l'asso, l'otto, la donna, il re (each its own message,
// as other languages have their own articles)
std::string withArticle(int v, const std::string& name) {
    return vowel(v) ? trf("l'{0}", name) : v == 12 ? trf("la {0}", name) : trf("il {0}", name);
}
// di + article: "dal tre", "dall'asso", "dalla donna"; a + article: "al sei", "all'otto", "alla donna"
std::string from(int v) { return vowel(v) ? trf("dall'{0}", rank(v)) : v == 12 ? trf("dalla {0}", rank(v)) : trf("dal {0}", rank(v)); }
std::string to(int v) { return vowel(v) ? trf("all'{0}", rank(v)) : v == 12 ? trf("alla {0}", rank(v)) : trf("al {0}", rank(v)); }

std::string suitName(int seme) { return seme >= 0 && seme <= 3 ? tr(kSuits[seme]) : "?"; }

std::string joinAnd(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i + 1 == parts.size() && i) return trf("{0} e {1}", out, parts[i]);
        if (i) out += ", ";
        out += parts[i];
    }
    return out;
}


}  // namespace

std::string seatName(int seat) { return seat >= 0 && seat <= 3 ? tr(kSeats[seat]) : "?"; }

std::string cardName(const CardRecord& c, bool withPack) {
    const std::string out = isJoker(c) ? tr("jolly") : trf("{0} di {1}", rank(c.valore), suitName(c.seme));
    return withPack && c.dorso == 1 ? trf("{0}, secondo mazzo", out) : out;
}

std::string cardWithArticle(const CardRecord& c, bool withPack) {
    return withArticle(isJoker(c) ? 0 : c.valore, cardName(c, withPack));
}

std::string focusedCard(const CardRecord& c, bool selected) {
    return selected ? trf("{0}, selezionata", cardName(c)) : cardName(c);
}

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
    if (m.suit < 0) return tr("combinazione di jolly");
    if (m.set) return m.count >= 4 ? trf("poker di {0}", rank(m.low)) : trf("tris di {0}", rank(m.low));
    return trf("scala di {0} {1} {2}", suitName(m.suit), from(m.low), to(m.high));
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

// the person is "tu": each sentence has its second person and its third, with the seat's name
std::string drawsFromStock(int seat) {
    return seat == 0 ? tr("Peschi dal mazzo") : trf("{0} pesca dal mazzo", seatName(seat));
}

std::string takesFromPile(int seat, const CardRecord& c) {
    return seat == 0 ? trf("Prendi dagli scarti {0}", cardWithArticle(c))
                     : trf("{0} prende dagli scarti {1}", seatName(seat), cardWithArticle(c));
}

std::string throws(int seat, const CardRecord& c) {
    return seat == 0 ? trf("Scarti {0}", cardWithArticle(c)) : trf("{0} scarta {1}", seatName(seat), cardWithArticle(c));
}

std::string lays(int seat, const std::vector<std::vector<const CardRecord*>>& melds, int points, bool opening) {
    std::vector<std::string> names;
    for (const auto& m : melds) names.push_back(meldName(m));
    const std::string what = joinAnd(names), who = seatName(seat);
    if (opening)
        return seat == 0 ? trf("Apri con {0}, {1} punti", what, points) : trf("{0} apre con {1}, {2} punti", who, what, points);
    return seat == 0 ? trf("Cali {0}, {1} punti", what, points) : trf("{0} cala {1}, {2} punti", who, what, points);
}

std::string laysOff(int seat, const std::vector<const CardRecord*>& cards, int column) {
    std::vector<std::string> names;
    for (const CardRecord* c : cards) names.push_back(cardWithArticle(*c));
    const bool pack = !cards.empty() && cards.back()->dorso == 1;
    // after "secondo mazzo" a comma keeps the column from reading as part of the card
    const std::string what = joinAnd(names) + (pack ? "," : "");
    return seat == 0 ? trf("Attacchi {0} alla colonna {1}", what, column)
                     : trf("{0} attacca {1} alla colonna {2}", seatName(seat), what, column);
}

std::string exchangesJoker(int seat, const CardRecord& c, int column) {
    return seat == 0 ? trf("Prendi il jolly della colonna {0} con {1}", column, cardWithArticle(c))
                     : trf("{0} prende il jolly della colonna {1} con {2}", seatName(seat), column, cardWithArticle(c));
}

std::string turnOf(int seat) { return seat == 0 ? tr("Tocca a te") : trf("Tocca a {0}", seatName(seat)); }

std::string situation(const Situation& s) {
    std::vector<std::string> hand;
    for (const CardRecord* c : s.hand) hand.push_back(cardName(*c));
    std::string out = trf("In mano hai {0} carte: {1}.", s.hand.size(), joinAnd(hand)) + " ";
    out += s.pileTop ? trf("In cima agli scarti {0}.", cardWithArticle(*s.pileTop)) + " " : tr("Nessuno scarto.") + std::string(" ");
    if (s.columns.empty()) out += tr("Nessuna combinazione sul tavolo.") + std::string(" ");
    for (size_t i = 0; i < s.columns.size(); ++i) out += trf("Colonna {0}: {1}.", i + 1, meldName(s.columns[i])) + " ";
    for (const auto& [seat, n] : s.opponents) out += trf("{0} ha {1} carte.", seatName(seat), n) + " ";
    out += trf("Nel mazzo restano {0} carte.", s.stock);
    return out;
}

}  // namespace speech
