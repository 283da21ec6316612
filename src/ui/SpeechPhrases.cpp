/*
 * Turns card records into phrases for the ear, small pieces feeding larger ones: rank and suit
 * make cardName, which cardWithArticle, focusedCard and situation build on. Phrases go through trf
 * as patterns with numbered places, so a translation can put the words in another order.
 */
#include "ui/SpeechPhrases.hpp"

#include "card/CardRecord.hpp"
#include "platform/I18n.hpp"
#include "play/Story.hpp"

namespace speech {

namespace {

// Indexed by the card's value: the ace has two places, 1 and 14, and slot 0 is not read, as rank()
// answers "?" outside 1 to 14.
const char* const kRanks[] = {"",          N_("asso"),  N_("due"),   N_("tre"),   N_("quattro"),
                              N_("cinque"), N_("sei"),   N_("sette"), N_("otto"),  N_("nove"),
                              N_("dieci"),  N_("fante"), N_("donna"), N_("re"),    N_("asso")};
const char* const kSuits[] = {N_("fiori"), N_("picche"), N_("cuori"), N_("quadri")};

bool isJoker(const CardRecord& c) { return c.valore == CardRecord::VAL_JOLLY; }
std::string rank(int v) { return v >= 1 && v <= 14 ? tr(kRanks[v]) : "?"; }
// The values whose Italian word begins with a vowel: asso (1 and 14) and otto (8).
bool vowel(int v) { return v == 1 || v == 8 || v == 14; }
// a card with the article its value takes: l'asso, l'otto, la donna, il re (each its own message,
// as other languages have their own articles)
std::string withArticle(int v, const std::string& name) {
    return vowel(v) ? trf("l'{0}", name) : v == 12 ? trf("la {0}", name) : trf("il {0}", name);
}
std::string suitName(int seme) { return seme >= 0 && seme <= 3 ? tr(kSuits[seme]) : "?"; }

std::string joinAnd(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The last of several parts is joined with "e": a, b, c gives "a, b e c". The test on i
        // leaves a single part bare; no parts give an empty string.
        if (i + 1 == parts.size() && i) return trf("{0} e {1}", out, parts[i]);
        if (i) out += ", ";
        out += parts[i];
    }
    return out;
}

// the game's meld names in the shown language
std::string shown(const char* pattern, const std::vector<std::string>& args) { return play::italian(tr(pattern), args); }

}  // namespace

std::string cardName(const CardRecord& c, bool withPack) {
    const std::string out = isJoker(c) ? tr("jolly") : trf("{0} di {1}", rank(c.valore), suitName(c.seme));
    return withPack && c.dorso == 1 ? trf("{0}, secondo mazzo", out) : out;
}

std::string cardWithArticle(const CardRecord& c, bool withPack) {
    // A joker goes in as 0, which is neither a vowel value nor 12, so it takes "il" whatever
    // number VAL_JOLLY is.
    return withArticle(isJoker(c) ? 0 : c.valore, cardName(c, withPack));
}

std::string focusedCard(const CardRecord& c, bool selected) {
    return selected ? trf("{0}, selezionata", cardName(c)) : cardName(c);
}

std::string turnOf(const std::string& who) {
    if (who.empty()) return tr("Tocca a te");
    // "ad" before a name that begins with an a, as Italian writes it ("Tocca ad Anna")
    const bool ad = who[0] == 'A' || who[0] == 'a';
    return ad ? trf("Tocca ad {0}", who) : trf("Tocca a {0}", who);
}

std::string situation(const Situation& s) {
    std::vector<std::string> hand;
    for (const CardRecord* c : s.hand) hand.push_back(cardName(*c));
    std::string out = trf("In mano hai {0} carte: {1}.", s.hand.size(), joinAnd(hand)) + " ";
    out += s.pileTop ? trf("In cima agli scarti {0}.", cardWithArticle(*s.pileTop)) + " " : tr("Nessuno scarto.") + std::string(" ");
    if (s.columns.empty()) out += tr("Nessuna combinazione sul tavolo.") + std::string(" ");
    for (size_t i = 0; i < s.columns.size(); ++i)
        out += trf("Colonna {0}: {1}.", i + 1, play::meldName(s.columns[i], shown)) + " ";
    for (const auto& [who, n] : s.opponents) out += trf("{0} ha {1} carte.", who, n) + " ";
    // The closing sentence, so unlike those before it, it adds no space after itself.
    out += trf("Nel mazzo restano {0} carte.", s.stock);
    return out;
}

}  // namespace speech
