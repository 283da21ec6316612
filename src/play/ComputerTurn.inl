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
    if (!(computer::choosesTake(p) && tryMove(Move{MoveKind::Take, -1, {}}))) tryMove(Move{MoveKind::Draw, -1, {}});
    computer::playAfterDraw(p, onMove);
}

namespace computer {

inline bool choosesTake(const Position& p) {
    const int seat = p.current;
    return seat >= 0 && takesDiscard(viewOf(p, seat)) && takeGoesDown(p);
}

// Under "scarto da calare" the card taken must go down in this turn: the turn is tried first on a copy
// (it draws no card, so it sees nothing hidden) and the pile is left alone when the card would stay in
// hand. Without the rule any take may stand.
inline bool takeGoesDown(const Position& p) {
    const int seat = p.current;
    if (seat < 0) return false;
    if (!p.rules.scartoDaCalare) return true;
    Position trial = p;
    if (!apply(trial, Move{MoveKind::Take, -1, {}}).ok()) return false;
    playAfterDraw(trial, [](const Move&, const Position&) {});
    return trial.over || trial.current != seat;
}

template <class OnMove>
void playAfterDraw(Position& p, OnMove&& onMove) {
    const int seat = p.current;
    if (seat < 0 || p.over) return;
    auto tryMove = [&](const Move& m) {
        if (!apply(p, m).ok()) return false;
        onMove(m, p);
        return true;
    };
    auto gone = [&] { return p.over || p.current != seat; };
    SeatState& me = p.seats[size_t(seat)];
    if (gone()) return;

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
    else if (!me.opened && p.rules.chiusuraInMano)
        if (std::vector<int> whole = computer::wholeHandCards(viewOf(p, seat)); !whole.empty())
            tryMove(Move{MoveKind::Lay, -1, std::move(whole)});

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

    if (p.rules.scartoDaCalare && me.takenFromPile) useTakenCard(p, tryMove);

    int code = computer::throwChoice(viewOf(p, seat), kept);
    // "vietato scartare una carta che attacca": such a card is laid off instead, and the choice made again
    for (int guard = 0; code > 0 && p.rules.noScartoCheAttacca && me.opened && me.hand.size() > 1 && guard < 14; ++guard) {
        const int col = fittingColumn(p, code);
        if (col < 0) break;
        if (!tryMove(Move{MoveKind::LayOff, col, {code}})) {
            code = throwableCard(p);
            break;
        }
        if (gone()) return;
        code = computer::throwChoice(viewOf(p, seat), kept);
    }
    if (code > 0) tryMove(Move{MoveKind::Throw, -1, {code}});
}

template <class TryMove>
void useTakenCard(Position& p, TryMove& tryMove) {
    const SeatState& me = p.seats[size_t(p.current)];
    const int code = me.takenFromPile;
    bool held = false;
    for (const CardRecord& c : me.hand) held = held || codeOf(c) == code;
    if (!held || !me.opened) return;
    if (const int jc = exchangeColumn(viewOf(p, p.current), code); jc >= 0 && tryMove(Move{MoveKind::Exchange, jc, {code}}))
        return;
    if (const int col = fittingColumn(p, code); col >= 0) tryMove(Move{MoveKind::LayOff, col, {code}});
}

}  // namespace computer

// The expert's turn: the pile or the stock, then its plan move after move. A plan the game refused
// (it never should: the plan is checked on what the seat sees and on the house rules) ends with the
// old computer's steps, which keep to them.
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
    // the expert's plan after a take is checked on the house rules: under "scarto da calare" it takes
    // only a card its plan puts down
    const bool take = expert::takesDiscard(viewOf(p, seat));
    if (!(take && tryMove(Move{MoveKind::Take, -1, {}}))) tryMove(Move{MoveKind::Draw, -1, {}});
    if (gone()) return;
    for (const Move& m : expert::planTurn(viewOf(p, seat)))
        if (!tryMove(m) || gone()) break;
    if (gone()) return;
    // the old computer's steps after the draw end the turn
    computer::playAfterDraw(p, onMove);
}

template <class OnMove>
void playComputerTurn(Position& p, OnMove&& onMove, Level level) {
    if (level == Level::Esperto) playExpertTurn(p, onMove);
    else playComputerTurn(p, onMove);
}

}  // namespace play
