// The meld searches, fast against the step-by-step reference, over seeded deals and hard hands.
// Each benchmark runs every hand of its set, opened and not opened, and reports over the calls:
// median_us and worst_us (each hand timed as the best of its repeats, so that a stray interrupt
// does not count as the hand's cost), worst_call_us (the slowest single call seen), calls, and for
// the reference the hands it finished within its step budget. The fast rows on the hard set are
// also given over just the hands the reference finished (…/AsRef), so the two compare like for like.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>
#include <vector>

#include "BenchHands.hpp"
#include "rules/DiscardChoice.hpp"
#include "rules/Scala40.hpp"
#include "support/hands/Hands.hpp"
#include "support/reference/Scala40.hpp"

namespace {

constexpr std::uint64_t kSeed = 1234;
constexpr int kRandomHands = 2000;
constexpr std::uint64_t kRefSteps = 3'000'000;  // the reference gives up beyond this

enum class Engine { Fast, Ref };
enum class Search { Split, Auto };

const std::vector<benchhands::BenchHand>& randomSet() {
    static const std::vector<benchhands::BenchHand> hands = benchhands::seededHands(kSeed, kRandomHands);
    return hands;
}
// the bench's own hard hands and those kept with the test hands
const std::vector<benchhands::BenchHand>& hardSet() {
    static const std::vector<benchhands::BenchHand> hands = [] {
        std::vector<benchhands::BenchHand> all = benchhands::hardHands();
        std::vector<hands::Hand> more;
        std::string error;
        if (hands::loadHands(hands::hardHandsPath(), more, error)) {
            for (const hands::Hand& h : more) all.push_back(benchhands::BenchHand{h.label, h.cards});
        }
        return all;
    }();
    return hands;
}

// The thread's own CPU time, read around the wall clock: a call that the system puts aside for
// another process (the machine is shared) is charged its CPU time, not the wait; otherwise the wall
// clock, which costs less to read.
double threadMicros() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

struct Call {
    double micros;
    bool finished;
};

Call runOnce(Engine engine, Search search, const std::vector<CardId>& ids, bool isApertura) {
    std::deque<CardRecord> store;
    CardList cs;
    for (const CardId& id : ids) {
        store.emplace_back(id.valore, id.seme, id.dorso);
        cs.push_back(&store.back());
    }
    CardList ko;
    const double cpu0 = threadMicros();
    const auto t0 = std::chrono::steady_clock::now();
    CombList r;
    if (engine == Engine::Fast) {
        r = search == Search::Split ? Scala40::findCombinaziona(cs, isApertura)
                                    : Scala40::findCombinazionaAuto(cs, ko, isApertura);
    } else {
        r = search == Search::Split ? ref::Scala40::findCombinaziona(cs, isApertura)
                                    : ref::Scala40::findCombinazionaAuto(cs, ko, isApertura);
    }
    const double wall = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const double us = std::min(wall, threadMicros() - cpu0);
    benchmark::DoNotOptimize(r);
    return Call{us, engine == Engine::Fast || !ref::Scala40::gaveUp()};
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Hands the reference finishes, found once per search.
const std::vector<bool>& refFinishes(Search search) {
    static std::vector<bool> cache[2];
    std::vector<bool>& done = cache[static_cast<int>(search)];
    if (done.empty()) {
        ref::Scala40::setStepLimit(kRefSteps);
        for (const benchhands::BenchHand& h : hardSet()) {
            bool all = true;
            for (bool isApertura : {false, true}) all = runOnce(Engine::Ref, search, h.cards, isApertura).finished && all;
            done.push_back(all);
        }
    }
    return done;
}

void searchBench(benchmark::State& state, Engine engine, Search search, bool hard, bool onlyRefFinished) {
    const std::vector<benchhands::BenchHand>& hands = hard ? hardSet() : randomSet();
    ref::Scala40::setStepLimit(hard ? kRefSteps : 0);
    const int repeats = engine == Engine::Fast ? 5 : 1;
    std::vector<double> perCall;
    double worstCall = 0;
    int finished = 0;
    int calls = 0;
    for (auto _ : state) {
        perCall.clear();
        worstCall = 0;
        finished = calls = 0;
        for (std::size_t i = 0; i < hands.size(); ++i) {
            if (onlyRefFinished && !refFinishes(search)[i]) continue;
            for (bool isApertura : {false, true}) {
                double best = 1e300;
                bool ok = true;
                for (int r = 0; r < repeats; ++r) {
                    const Call c = runOnce(engine, search, hands[i].cards, isApertura);
                    best = std::min(best, c.micros);
                    worstCall = std::max(worstCall, c.micros);
                    ok = ok && c.finished;
                }
                ++calls;
                if (!ok) continue;
                ++finished;
                perCall.push_back(best);
            }
        }
    }
    state.counters["calls"] = calls;
    state.counters["finished"] = finished;
    state.counters["median_us"] = median(perCall);
    state.counters["worst_us"] = perCall.empty() ? 0 : *std::max_element(perCall.begin(), perCall.end());
    state.counters["worst_call_us"] = worstCall;
}

void chkBench(benchmark::State& state) {
    std::deque<CardRecord> store;
    auto make = [&store](const char* text) {
        CardList cs;
        std::string t;
        for (const char* p = text;; ++p) {
            if (*p == ' ' || *p == 0) {
                if (auto id = parseCardToken(t)) {
                    store.emplace_back(id->valore, id->seme, id->dorso);
                    cs.push_back(&store.back());
                }
                t.clear();
                if (*p == 0) break;
            } else {
                t += *p;
            }
        }
        return cs;
    };
    const std::vector<CardList> melds = {make("7a 7b X"), make("Aa 10a Ja Qa Ka"), make("3a 5a X"),
                                         make("Aa 2a 3a 4a 5a 6a 7a 8a 9a 10a Ja Qa Ka X"), make("5a 6b 7a")};
    for (auto _ : state) {
        for (const CardList& m : melds) benchmark::DoNotOptimize(Scala40::chkCombinaziona(m));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(melds.size()));
}

void discardBench(benchmark::State& state) {
    const std::vector<benchhands::BenchHand>& hands = randomSet();
    std::deque<CardRecord> store;
    std::vector<CardList> lists;
    for (const benchhands::BenchHand& h : hands) {
        CardList cs;
        for (const CardId& id : h.cards) {
            store.emplace_back(id.valore, id.seme, id.dorso);
            cs.push_back(&store.back());
        }
        lists.push_back(cs);
    }
    std::size_t i = 0;
    std::vector<int> scores;
    for (auto _ : state) {
        const CardList& cs = lists[i++ % lists.size()];
        benchmark::DoNotOptimize(findDiscardIndex(cs, CardList(cs.end() - 2, cs.end()), &scores));
    }
}

void registerAll() {
    for (bool hard : {false, true}) {
        for (Search search : {Search::Split, Search::Auto}) {
            const std::string base = std::string(search == Search::Split ? "findCombinaziona" : "findCombinazionaAuto") +
                                     (hard ? "/hard" : "/random");
            benchmark::RegisterBenchmark((base + "/fast").c_str(), searchBench, Engine::Fast, search, hard, false)
                ->Iterations(1)->Unit(benchmark::kMillisecond);
            if (hard) {
                benchmark::RegisterBenchmark((base + "/fast/AsRef").c_str(), searchBench, Engine::Fast, search, hard, true)
                    ->Iterations(1)->Unit(benchmark::kMillisecond);
            }
            benchmark::RegisterBenchmark((base + "/ref").c_str(), searchBench, Engine::Ref, search, hard, hard)
                ->Iterations(1)->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("chkCombinaziona", chkBench);
    benchmark::RegisterBenchmark("findDiscardIndex", discardBench);
}

}  // namespace

int main(int argc, char** argv) {
    // The first search of a process pays for touching its code and tables (about 0.3 ms); the rows
    // measure the searches, so one call is made before them.
    runOnce(Engine::Fast, Search::Auto, randomSet().front().cards, false);
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
