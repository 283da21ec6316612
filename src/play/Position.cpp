/*
 * Builds the first position of a hand and tests a position for consistency. deal and dealHand take
 * a shuffled stock by deal number and pass it to dealFrom, which fills the hands, turns up the
 * first discard and gives the first turn. The random step for a turned-up joker is seeded from the
 * deal number, so it repeats with the deal. checkPosition stands apart and only reads the position
 * it is given.
 */
#include "play/Position.hpp"

#include <algorithm>

#include "card/CardToken.hpp"
#include "play/CardCodes.hpp"
#include "play/DealNumber.hpp"
#include "play/Random.hpp"
#include "play/Rules.hpp"

namespace play {

void giveTurn(Position& p, int s) {
    p.current = s;
    if (s == 0) ++p.personTurns;
    SeatState& seat = p.seats[size_t(s)];
    seat.drawn = false;
    seat.takenFromPile = 0;
    seat.wholeHandLaid = false;
    ++seat.turns;
}

Position dealFrom(std::vector<int> stock, int players, int first, int dealNumber, unsigned seatsOut,
                  const HouseRules& rules) {
    Position p;
    p.dealNumber = dealNumber;
    p.players = tableSize(players);
    p.seatsOut = seatsOut & 0xfu;
    p.rules = rules;
    p.first = first;
    p.stock = std::move(stock);
    std::vector<int> order;  // the seats of one pass, the first seat first
    // players and seatsOut must be set by now, since the seats of the pass are worked out from p.
    for (int s = first, k = 0; k < seatsInPlay(p); ++k, s = nextSeat(p, s)) order.push_back(s);
    // Counts the cards dealt so that the stock is cut once, after the passes. With four seats in
    // play that is 4 x 13 = 52 cards, leaving 56 of 108. A stock too short for this leaves smaller
    // hands instead of failing.
    size_t top = 0;
    for (int pass = 0; pass < kHandSize; ++pass)
        for (int s : order)
            if (top < p.stock.size()) p.seats[size_t(s)].hand.push_back(recordOf(p.stock[top++]));
    p.stock.erase(p.stock.begin(), p.stock.begin() + long(top));
    turnUpFirstDiscard(p);
    giveTurn(p, first);
    return p;
}

void putBackTurnedJoker(std::vector<int>& stock, int dealNumber) {
    // With a single card there is no lower place to move a joker to.
    if (stock.size() < 2) return;
    // a joker goes back into the stock at a place the deal's number fixes, never on top again; a
    // stock of jokers alone (a test's) ends the search
    Random r(0x10CA1E5ull + std::uint64_t(dealNumber));
    for (size_t tries = 0; valueOf(stock.front()) == CardRecord::VAL_JOLLY && tries < 8; ++tries) {
        const int joker = stock.front();
        stock.erase(stock.begin());
        // The joker is already out, so a stock of 10 gives range(1, 10): places 1 to 9, where 9 is
        // the bottom. The card that comes up may be a joker too, hence the loop.
        const int at = r.range(1, int(stock.size()) + 1);
        stock.insert(stock.begin() + at, joker);
    }
}

void turnUpFirstDiscard(Position& p) {
    // front() needs a card; an empty stock leaves the pile empty.
    if (p.stock.empty()) return;
    if (p.rules.jollyScopertoRimesso) putBackTurnedJoker(p.stock, p.dealNumber);
    p.pile.push_back(recordOf(p.stock.front()));
    p.stock.erase(p.stock.begin());
}

Position deal(int dealNumber, int players) {
    return dealFrom(DealNumber::shuffle(dealNumber), players, DealNumber::firstSeat(dealNumber, players), dealNumber);
}

Position dealHand(int dealNumber, int players, int first, unsigned seatsOut, const HouseRules& rules) {
    return dealFrom(DealNumber::shuffle(dealNumber), players, first, dealNumber, seatsOut, rules);
}

std::string checkPosition(const Position& p) {
    std::array<int, kNumCards + 1> seen{};
    std::string bad;
    auto count = [&](int code, const std::string& where) {
        // Reported but not counted, as such a code could index outside seen.
        if (code < 1 || code > kNumCards) {
            bad += where + " holds no card of the two packs; ";
            return;
        }
        ++seen[size_t(code)];
    };
    for (int c : p.stock) count(c, "the stock");
    for (const CardRecord& c : p.pile) count(codeOf(c), "the pile");
    for (int s = 0; s < 4; ++s) {
        if (!inPlay(p, s) && !p.seats[size_t(s)].hand.empty()) bad += "seat " + std::to_string(s) + " is not in play but holds cards; ";
        for (const CardRecord& c : p.seats[size_t(s)].hand) count(codeOf(c), "hand " + std::to_string(s));
    }
    for (size_t k = 0; k < p.table.size(); ++k) {
        for (const CardRecord& c : p.table[k]) count(codeOf(c), "column " + std::to_string(k));
        if (!columnHolds(p.table[k])) bad += "column " + std::to_string(k) + " is not a meld; ";
    }
    // A card held twice in place of another gives two reports: one counted 2 times, one counted 0
    // times.
    for (int code = 1; code <= kNumCards; ++code)
        if (seen[size_t(code)] != 1) {
            const CardRecord r = recordOf(code);
            bad += cardToken(r) + " is counted " + std::to_string(seen[size_t(code)]) + " times; ";
        }
    // The range is tested first, so inPlay is not asked about -1 or 4.
    if (!p.over && (p.current < 0 || p.current > 3 || !inPlay(p, p.current))) bad += "no seat in play has the turn; ";
    if (p.over && p.current != -1) bad += "a seat has the turn after the end; ";
    // Each report ends with a semicolon and a space; the last pair is cut off.
    if (bad.size() >= 2) bad.resize(bad.size() - 2);
    return bad;
}

}  // namespace play
