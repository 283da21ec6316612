#pragma once

// The order of a computer turn (the timed task of the game's computer seats has the same steps and
// adds the pauses): the pile or the stock, jokers back from the table, melds, lay-offs pass after
// pass, the throw.
namespace play {

template <class OnMove>
void playComputerTurn(Position& p, OnMove&& onMove) {
    const int seat = p.current;
    if (seat < 0 || p.over) return;
    auto tryMove = [&](const Move& m) {
        if (!apply(p, m).ok()) return false;
        onMove(m, p);
        return true;
    };
    auto gone = [&] { return p.over || p.current != seat; };

    if (!(computer::takesDiscard(viewOf(p, seat)) && tryMove(Move{MoveKind::Take, -1, {}})))
        tryMove(Move{MoveKind::Draw, -1, {}});
    if (gone()) return;
    playComputerTurnAfterDraw(p, onMove);
}

template <class OnMove>
void playComputerTurnAfterDraw(Position& p, OnMove&& onMove) {
    const int seat = p.current;
    if (seat < 0 || p.over) return;
    auto tryMove = [&](const Move& m) {
        if (!apply(p, m).ok()) return false;
        onMove(m, p);
        return true;
    };
    SeatState& me = p.seats[size_t(seat)];

    if (me.opened) {
        // a joker just taken back is not offered again in this loop
        std::vector<int> codes;
        for (const CardRecord& c : me.hand) codes.push_back(codeOf(c));
        for (int code : codes) {
            const int col = computer::exchangeColumn(viewOf(p, seat), code);
            if (col >= 0) tryMove(Move{MoveKind::Exchange, col, {code}});
        }
    }

    if (std::vector<int> cards = computer::meldCards(viewOf(p, seat)); !cards.empty())
        tryMove(Move{MoveKind::Lay, -1, std::move(cards)});

    // lay-offs, pass after pass until one lays off nothing; a card is always kept for the throw and a
    // joker goes only from a hand of two cards or fewer
    std::vector<int> kept;
    if (me.hand.size() >= 2 && !p.table.empty()) {
        bool again = true;
        bool lastCard = false;
        while (again && !lastCard) {
            std::vector<int> codes;
            for (const CardRecord& c : me.hand) codes.push_back(codeOf(c));
            if (codes.size() == 1) break;
            again = false;
            for (int code : codes) {
                if (valueOf(code) == CardRecord::VAL_JOLLY && codes.size() > 2) continue;
                // a card that a table joker stands for takes the joker back rather than lie beside it
                // (kept for later before the opening)
                if (const int jc = computer::exchangeColumn(viewOf(p, seat), code); jc >= 0) {
                    if (!me.opened) {
                        kept.push_back(code);
                        continue;
                    }
                    if (tryMove(Move{MoveKind::Exchange, jc, {code}})) {
                        again = true;
                        continue;
                    }
                }
                const int col = computer::layOffColumn(viewOf(p, seat), code);
                if (col < 0) continue;
                if (!me.opened) {
                    kept.push_back(code);
                    continue;
                }
                if (!tryMove(Move{MoveKind::LayOff, col, {code}})) continue;
                again = true;
                if (me.hand.size() == 1) {
                    lastCard = true;
                    break;
                }
            }
        }
    }

    const int code = computer::throwChoice(viewOf(p, seat), kept);
    if (code > 0) tryMove(Move{MoveKind::Throw, -1, {code}});
}

// The expert's turn: the pile or the stock, then its plan move after move. A plan the game refused
// (it never should: the plan is checked on what the seat sees) ends with the old computer's steps.
template <class OnMove>
void playExpertTurn(Position& p, OnMove&& onMove) {
    const int seat = p.current;
    if (seat < 0 || p.over) return;
    auto tryMove = [&](const Move& m) {
        if (!apply(p, m).ok()) return false;
        onMove(m, p);
        return true;
    };
    auto gone = [&] { return p.over || p.current != seat; };
    if (!(expert::takesDiscard(viewOf(p, seat)) && tryMove(Move{MoveKind::Take, -1, {}})))
        tryMove(Move{MoveKind::Draw, -1, {}});
    if (gone()) return;
    for (const Move& m : expert::planTurn(viewOf(p, seat)))
        if (!tryMove(m) || gone()) break;
    if (gone()) return;
    // the old computer's steps after the draw end the turn
    playComputerTurnAfterDraw(p, onMove);
}

template <class OnMove>
void playComputerTurn(Position& p, OnMove&& onMove, Level level) {
    if (level == Level::Esperto) playExpertTurn(p, onMove);
    else playComputerTurn(p, onMove);
}

}  // namespace play
