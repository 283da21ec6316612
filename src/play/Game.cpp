/*
 * Plays whole games and matches with computer players in every seat and condenses each run into
 * one hash, so two runs can be compared by a single number. A match deals a hand, plays it out
 * turn by turn, books the points left on its sheet and repeats until the sheet says it is over.
 * Each move's position is folded into the game's hash, and each game's hash into the match's. A
 * failure is reported as text in the result and ends the run.
 */
#include "play/Game.hpp"

#include "play/CardCodes.hpp"
#include "play/Computer.hpp"
#include "play/DealNumber.hpp"
#include "play/Random.hpp"

namespace play {

namespace {
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// Packs value, suit and back into one number: value 5, suit 2, back 1 gives (5 * 8 + 2) * 2 + 1 =
// 85. Cards stay distinct while the suit is below 8 and the back is 0 or 1.
std::uint64_t identity(const CardRecord& c) { return std::uint64_t((c.valore * 8 + c.seme) * 2 + c.dorso); }
}  // namespace

// FNV-1a over the eight bytes of v, lowest first; taking them by shifts makes the result
// independent of the machine's byte order.
std::uint64_t mixHash(std::uint64_t h, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xff;
        h *= kFnvPrime;
    }
    return h;
}

// The order of cards in a hand or column counts, so sorting a hand changes the hash. Of the stock
// only the size enters, of the pile its size and top card.
std::uint64_t hashPosition(std::uint64_t h, const Position& p) {
    unsigned opened = 0, drawn = 0;
    for (int s = 0; s < 4; ++s) {
        if (p.seats[size_t(s)].opened) opened |= 1u << s;
        if (p.seats[size_t(s)].drawn) drawn |= 1u << s;
    }
    h = mixHash(h, std::uint64_t(p.current + 1));
    // Seats 0 and 2 opened with seat 2 having drawn gives 5 | (4 << 4) = 69.
    h = mixHash(h, opened | (drawn << 4));
    h = mixHash(h, p.stock.size());
    for (const SeatState& s : p.seats) {
        // The size goes in before the cards, so a card moving from the end of one hand to the
        // start of the next still alters the hash.
        h = mixHash(h, s.hand.size());
        for (const CardRecord& c : s.hand) h = mixHash(h, identity(c));
    }
    h = mixHash(h, p.pile.size());
    h = mixHash(h, p.pile.empty() ? 0 : identity(p.pile.back()));
    for (size_t k = 0; k < p.table.size(); ++k) {
        h = mixHash(h, std::uint64_t(k) << 32 | p.table[k].size());
        for (const CardRecord& c : p.table[k]) h = mixHash(h, identity(c));
    }
    return h;
}

PlayedGame playOut(Position p, bool check, const MoveObserver& onMove, const Levels& levels) {
    PlayedGame g;
    int seat = -1;
    auto observe = [&](const Move& m, const Position& now) {
        ++g.moves;
        g.hash = hashPosition(g.hash, now);
        // Only the first failure is kept; the turn still runs to its end, and the loop stops
        // before the next one.
        if (check && g.failure.empty()) {
            const std::string bad = checkPosition(now);
            if (!bad.empty()) g.failure = "after move " + std::to_string(g.moves) + " (" + toText(m) + "): " + bad;
        }
        if (onMove) onMove(seat, m, now);
    };
    for (int turn = 0; !p.over && g.failure.empty(); ++turn) {
        if (turn >= kMaxTurns) {
            g.failure = "the game has not ended within " + std::to_string(kMaxTurns) + " turns";
            break;
        }
        // Set before the turn, since observe reports this seat even after a move has passed the
        // turn on.
        seat = p.current;
        playComputerTurn(p, observe, levels[size_t(seat)]);
        if (!p.over && p.current == seat) g.failure = "the turn of seat " + std::to_string(seat) + " did not end";
    }
    g.hash = mixHash(g.hash, std::uint64_t(p.winner + 1));
    g.end = std::move(p);
    return g;
}

std::vector<int> pointsLeft(const Position& p) {
    std::vector<int> left(4, 0);
    for (int s = 0; s < 4; ++s) left[size_t(s)] = handPoints(p.seats[size_t(s)].hand);
    return left;
}

PlayedMatch playMatch(std::uint64_t matchSeed, int players, int limit, const HouseRules& rules, bool check,
                      const MoveObserver& onMove, const HandObserver& onHand, const Levels& levels) {
    PlayedMatch m;
    m.sheet.limit = limit;
    m.sheet.players = tableSize(players);
    Random r(matchSeed);
    // With three players, seed 7 gives index 7 mod 3 = 1.
    int first = seatOfIndex(int(matchSeed % std::uint64_t(m.sheet.players)), m.sheet.players);
    while (!matchOver(m.sheet)) {
        if (int(m.sheet.hands.size()) >= kMaxHands) {
            m.failure = "the match has not ended within " + std::to_string(kMaxHands) + " hands";
            break;
        }
        unsigned out = 0;
        for (int s = 0; s < 4; ++s)
            if (isOut(m.sheet, s)) out |= 1u << s;
        // One generator serves the whole match, so an extra draw from it would change every later
        // deal.
        const int number = DealNumber::fresh(r, first, m.sheet.players);
        Position start = dealHand(number, m.sheet.players, first, out, rules);
        start.matchLimit = m.sheet.limit;
        for (int s = 0; s < 4; ++s) start.carried[size_t(s)] = m.sheet.totals[size_t(s)];
        PlayedGame g = playOut(start, check, onMove, levels);
        m.deals.push_back(number);
        m.firsts.push_back(first);
        m.moves += g.moves;
        m.hash = mixHash(m.hash, g.hash);
        if (!g.failure.empty()) {
            // The failed hand is not on the sheet yet, hence the + 1, though its deal, moves and
            // hash are already counted.
            m.failure = "hand " + std::to_string(m.sheet.hands.size() + 1) + " (deal " + std::to_string(number) +
                        "): " + g.failure;
            break;
        }
        addHand(m.sheet, pointsLeft(g.end), g.end.winner, g.end.closedInHand);
        if (check) {
            MatchSheet back;
            if (!parseSheet(sheetLines(m.sheet), back) || !(back == m.sheet))
                m.failure = "hand " + std::to_string(m.sheet.hands.size()) + ": the sheet does not read back as written";
            for (int s = 0; s < 4; ++s)
                if (isOut(m.sheet, s) && m.sheet.totals[size_t(s)] <= limit)
                    m.failure = "seat " + std::to_string(s) + " is out at " + std::to_string(m.sheet.totals[size_t(s)]);
            if (!m.failure.empty()) break;
        }
        if (onHand) onHand(g.end, m.sheet);
        // Needs the sheet with this hand already added.
        first = nextFirstSeat(m.sheet, first);
    }
    for (int s = 0; s < 4; ++s) m.hash = mixHash(m.hash, std::uint64_t(m.sheet.totals[size_t(s)]));
    return m;
}

// A negative previousFirst means no game came before, and seat 0 begins.
int selfPlayDeal(std::uint64_t gameSeed, int previousFirst, int players) {
    const int next = previousFirst < 0 ? 0 : nextSeat(previousFirst, players);
    Random r(gameSeed);
    return DealNumber::fresh(r, next, players);
}

}  // namespace play
