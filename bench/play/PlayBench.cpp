// The game in play's speed: whole games played out by the computer at every seat on positions alone
// (what a stronger computer will play many of per decision), a computer turn, and one move.

#include <benchmark/benchmark.h>

#include "play/Computer.hpp"
#include "play/Game.hpp"

namespace {

void wholeGames(benchmark::State& state) {
    const int players = int(state.range(0));
    int deal = 1;
    for (auto _ : state) {
        const play::PlayedGame g = play::playOut(play::deal(deal, players), false);
        benchmark::DoNotOptimize(g.hash);
        deal = (deal + 7919) % 999999 + 1;  // a fresh deal each game
    }
}
BENCHMARK(wholeGames)->Arg(4)->Arg(2)->Unit(benchmark::kMicrosecond);

// a turn from the middle of a game of four, played again and again from the same position
void oneComputerTurn(benchmark::State& state) {
    play::Position mid = play::deal(48213, 4);
    int n = 0;
    play::playOut(mid, false, [&](int, const play::Move&, const play::Position& p) {
        if (++n == 40) mid = p;
    });
    for (auto _ : state) {
        play::Position p = mid;
        play::playComputerTurn(p, [](const play::Move&, const play::Position&) {});
        benchmark::DoNotOptimize(p.current);
    }
}
BENCHMARK(oneComputerTurn)->Unit(benchmark::kMicrosecond);

void drawAndThrow(benchmark::State& state) {
    const play::Position start = play::deal(48213, 4);
    for (auto _ : state) {
        play::Position p = start;
        play::apply(p, play::Move{play::MoveKind::Draw, -1, {}});
        play::apply(p, play::Move{play::MoveKind::Throw, -1, {play::codeOf(p.seats[size_t(start.current)].hand.front())}});
        benchmark::DoNotOptimize(p.current);
    }
}
BENCHMARK(drawAndThrow);

}  // namespace

BENCHMARK_MAIN();
