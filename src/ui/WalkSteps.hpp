#pragma once

#include "platform/I18n.hpp"
#include "play/Position.hpp"

class PreferenceStore;

// The guided walk through the person's first turn, as plain values: which step the turn's state
// calls for and what the step says. The steps follow the game in play and never judge a move
// themselves; what can be laid is asked of the computer's own search.
namespace walk {

enum class Step { None, Draw, Lay, NoOpening, LayOff, Throw, End };

// What the walk reads of the game for the person's seat.
struct Facts {
    int turns = 0;         // turns the person has been given in this game
    bool personTurn = false;  // it is the person's turn, and theirs to play
    bool drawn = false;
    bool opened = false;
    bool canOpen = false;  // the hand holds an opening of 40 points
    int fitColumn = -1;    // the first table column a card of the hand goes onto (after the opening)
    bool over = false;     // the game has ended
    // the position has given the person the turn, though the scene may not let them play yet (the
    // last seat's throw still gliding): the first turn is not past until the position moves on
    bool seatsTurn = false;
};
Facts factsOf(const play::Position& p, bool personPlays);

// The step for the facts, given the step shown before: nothing before the first turn begins, then the
// draw, the lay (or the word that the hand cannot open yet), the lay-off while a card fits, the throw;
// the last step once the first turn is over. The last step stays until it is closed.
Step stepFor(const Facts& f, Step before);
// the first turn is over (or the game ended) before any step was shown: a pending offer lapses
bool firstTurnPast(const Facts& f);

// "draw", "lay", ... for the dump; "" for None
const char* nameOf(Step s);
// the step's sentence, untranslated (tr() it where it is shown)
const char* textOf(Step s);

inline constexpr const char* kOffer = N_("Vuoi una breve guida del primo turno?");
inline constexpr const char* kOfferNote = N_("Ti mostra passo per passo che cosa premere.");
inline constexpr const char* kYes = N_("S\u00ec, guidami");
inline constexpr const char* kNo = N_("No, grazie");
inline constexpr const char* kSkip = N_("Salta la guida");
inline constexpr const char* kDone = N_("Ho capito");
inline constexpr const char* kTitle = N_("Guida del primo turno");

// The person's answer, kept in the settings (settings::kFirstTurnWalk).
enum class Choice { NotYet = 0, Taken = 1, Refused = 2, AskedAgain = 3 };
Choice choiceOf(const PreferenceStore& prefs);
void setChoice(PreferenceStore& prefs, Choice c);

}  // namespace walk
