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

std::string drawsFromStock(int seat);
std::string takesFromPile(int seat, const CardRecord& c);
std::string throws(int seat, const CardRecord& c);
// "Nord apre con tris di re e scala di fiori dal tre al sei, 49 punti"; cala when already opened
std::string lays(int seat, const std::vector<std::vector<const CardRecord*>>& melds, int points, bool opening);
// column numbers as the keys name them, from 1
std::string laysOff(int seat, const std::vector<const CardRecord*>& cards, int column);
std::string exchangesJoker(int seat, const CardRecord& c, int column);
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
