#pragma once

#include <string>
#include <utility>
#include <vector>

struct CardRecord;

// What spoken play says besides the moves (whose sentences are the story's, play::moveSentence): the
// cards by name, the turn, the situation, in the shown language. Plain functions of the cards'
// records, so that they build and test without a scene.
namespace speech {

// "sette di cuori", "jolly", with ", secondo mazzo" for the second pack
std::string cardName(const CardRecord& c, bool withPack = true);
// with its article: "il sette di cuori", "l'asso di fiori", "la donna di picche", "il jolly"
std::string cardWithArticle(const CardRecord& c, bool withPack = true);
// the focused card of the hand: "sette di cuori, secondo mazzo, selezionata"
std::string focusedCard(const CardRecord& c, bool selected);
// "Tocca a te" for the person (who empty), "Tocca a Giulia"
std::string turnOf(const std::string& who);

// the whole table on request
struct Situation {
    std::vector<const CardRecord*> hand;
    const CardRecord* pileTop = nullptr;
    std::vector<std::vector<const CardRecord*>> columns;
    std::vector<std::pair<std::string, int>> opponents;  // seat's name, cards held
    int stock = 0;
};
std::string situation(const Situation& s);

}  // namespace speech
