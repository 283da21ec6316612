/*
 * Carries out the moves of a turn on a position, and reads and writes them as text. apply picks
 * the helper for the kind of move and puts the old position back if it refuses; play does the same
 * on a copy. A turn draws or takes first, may then lay, lay off and exchange, and ends with a
 * throw, which passes the turn or wins the game. The seat's drawn, opened and takenFromPile fields
 * carry what earlier moves allow from one call to the next.
 */
#include "play/Moves.hpp"

#include <algorithm>
#include <sstream>

#include "card/CardToken.hpp"
#include "play/CardCodes.hpp"
#include "play/Rules.hpp"
#include "rules/Scala40.hpp"

namespace play {

namespace {

int findIn(const std::vector<CardRecord>& list, int code) {
    for (size_t i = 0; i < list.size(); ++i)
        if (codeOf(list[i]) == code) return int(i);
    return -1;
}

// a list sorted through its pointers, as the rules engine sorts
std::vector<CardRecord> sortedCopy(std::vector<CardRecord> cs, void (*sort)(CardList&)) {
    // The engine sorts pointers, not records, so the cards are copied out in pointer order while
    // cs still holds them.
    CardList l = pointersTo(cs);
    sort(l);
    std::vector<CardRecord> out;
    out.reserve(cs.size());
    for (CardRecord* r : l) out.push_back(*r);
    return out;
}

// A column as the table keeps it: what its jokers and aces stand for frozen as laid, then shown in the
// order of what its cards stand for, highest first (so an ace laid above a king shows above it).
void settle(Column& col) {
    // Freezing comes before the sort, which orders the cards by what they stand for.
    for (CardRecord& c : col) c.setValoreOrdFreez();
    CardList l = pointersTo(col);
    Scala40::sortListByAppoggio(l);
    Column out;
    out.reserve(col.size());
    for (CardRecord* r : l) out.push_back(*r);
    col = std::move(out);
}

// Call it once the thrown card has left the hand: an empty hand is what marks the win. current
// becomes -1 then, and apply refuses further moves.
void endTurn(Position& p) {
    const int s = p.current;
    if (p.seats[size_t(s)].hand.empty()) {
        p.over = true;
        p.winner = s;
        p.current = -1;
        return;
    }
    giveTurn(p, nextSeat(s, p.players));
}

Result refuse(Refusal r) { return Result{r}; }

Result draw(Position& p) {
    SeatState& seat = p.seats[size_t(p.current)];
    if (seat.drawn) return refuse(Refusal::AlreadyDrawn);
    // Drawing from an empty stock is an accepted move, not a refusal, so apply keeps the ended
    // position.
    if (p.stock.empty()) {
        // the game ends with no winner
        p.over = true;
        p.winner = -1;
        p.current = -1;
        return {};
    }
    seat.hand.push_back(recordOf(p.stock.front()));
    p.stock.erase(p.stock.begin());
    seat.drawn = true;
    return {};
}

Result take(Position& p) {
    SeatState& seat = p.seats[size_t(p.current)];
    if (!seat.opened) return refuse(Refusal::NotOpened);
    if (seat.drawn) return refuse(Refusal::AlreadyDrawn);
    if (p.pile.empty()) return refuse(Refusal::EmptyPile);
    CardRecord c = p.pile.back();
    p.pile.pop_back();
    // Remembered so that throwCard refuses this same card and keepsAThrow does not count it as a
    // card left to throw.
    seat.takenFromPile = codeOf(c);
    seat.taken.push_back(codeOf(c));
    seat.hand.push_back(c);
    seat.drawn = true;
    return {};
}

Result throwCard(Position& p, const Move& m) {
    SeatState& seat = p.seats[size_t(p.current)];
    if (!seat.drawn) return refuse(Refusal::NotDrawn);
    if (m.cards.size() != 1) return refuse(Refusal::NoCards);
    const int i = findIn(seat.hand, m.cards[0]);
    if (i < 0) return refuse(Refusal::NotInHand);
    if (m.cards[0] == seat.takenFromPile) return refuse(Refusal::ThrowBack);
    // The card is copied to the pile before it is erased from the hand, and endTurn comes last
    // because it changes whose turn it is.
    p.pile.push_back(seat.hand[size_t(i)]);
    seat.thrown.push_back(m.cards[0]);
    seat.hand.erase(seat.hand.begin() + i);
    endTurn(p);
    return {};
}

// The chosen cards in hand order, or a refusal.
Refusal chosen(const SeatState& seat, const std::vector<int>& codes, std::vector<CardRecord>& out) {
    if (codes.empty()) return Refusal::NoCards;
    for (int code : codes)
        if (findIn(seat.hand, code) < 0) return Refusal::NotInHand;
    // Walking the hand rather than the codes fixes the order and means a code given twice does not
    // pick a card twice.
    for (const CardRecord& c : seat.hand)
        if (std::find(codes.begin(), codes.end(), codeOf(c)) != codes.end()) out.push_back(c);
    return Refusal::None;
}

// a throw is left after cs goes down: a card other than the one just taken from the pile
bool keepsAThrow(const SeatState& seat, const std::vector<CardRecord>& cs) {
    for (const CardRecord& c : seat.hand) {
        const int code = codeOf(c);
        if (code != seat.takenFromPile && findIn(cs, code) < 0) return true;
    }
    return false;
}

void removeFromHand(SeatState& seat, const std::vector<CardRecord>& cs) {
    for (const CardRecord& c : cs) {
        const int i = findIn(seat.hand, codeOf(c));
        if (i >= 0) seat.hand.erase(seat.hand.begin() + i);
    }
}

Result lay(Position& p, const Move& m) {
    SeatState& seat = p.seats[size_t(p.current)];
    if (!seat.drawn) return refuse(Refusal::NotDrawn);
    std::vector<CardRecord> cs;
    if (Refusal r = chosen(seat, m.cards, cs); r != Refusal::None) return refuse(r);
    // Counted after chosen(), so a repeated code cannot make up the three cards.
    if (cs.size() < 3) return refuse(Refusal::InvalidPlay);
    if (!keepsAThrow(seat, cs)) return refuse(Refusal::KeepOneToThrow);

    // The melds hold pointers into cs, so cs must stay unchanged until they have been copied
    // below.
    const CombList melds = Scala40::findCombinaziona(pointersTo(cs), !seat.opened);
    if (melds.empty()) return refuse(Refusal::InvalidPlay);
    // each meld checked once more before it goes down; an opening whose melds come to less than 40
    // is refused whole
    std::vector<Column> checked;
    int points = 0;
    for (const Combination& comb : melds) {
        std::vector<CardRecord> meld;
        for (const CardRecord* r : comb) meld.push_back(*r);
        meld = sortedCopy(std::move(meld), Scala40::sortListByValore);
        const int v = Scala40::chkCombinaziona(pointersTo(meld));
        // A meld that fails the second check is skipped and its cards stay in the hand, as do
        // chosen cards that found no meld. Only the melds in checked score and go down.
        if (v <= 0) continue;
        points += v;
        checked.push_back(std::move(meld));
    }
    // The 40 points are asked of the first laying only, over all its melds together: 24 and 18
    // make 42 and open, 24 alone does not.
    if (checked.empty() || (!seat.opened && points < kOpening)) return refuse(Refusal::InvalidPlay);
    seat.opened = true;
    for (Column& meld : checked) {
        removeFromHand(seat, meld);
        settle(meld);
        p.table.push_back(std::move(meld));
    }
    return {};
}

Result layOff(Position& p, const Move& m) {
    SeatState& seat = p.seats[size_t(p.current)];
    std::vector<CardRecord> cs;
    if (Refusal r = chosen(seat, m.cards, cs); r != Refusal::None) return refuse(r);
    if (!seat.opened) return refuse(Refusal::NotOpened);
    if (m.column < 0 || size_t(m.column) >= p.table.size()) return refuse(Refusal::NoColumn);
    if (!keepsAThrow(seat, cs)) return refuse(Refusal::KeepOneToThrow);
    // judged on copies: a refused trial leaves no guess on the table's jokers
    Column combined = cs;
    const Column& col = p.table[size_t(m.column)];
    combined.insert(combined.end(), col.begin(), col.end());
    combined = sortedCopy(std::move(combined), Scala40::sortListByValore);
    // The column and all the new cards are judged as one meld, so several cards that fit only
    // together can be laid off in one move.
    if (!chkAppoggio(pointersTo(combined))) return refuse(Refusal::InvalidLayOff);
    removeFromHand(seat, cs);
    settle(combined);
    p.table[size_t(m.column)] = std::move(combined);
    return {};
}

Result exchange(Position& p, const Move& m) {
    SeatState& seat = p.seats[size_t(p.current)];
    if (m.cards.size() != 1) return refuse(Refusal::NoCards);
    const int i = findIn(seat.hand, m.cards[0]);
    if (i < 0) return refuse(Refusal::NotInHand);
    if (!seat.opened) return refuse(Refusal::NotOpened);
    if (m.column < 0 || size_t(m.column) >= p.table.size()) return refuse(Refusal::NoColumn);
    // Worked on as a copy, which replaces the table's column only when the exchange has gone
    // through.
    Column col = p.table[size_t(m.column)];
    CardRecord c = seat.hand[size_t(i)];
    const int idx = jokerFreedBy(col, c);
    if (idx < 0) return refuse(Refusal::NoJoker);
    CardRecord joker = col[size_t(idx)];
    Column newCol;
    // The joker is left out and the card added at the end; its place does not matter here, since
    // settle() sorts the column.
    for (size_t k = 0; k < col.size(); ++k)
        if (int(k) != idx) newCol.push_back(col[k]);
    newCol.push_back(c);
    {
        // the card now stands for itself: let the meld check write what an ace counts as here
        CardList byValue = pointersTo(newCol);
        Scala40::sortListByValore(byValue);
        Scala40::chkCombinaziona(byValue);
    }
    settle(newCol);
    p.table[size_t(m.column)] = std::move(newCol);
    seat.hand.erase(seat.hand.begin() + i);
    // the joker comes back standing for nothing
    joker.resetRecords();
    // One card leaves and one comes back, so the hand keeps its size and no check for a card left
    // to throw is needed.
    seat.hand.push_back(joker);
    return {};
}

}  // namespace

const char* refusalName(Refusal r) {
    switch (r) {
    case Refusal::None: return "none";
    case Refusal::NoTurn: return "no-turn";
    case Refusal::AlreadyDrawn: return "already-drawn";
    case Refusal::NotDrawn: return "not-drawn";
    case Refusal::NotOpened: return "not-opened";
    case Refusal::EmptyPile: return "empty-pile";
    case Refusal::NoCards: return "no-cards";
    case Refusal::NotInHand: return "not-in-hand";
    case Refusal::KeepOneToThrow: return "keep-one-to-throw";
    case Refusal::InvalidPlay: return "invalid-play";
    case Refusal::InvalidLayOff: return "invalid-lay-off";
    case Refusal::NoColumn: return "no-column";
    case Refusal::NoJoker: return "no-joker";
    case Refusal::ThrowBack: return "throw-back";
    }
    return "?";
}

Result apply(Position& p, const Move& m) {
    // Checked before anything else, because the helpers index seats by current without looking at
    // it.
    if (p.over || p.current < 0 || p.current > 3) return refuse(Refusal::NoTurn);
    // a refused move leaves no trace, not even a guess written on a card
    Position before = p;
    Result r;
    switch (m.kind) {
    case MoveKind::Draw: r = draw(p); break;
    case MoveKind::Take: r = take(p); break;
    case MoveKind::Lay: r = lay(p, m); break;
    case MoveKind::LayOff: r = layOff(p, m); break;
    case MoveKind::Exchange: r = exchange(p, m); break;
    case MoveKind::Throw: r = throwCard(p, m); break;
    }
    if (!r.ok()) p = std::move(before);
    return r;
}

// For trying a move out: the caller's position is left alone, and the outcome holds either the new
// position or the reason for the refusal.
Outcome play(const Position& p, const Move& m) {
    Position next = p;
    const Result r = apply(next, m);
    if (!r.ok()) return Outcome{std::nullopt, r.refusal};
    return Outcome{std::move(next), Refusal::None};
}

// Asks only whether the card frees a joker in that column, giving the joker's index or -1. Whether
// the seat holds the card or has opened is left to exchange().
int exchangeIndex(const Position& p, int col, int code) {
    if (col < 0 || size_t(col) >= p.table.size()) return -1;
    Column copy = p.table[size_t(col)];
    CardRecord c = recordOf(code);
    return jokerFreedBy(copy, c);
}

namespace {

const char* kindName(MoveKind k) {
    switch (k) {
    case MoveKind::Draw: return "draw";
    case MoveKind::Take: return "take";
    case MoveKind::Lay: return "lay";
    case MoveKind::LayOff: return "layoff";
    case MoveKind::Exchange: return "exchange";
    case MoveKind::Throw: return "throw";
    }
    return "?";
}

}  // namespace

// The column is written only for the two kinds that use it, in the place where parseMove expects
// it, so a lay off onto column 2 starts with "layoff 2".
std::string toText(const Move& m) {
    std::string out = kindName(m.kind);
    if (m.kind == MoveKind::LayOff || m.kind == MoveKind::Exchange) out += " " + std::to_string(m.column);
    for (int code : m.cards) out += " " + cardToken(recordOf(code));
    return out;
}

// Checks the form of a move, not whether it can be played: a column beyond the table parses here
// and is refused by apply. Anything left over or malformed gives nothing.
std::optional<Move> parseMove(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string word;
    if (!(in >> word)) return std::nullopt;
    Move m;
    size_t cardsWanted = 0;  // 0: any number
    if (word == "draw") m.kind = MoveKind::Draw;
    else if (word == "take") m.kind = MoveKind::Take;
    else if (word == "lay") m.kind = MoveKind::Lay;
    else if (word == "layoff") m.kind = MoveKind::LayOff;
    else if (word == "exchange") m.kind = MoveKind::Exchange, cardsWanted = 1;
    else if (word == "throw") m.kind = MoveKind::Throw, cardsWanted = 1;
    else return std::nullopt;
    if (m.kind == MoveKind::LayOff || m.kind == MoveKind::Exchange) {
        std::string col;
        // Digits only, and at most three, which rules out signs and keeps stoi within range.
        if (!(in >> col) || col.empty() || col.size() > 3 || col.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        m.column = std::stoi(col);
    }
    while (in >> word) {
        const std::optional<CardId> id = parseCardToken(word);
        if (!id) return std::nullopt;
        const int code = codeOf(id->valore, id->seme, id->dorso);
        if (code < 0) return std::nullopt;
        m.cards.push_back(code);
    }
    const bool noCards = m.kind == MoveKind::Draw || m.kind == MoveKind::Take;
    if (noCards && !m.cards.empty()) return std::nullopt;
    // lay and layoff take any number of cards but at least one; exchange and throw need exactly
    // one, which the next check enforces.
    if (!noCards && m.cards.empty()) return std::nullopt;
    if (cardsWanted && m.cards.size() != cardsWanted) return std::nullopt;
    return m;
}

}  // namespace play
