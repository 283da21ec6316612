#include "ui/SpeechPhrases.hpp"

#include <algorithm>

#include "card/CardRecord.hpp"
#include "play/Story.hpp"

namespace speech {

namespace {

const char* const kSeats[] = {"Sud", "Ovest", "Nord", "Est"};

std::string joinAnd(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += i + 1 == parts.size() ? " e " : ", ";
        out += parts[i];
    }
    return out;
}

std::string pack(const CardRecord& c, bool withPack) { return withPack && c.dorso == 1 ? ", secondo mazzo" : ""; }

}  // namespace

std::string seatName(int seat) { return seat >= 0 && seat <= 3 ? kSeats[seat] : "?"; }

std::string cardName(const CardRecord& c, bool withPack) {
    return play::cardText(c, play::Voice::Spoken) + pack(c, withPack);
}

std::string cardWithArticle(const CardRecord& c, bool withPack) {
    return play::cardWithArticle(c, play::Voice::Spoken) + pack(c, withPack);
}

std::string focusedCard(const CardRecord& c, bool selected) { return cardName(c) + (selected ? ", selezionata" : ""); }

std::string meldName(const std::vector<const CardRecord*>& meld) { return play::meldName(meld); }

int meldPoints(const std::vector<const CardRecord*>& meld) { return play::meldPoints(meld); }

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
