#include "play/Game.hpp"

#include "play/CardCodes.hpp"
#include "play/Computer.hpp"
#include "play/DealNumber.hpp"
#include "play/Random.hpp"

namespace play {

namespace {
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
std::uint64_t identity(const CardRecord& c) { return std::uint64_t((c.valore * 8 + c.seme) * 2 + c.dorso); }
}  // namespace

std::uint64_t mixHash(std::uint64_t h, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xff;
        h *= kFnvPrime;
    }
    return h;
}

std::uint64_t hashPosition(std::uint64_t h, const Position& p) {
    unsigned opened = 0, drawn = 0;
    for (int s = 0; s < 4; ++s) {
        if (p.seats[size_t(s)].opened) opened |= 1u << s;
        if (p.seats[size_t(s)].drawn) drawn |= 1u << s;
    }
    h = mixHash(h, std::uint64_t(p.current + 1));
    h = mixHash(h, opened | (drawn << 4));
    h = mixHash(h, p.stock.size());
    for (const SeatState& s : p.seats) {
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
        seat = p.current;
        playComputerTurn(p, observe, levels[size_t(seat)]);
        if (!p.over && p.current == seat) g.failure = "the turn of seat " + std::to_string(seat) + " did not end";
    }
    g.hash = mixHash(g.hash, std::uint64_t(p.winner + 1));
    g.end = std::move(p);
    return g;
}

int selfPlayDeal(std::uint64_t gameSeed, int previousFirst, int players) {
    int next = previousFirst + 1;
    next = players == 4 ? (next > 3 ? 0 : next) : (next == 1 ? 2 : 0);
    Random r(gameSeed);
    return DealNumber::fresh(r, next, players);
}

}  // namespace play
