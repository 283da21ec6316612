#pragma once

#include <functional>
#include <string>
#include <vector>

#include "card/CardRecord.hpp"
#include "play/Moves.hpp"
#include "play/Position.hpp"

// The game told in plain Italian: each move as one sentence, the same for the seat's bubble, the
// move log and the voice. Written sentences name cards by rank and suit sign ("il 9♦"); spoken ones
// by words ("il nove di quadri"), so that a speech service reads them as a person would.
namespace play {

enum class Voice { Written, Spoken };

// Words put a sentence's Italian pattern ({0}, {1}, ... its places) and arguments into the shown
// language; play knows no catalogs, so the ui passes its translation and the default stays Italian.
using Words = std::function<std::string(const char* pattern, const std::vector<std::string>& args)>;
std::string italian(const char* pattern, const std::vector<std::string>& args);

// "9♦", "J♣", "jolly" / "nove di quadri", "fante di fiori", "jolly"; the words (the joker's, the
// spoken ranks and suits) in the language of words
std::string cardText(const CardRecord& c, Voice v, const Words& words = italian);
// what a joker on the table stands for, as its label shows it: "7♥", the value alone in a set ("7");
// empty for a joker not yet placed and for any other card
std::string jokerStandsFor(const CardRecord& c);
// of three patterns, the one whose article fits the card: il 9, l'A, la Q, il jolly
const char* byArticle(const CardRecord& c, const char* il, const char* l, const char* la);
// with its article: "il 9♦", "l'A♠", "la Q♥", "l'8♣" / "il nove di quadri", "l'asso di picche"
std::string cardWithArticle(const CardRecord& c, Voice v);
// "tris di re", "scala di fiori dal tre al sei" (words), as a meld lies on the table or in a hand
std::string meldName(const std::vector<const CardRecord*>& meld, const Words& words = italian);
std::string meldName(const Column& meld, const Words& words = italian);
// its points as the table counts them (judged on copies): the ace 1 in A-2-3, 11 above the king or
// in a set, a joker as what it stands for
int meldPoints(const std::vector<const CardRecord*>& meld);
int meldPoints(const Column& meld);

// The sentence of move m made from position `before` by the seat whose turn it is there. who is the
// seat's name ("Ovest", "Giulia"); empty for the person, whose sentences take the second person
// ("Peschi dal tallone"). Columns are numbered from 1, as the table shows them. Empty for a move
// the position refuses.
std::string moveSentence(const Position& before, const Move& m, const std::string& who, Voice v,
                         const Words& words = italian);

// The columns on which the seat in turn could put card code now, by laying it off alone or by
// freeing a joker with it: the moves the position would accept.
std::vector<int> columnsTaking(const Position& p, int code);

}  // namespace play
