/*
 * Measures two computer levels, A and B, against each other by playing numbered deals or whole
 * matches, with A at each seat in play in turn and B at the others. run() shares the deal indices
 * among threads; playDeal() plays one index, through playMatch() when a match limit is set, and
 * playTimed() plays and times the single game. Results are stored by index and summed once the
 * threads have joined, so the order in which deals finish does not affect the sums. An error
 * travels up as a failure text, and an empty one means success.
 */
#include "play/Arena.hpp"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

#include "play/Computer.hpp"
#include "play/DealNumber.hpp"
#include "play/Game.hpp"
#include "play/Match.hpp"
#include "play/Random.hpp"

namespace play::arena {

int dealNumber(std::uint64_t seed, int index) {
    // Depends on seed and index alone, so threads can take the indices in any order; two indices
    // may still give the same number.
    Random r(mixHash(mixHash(kHashBasis, seed), std::uint64_t(index)));
    return r.range(1, 1000000);
}

namespace {

// The time the calling thread has run, in microseconds: a turn's time is its work, not the time other
// programs of a shared machine took the core from it.
double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// One game of the deal at the given levels, each turn timed.
struct Game {
    Position end;
    std::string failure;
};

Game playTimed(Position p, const Levels& levels, bool check, std::vector<float>& microsA,
               std::vector<float>& microsB, const std::array<bool, 4>& isA) {
    Game g;
    int moves = 0;
    auto observe = [&](const Move& m, const Position& now) {
        ++moves;
        // Only the first bad position is recorded. The observer cannot stop the turn, so the loop
        // below ends the game once the turn returns. With checking on, its cost is part of the
        // measured time.
        if (check && g.failure.empty()) {
            const std::string bad = checkPosition(now);
            if (!bad.empty()) g.failure = "after move " + std::to_string(moves) + " (" + toText(m) + "): " + bad;
        }
    };
    for (int turn = 0; !p.over && g.failure.empty(); ++turn) {
        if (turn >= kMaxTurns) {
            g.failure = "the game has not ended within " + std::to_string(kMaxTurns) + " turns";
            break;
        }
        // Read before the turn is played, because playing it moves p.current on.
        const int seat = p.current;
        const double t0 = threadMicros();
        playComputerTurn(p, observe, levels[size_t(seat)]);
        const float us = float(threadMicros() - t0);
        (isA[size_t(seat)] ? microsA : microsB).push_back(us);
        // A turn has to end the game or pass to another seat; a turn that does neither is reported
        // rather than played on.
        if (!p.over && p.current == seat) g.failure = "the turn of seat " + std::to_string(seat) + " did not end";
    }
    g.end = std::move(p);
    return g;
}

}  // namespace

namespace {

// A match: hands dealt from numbers drawn from the deal's, the seat that begins going round the seats
// still in, until one seat is left; A at each seat in play in turn.
DealResult playMatch(const Config& c, int index, std::vector<float>& microsA, std::vector<float>& microsB) {
    DealResult r;
    constexpr int kMaxHands = 200;  // a match of four to 201 lasts a few dozen hands
    // Anything but 4 is played as two players, which also keeps the divisor players - 1 at 1 or 3.
    const int players = c.players == 4 ? 4 : 2;
    for (int seatA = 0; seatA < 4; ++seatA) {
        if (!inPlay(seatA, players)) continue;
        Levels levels = allAt(c.b);
        std::array<bool, 4> isA{};
        levels[size_t(seatA)] = c.a;
        isA[size_t(seatA)] = true;
        MatchSheet sheet;
        sheet.limit = c.match;
        sheet.players = players;
        // The opening seat comes from the match index, so it is the same in every seating: number
        // 10 with four players gives index 2.
        int first = seatOfIndex(dealNumber(c.seed, index) % players, players);
        for (int h = 0; !matchOver(sheet); ++h) {
            if (h >= kMaxHands) {
                r.failure = "match " + std::to_string(index) + " has not ended within " + std::to_string(kMaxHands) + " hands";
                return r;
            }
            // One bit for each seat that is out: seats 1 and 3 give binary 1010, which is 10.
            unsigned out = 0;
            for (int s = 0; s < 4; ++s)
                if (isOut(sheet, s)) out |= 1u << s;
            // The changed seed keeps hand numbers apart from the series used for deals. As h stays
            // below kMaxHands, no two hands of different matches share an index: match 3, hand 5
            // is 605.
            const int number = dealNumber(c.seed ^ 0x6d61746368ull, index * kMaxHands + h);
            Position start = dealHand(number, players, first, out, HouseRules{});
            start.matchLimit = sheet.limit;
            for (int s = 0; s < 4; ++s) start.carried[size_t(s)] = sheet.totals[size_t(s)];
            Game g = playTimed(std::move(start), levels, c.check, microsA, microsB, isA);
            if (!g.failure.empty()) {
                r.failure = "match " + std::to_string(index) + ", hand " + std::to_string(h) + ": " + g.failure;
                return r;
            }
            // The sheet must have this hand before nextFirstSeat() and matchOver() read it.
            addHand(sheet, pointsLeft(g.end), g.end.winner, false);
            ++r.hands;
            if (g.end.winner < 0) ++r.noWinner;
            first = nextFirstSeat(sheet, first);
            if (first < 0) break;
        }
        // Here a game is a whole match, while hands and noWinner count the single hands in it.
        ++r.games;
        if (matchWinner(sheet) == seatA) ++r.winsA;
        r.pointsA += sheet.totals[size_t(seatA)];
        int sumB = 0;
        for (int s = 0; s < 4; ++s)
            if (s != seatA && inPlay(s, players)) sumB += sheet.totals[size_t(s)];
        // Average of the B seats in whole points: totals of 100, 150 and 201 give 451 / 3 = 150.
        r.pointsB += sumB / (players - 1);
    }
    return r;
}

}  // namespace

DealResult playDeal(const Config& c, int index, std::vector<float>& microsA, std::vector<float>& microsB) {
    if (c.match > 0) return playMatch(c, index, microsA, microsB);
    DealResult r;
    const int number = dealNumber(c.seed, index);
    const int players = c.players == 4 ? 4 : 2;
    std::vector<int> seatsOfA;
    for (int s = 0; s < 4; ++s)
        if (inPlay(s, players)) seatsOfA.push_back(s);
    for (int seatA : seatsOfA) {
        Levels levels = allAt(c.b);
        std::array<bool, 4> isA{};
        levels[size_t(seatA)] = c.a;
        isA[size_t(seatA)] = true;
        // Dealt afresh from the same number for each seating, so A meets the same cards from every
        // seat and the luck of the deal weighs less.
        Game g = playTimed(deal(number, players), levels, c.check, microsA, microsB, isA);
        if (!g.failure.empty()) {
            r.failure = "deal " + std::to_string(number) + " (index " + std::to_string(index) + "), A at seat " +
                        std::to_string(seatA) + ": " + g.failure;
            return r;
        }
        ++r.games;
        if (g.end.winner == seatA) ++r.winsA;
        // A game without a winner still counts in games, so it lowers A's share of wins.
        if (g.end.winner < 0) ++r.noWinner;
        r.pointsA += handPoints(g.end.seats[size_t(seatA)].hand);
        int sumB = 0, seatsB = 0;
        for (int s : seatsOfA)
            if (s != seatA) sumB += handPoints(g.end.seats[size_t(s)].hand), ++seatsB;
        r.pointsB += seatsB ? sumB / seatsB : 0;
    }
    return r;
}

Interval bootstrapRatio(const std::vector<double>& sums, const std::vector<double>& counts, int resamples,
                        std::uint64_t seed) {
    Interval out;
    double s = 0, n = 0;
    for (size_t i = 0; i < sums.size(); ++i) s += sums[i], n += counts[i];
    // All three are set at once, so the early return below leaves an interval of no width around
    // the mean.
    out.mean = out.low = out.high = n > 0 ? s / n : 0;
    if (sums.empty() || resamples <= 0) return out;
    Random r(seed);
    std::vector<double> means;
    means.reserve(size_t(resamples));
    const int k = int(sums.size());
    for (int b = 0; b < resamples; ++b) {
        double bs = 0, bn = 0;
        for (int i = 0; i < k; ++i) {
            // Draws whole deals, with replacement, since the games of one deal share their cards
            // and are not independent. Sum and count must come from the same j to stay a pair.
            const int j = r.range(0, k);
            bs += sums[size_t(j)];
            bn += counts[size_t(j)];
        }
        means.push_back(bn > 0 ? bs / bn : 0);
    }
    std::sort(means.begin(), means.end());
    // The ranks are rounded outwards: 1000 resamples give 0.025 * 999 = 24.975, so index 24, and
    // 974.025, so index 975.
    out.low = means[size_t(std::floor(0.025 * (resamples - 1)))];
    out.high = means[size_t(std::ceil(0.975 * (resamples - 1)))];
    return out;
}

Timing timing(std::vector<float> micros) {
    Timing t;
    t.turns = micros.size();
    if (micros.empty()) return t;
    std::sort(micros.begin(), micros.end());
    // Takes the value at rank q * size and converts microseconds to milliseconds: of 200 turns the
    // median is index 100 and p99 index 198. The cap keeps the index inside the list.
    auto at = [&](double q) { return double(micros[std::min(micros.size() - 1, size_t(q * double(micros.size())))]) / 1000; };
    t.medianMs = at(0.5);
    t.p99Ms = at(0.99);
    t.maxMs = double(micros.back()) / 1000;
    return t;
}

Report run(const Config& c, const std::function<void(int, int)>& progress) {
    const int deals = std::max(0, c.deals);
    std::vector<DealResult> results(static_cast<size_t>(deals));
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one.
    int threads = c.threads > 0 ? c.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::max(1, std::min(threads, std::max(1, deals)));
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    // Guards done, allA, allB and the calls to progress. The results need no lock, as each index
    // is written by one thread.
    std::mutex lock;
    int done = 0;
    std::vector<float> allA, allB;
    auto work = [&] {
        std::vector<float> a, b;
        // fetch_add gives each index to one thread. After a failure no new deal is taken, but
        // those under way are finished.
        for (int i; !failed && (i = next.fetch_add(1)) < deals;) {
            results[size_t(i)] = playDeal(c, i, a, b);
            if (!results[size_t(i)].failure.empty()) failed = true;
            std::lock_guard<std::mutex> g(lock);
            ++done;
            // Called with the lock held, from whichever thread finished the deal, so a slow
            // callback holds up the others.
            if (progress) progress(done, deals);
        }
        std::lock_guard<std::mutex> g(lock);
        allA.insert(allA.end(), a.begin(), a.end());
        allB.insert(allB.end(), b.begin(), b.end());
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does a share of the work itself.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    Report r;
    std::vector<double> wins, games, ptsA, ptsB;
    for (int i = 0; i < deals; ++i) {
        const DealResult& d = results[size_t(i)];
        // Reports the failure with the lowest index, which need not be the one that happened
        // first.
        if (!d.failure.empty() && r.failure.empty()) r.failure = d.failure;
        // Deals never started, or failed in their first seating, have no games and stay out of the
        // bootstrap.
        if (d.games == 0) continue;
        ++r.deals;
        r.games += d.games;
        r.winsA += d.winsA;
        r.noWinner += d.noWinner;
        r.hands += d.hands;
        wins.push_back(d.winsA);
        games.push_back(d.games);
        ptsA.push_back(d.pointsA);
        ptsB.push_back(d.pointsB);
    }
    // Each interval has its own seed derived from the run's, so the same results give the same
    // intervals again.
    r.winShareA = bootstrapRatio(wins, games, c.bootstrap, c.seed ^ 0x5eed);
    r.pointsLeftA = bootstrapRatio(ptsA, games, c.bootstrap, c.seed ^ 0xa11);
    r.pointsLeftB = bootstrapRatio(ptsB, games, c.bootstrap, c.seed ^ 0xb11);
    r.timeA = timing(std::move(allA));
    r.timeB = timing(std::move(allB));
    return r;
}

std::string reportText(const Config& c, const Report& r) {
    char line[512];
    std::string out;
    const char* a = levelName(c.a);
    const char* b = levelName(c.b);
    if (c.match > 0)
        std::snprintf(line, sizeof line, "arena %s vs %s, %d players, %d matches to %d x %d seatings = %d matches, %d hands, seed %llu\n",
                      a, b, c.players, r.deals, c.match, c.players, r.games, r.hands, static_cast<unsigned long long>(c.seed));
    else
        std::snprintf(line, sizeof line, "arena %s vs %s, %d players, %d deals x %d seatings = %d games, seed %llu\n", a,
                      b, c.players, r.deals, c.players, r.games, static_cast<unsigned long long>(c.seed));
    // The buffer is reused for each line, so it has to be appended before the next snprintf.
    out += line;
    std::snprintf(line, sizeof line, "win share of %s: %.1f%% (95%% interval %.1f%% .. %.1f%%), %d wins, %d hands with no winner\n",
                  a, 100 * r.winShareA.mean, 100 * r.winShareA.low, 100 * r.winShareA.high, r.winsA, r.noWinner);
    out += line;
    std::snprintf(line, sizeof line, "%s, mean a game: %s %.1f (%.1f .. %.1f), %s %.1f (%.1f .. %.1f)\n",
                  c.match > 0 ? "points at the end of the match" : "points left", a,
                  r.pointsLeftA.mean, r.pointsLeftA.low, r.pointsLeftA.high, b, r.pointsLeftB.mean, r.pointsLeftB.low,
                  r.pointsLeftB.high);
    out += line;
    for (const auto& [name, t] : {std::pair{a, r.timeA}, std::pair{b, r.timeB}}) {
        std::snprintf(line, sizeof line, "turn time of %s: median %.3f ms, p99 %.3f ms, max %.3f ms over %zu turns\n", name,
                      t.medianMs, t.p99Ms, t.maxMs, t.turns);
        out += line;
    }
    if (!r.failure.empty()) out += "failure: " + r.failure + "\n";
    return out;
}

}  // namespace play::arena
