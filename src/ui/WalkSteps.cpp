/*
 * Turns a game position into the step of the first-turn guide and the sentence that goes with it.
 * factsOf reduces the position to a few plain facts about seat 0, stepFor picks the step from
 * those facts and the step shown before, and textOf gives its untranslated sentence. The step
 * functions store nothing, so the caller has to pass the last step back in for the ending to hold.
 * The answer to the guide's offer is kept apart, as an integer in the preferences.
 */
#include "ui/WalkSteps.hpp"

#include "platform/Prefs.hpp"
#include "play/CardCodes.hpp"
#include "play/Computer.hpp"
#include "ui/Settings.hpp"

namespace walk {

// The hand is searched only once the person may play and has drawn. Before that canOpen stays
// false and fitColumn -1, and stepFor returns without reading either.
Facts factsOf(const play::Position& p, bool personPlays) {
    Facts f;
    const play::SeatState& me = p.seats[0];
    f.turns = me.turns;
    f.seatsTurn = p.current == 0 && !p.over;
    f.personTurn = personPlays && f.seatsTurn;
    f.drawn = me.drawn;
    f.opened = me.opened;
    f.over = p.over;
    if (!f.personTurn || !f.drawn) return f;
    const play::SeatView v = play::viewOf(p, 0);
    if (!f.opened) {
        f.canOpen = !play::computer::meldCards(v).empty();
        return f;
    }
    for (const CardRecord& c : me.hand) {
        const int code = play::codeOf(c);
        const int col = play::computer::layOffColumn(v, code);
        // Column 0 is a real column, so only a negative answer means no fit. The first card in
        // hand order that fits settles it.
        if (col >= 0) {
            f.fitColumn = col;
            break;
        }
    }
    return f;
}

// With turns 0 another seat may be playing first, and the turn is still to come. With turns 1 it
// is past as soon as the position leaves seat 0.
bool firstTurnPast(const Facts& f) { return f.over || f.turns > 1 || (f.turns == 1 && !f.seatsTurn); }

Step stepFor(const Facts& f, Step before) {
    if (before == Step::End) return Step::End;
    // a walk under way ends with the turn; one not begun waits for the first turn
    if (firstTurnPast(f)) return before == Step::None ? Step::None : Step::End;
    if (!f.personTurn || f.turns < 1) return Step::None;
    if (!f.drawn) return Step::Draw;
    // The facts are read afresh on each call, so opening moves the same turn from Lay to LayOff or
    // Throw.
    if (!f.opened) return f.canOpen ? Step::Lay : Step::NoOpening;
    return f.fitColumn >= 0 ? Step::LayOff : Step::Throw;
}

const char* nameOf(Step s) {
    switch (s) {
    case Step::Draw: return "draw";
    case Step::Lay: return "lay";
    case Step::NoOpening: return "noOpening";
    case Step::LayOff: return "layOff";
    case Step::Throw: return "throw";
    case Step::End: return "end";
    case Step::None: break;
    }
    return "";
}

const char* textOf(Step s) {
    switch (s) {
    case Step::Draw:
        return N_("Ogni turno comincia pescando: premi il tallone, il mazzo coperto. Il pozzo, la carta "
                  "scoperta degli scarti, si pu\u00f2 prendere solo dopo l'apertura.");
    case Step::Lay:
        return N_("Ora cala: seleziona le carte di un tris o di una scala e premi \u00abCala\u00bb (o il tavolo). "
                  "La prima calata, l'apertura, deve valere almeno 40 punti.");
    case Step::NoOpening:
        return N_("Con queste carte non arrivi a 40 punti: per ora non puoi aprire. Tieni le carte vicine a un "
                  "tris o a una scala e scartane una: selezionala e premi \u00abScarta\u00bb, o trascinala sul pozzo.");
    case Step::LayOff:
        return N_("Hai aperto: ora puoi anche attaccare. Trascina una carta sulla combinazione del tavolo che la "
                  "prende, o selezionala e premi la combinazione. Poi scarta una carta.");
    case Step::Throw:
        return N_("Per finire il turno scarta una carta: selezionala e premi \u00abScarta\u00bb, o trascinala sul "
                  "pozzo. Dopo l'apertura, prima di scartare, potrai attaccare carte alle combinazioni del tavolo.");
    case Step::End:
        return N_("Il turno \u00e8 finito: ora giocano gli altri. Vince chi resta per primo senza carte. Le regole, "
                  "con gli esempi, sono sotto \u00abRegole\u00bb nel menu.");
    case Step::None: break;
    }
    return "";
}

Choice choiceOf(const PreferenceStore& prefs) {
    const int v = prefs.getInt(settings::kFirstTurnWalk);
    // A stored number outside 1 to 3, such as 0 or 7, reads as NotYet, so the cast cannot make an
    // unnamed Choice.
    return v >= 1 && v <= 3 ? Choice(v) : Choice::NotYet;
}

void setChoice(PreferenceStore& prefs, Choice c) { prefs.setInt(settings::kFirstTurnWalk, int(c)); }

}  // namespace walk
