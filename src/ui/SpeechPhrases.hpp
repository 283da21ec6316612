#pragma once

#include <string>
#include <vector>

struct CardRecord;

// What spoken play says, in Italian: the cards by name, each seat's moves, the situation. Plain
// functions of the cards' records, so that they build and test without a scene.
namespace speech {

// seats 0 south (the person) .. 3 east
std::string seatName(int seat);
// "sette di cuori", "jolly", with ", secondo mazzo" for the second pack
std::string cardName(const CardRecord& c, bool withPack = true);
// with its article: "il sette di cuori", "l'asso di fiori", "la donna di picche", "il jolly"
std::string cardWithArticle(const CardRecord& c, bool withPack = true);
// the focused card of the hand: "sette di cuori, secondo mazzo, selezionata"
std::string focusedCard(const CardRecord& c, bool selected);
// a meld: "tris di re", "scala di fiori dal tre al sei"
std::string meldName(const std::vector<const CardRecord*>& meld);
// its points, jokers counted as what they stand for: the ace 1 in A-2-3, 11 above the king or in a set
int meldPoints(const std::vector<const CardRecord*>& meld);

// the moves themselves are told in the game's own sentences (play::moveSentence, spoken voice)
std::string turnOf(int seat);

// the whole table on request
struct Situation {
    std::vector<const CardRecord*> hand;
    const CardRecord* pileTop = nullptr;
    std::vector<std::vector<const CardRecord*>> columns;
    std::vector<std::pair<int, int>> opponents;  // seat, cards held
    int stock = 0;
};
std::string situation(const Situation& s);

}  // namespace speech
