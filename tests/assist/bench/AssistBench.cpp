// What the opening assistant costs per tap, and the hint per press, in the worst case: every hand
// of the hard hands and of 2000 seeded deals judged whole (the largest selection a tap can make),
// with its lay-offs tried against a crowded table of twelve melds. Counters: the worst single
// judgement and the mean, in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>

#include "card/Card.hpp"
#include "support/hands/Hands.hpp"
#include "ui/Assistant.hpp"
#include "ui/Hint.hpp"

namespace {

std::vector<hands::Hand> benchHands() {
    std::vector<hands::Hand> out;
    std::string error;
    hands::loadHands(hands::hardHandsPath(), out, error);
    hands::HandGenerator gen(40);
    for (int i = 0; i < 2000; ++i) out.push_back(gen.next());
    // a tap selects among at most the 14 cards of a hand
    std::erase_if(out, [](const hands::Hand& h) { return h.cards.size() > 14; });
    return out;
}

// twelve melds: runs of each suit and sets, as a long game leaves them
std::map<int, std::vector<Card*>> crowdedTable(std::deque<Card>& pool) {
    const char* melds[][5] = {{"3a", "4a", "5a", "6a", nullptr},          {"9b", "10b", "Jb", "Qb", "Kb"},
                              {"2c", "3c", "4c", nullptr, nullptr},       {"10d", "Jd", "X", "Kd", nullptr},
                              {"7a", "7b", "7c", nullptr, nullptr},       {"Qa", "Qc", "Qd", "X6", nullptr},
                              {"5b.1", "6b.1", "7b.1", nullptr, nullptr}, {"Ac", "Ad", "Ab", nullptr, nullptr},
                              {"8c", "9c", "10c", "Jc", nullptr},         {"4d", "5d", "6d", nullptr, nullptr},
                              {"Ka.1", "Kc.1", "Kd.1", nullptr, nullptr}, {"2b", "3b", "4b", nullptr, nullptr}};
    std::map<int, std::vector<Card*>> cols;
    int k = 0;
    for (auto& meld : melds) {
        for (const char* t : meld) {
            if (!t) break;
            const auto id = parseCardToken(t);
            Card& c = pool.emplace_back();
            c.valore = id->valore, c.seme = id->seme, c.dorso = id->dorso;
            cols[k].push_back(&c);
        }
        ++k;
    }
    return cols;
}

template <class F>
void worstOf(benchmark::State& state, F judge) {
    const std::vector<hands::Hand> all = benchHands();
    double worst = 0, total = 0;
    long n = 0;
    for (auto _ : state) {
        for (const hands::Hand& h : all) {
            hands::CardPool pool;
            const CardList list = pool.make(h.cards);
            const std::vector<const CardRecord*> cs(list.begin(), list.end());
            const auto t0 = std::chrono::steady_clock::now();
            judge(cs, h.opened);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, us);
            total += us;
            ++n;
        }
    }
    state.counters["worst_us"] = worst;
    state.counters["mean_us"] = n ? total / double(n) : 0;
    state.counters["hands"] = double(all.size());
}

void BM_AssistantPerTap(benchmark::State& state) {
    std::deque<Card> pool;
    const auto table = crowdedTable(pool);
    worstOf(state, [&](const std::vector<const CardRecord*>& cs, bool opened) {
        benchmark::DoNotOptimize(assist::judgeSelection(cs, opened));
        benchmark::DoNotOptimize(assist::layOffColumns(cs, table));
    });
}
BENCHMARK(BM_AssistantPerTap)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HintPerPress(benchmark::State& state) {
    worstOf(state, [](const std::vector<const CardRecord*>& cs, bool opened) {
        benchmark::DoNotOptimize(hint::findHint(cs, opened));
    });
}
BENCHMARK(BM_HintPerPress)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
