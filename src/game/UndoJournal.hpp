#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "play/Position.hpp"

class Card;

// How the person's hand and the table stood just before one move of the turn (a meld laid from the
// hand, a lay-off, a joker exchange), so that the move can be taken back whole.
struct UndoStep {
    enum Kind { Lay, LayOff, Exchange };
    struct Records {
        Card* card;
        int valoreOrd, mySemeOrder, valoreOrdFreez, mySemeOrderFreez, myIdxColApp;
        bool isJollyTris, isEvidence;
    };
    Kind kind = Lay;
    std::vector<Card*> hand;                    // in row order
    std::map<int, std::vector<Card*>> columns;  // every column of the table
    std::vector<Records> records;               // of every card above
    bool aperturaOk = false;
    play::Position position;  // the game in play just before the move
};

// The person's moves since the draw, newest last. Emptied at the draw (a lay-off or an exchange may
// come before it), at the throw and at every turn's start, so it never reaches back past the draw or
// into another seat's play.
class UndoJournal {
public:
    void push(UndoStep s) { steps_.push_back(std::move(s)); }
    bool empty() const { return steps_.empty(); }
    std::size_t size() const { return steps_.size(); }
    void clear() { steps_.clear(); }
    UndoStep pop() {
        UndoStep s = std::move(steps_.back());
        steps_.pop_back();
        return s;
    }

private:
    std::vector<UndoStep> steps_;
};
