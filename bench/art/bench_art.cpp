// Time to make each picture sheet at the window sizes the game meets most (720 and 1080 pixels of
// height), and all of them together as the first frame needs them.

#include "art/CardDecks.hpp"
#include "art/Picture.hpp"
#include "art/SvgDeck.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

float scaleFor(const std::string& path, float ppu) { return sheetUsesCanvasUnits(path) ? ppu / 60.0f : ppu; }

void BM_Sheet(benchmark::State& state, std::string path) {
    const float ppu = float(state.range(0));
    size_t pixels = 0;
    for (auto _ : state) {
        auto sheet = makeSheet(path, scaleFor(path, ppu));
        pixels = 0;
        for (const Picture& p : sheet) pixels += p.argb.size();
        benchmark::DoNotOptimize(sheet.data());
    }
    state.counters["pixels"] = double(pixels);
}

void BM_AllSheets(benchmark::State& state) {
    const float ppu = float(state.range(0));
    for (auto _ : state) {
        for (const std::string& path : sheetPaths()) {
            auto sheet = makeSheet(path, scaleFor(path, ppu));
            benchmark::DoNotOptimize(sheet.data());
        }
    }
}

// A system deck (where installed): reading its file, and one card drawn through librsvg at a hand's
// size. The counter says how many bytes of SVG the read deck holds.
void BM_DeckRead(benchmark::State& state, std::string svgPath) {
    for (auto _ : state) {
        art::SvgDeck d;
        std::string why;
        if (!d.open(svgPath, {}, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.counters["svg_bytes"] = double(d.bytes());
    }
}

void BM_DeckCard(benchmark::State& state, std::string svgPath) {
    art::SvgDeck d;
    std::string why;
    if (!d.open(svgPath, {}, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const float ppu = float(state.range(0));
    int i = 0;
    for (auto _ : state) {
        const Picture p = d.card(i % 13 + 1, i / 13 % 4, false, ppu);
        benchmark::DoNotOptimize(p.argb.data());
        ++i;
    }
}

const bool registered = [] {
    art::CardDecks decks({art::CardDecks::kSystemFolder});
    for (const art::DeckInfo& info : decks.list()) {
        benchmark::RegisterBenchmark(("deck_read/" + info.id).c_str(), BM_DeckRead, info.svgPath)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("deck_card/" + info.id).c_str(), BM_DeckCard, info.svgPath)
            ->Arg(60)
            ->Arg(90)
            ->Unit(benchmark::kMillisecond);
    }
    for (const std::string& path : sheetPaths())
        benchmark::RegisterBenchmark(("sheet/" + path).c_str(), BM_Sheet, path)
            ->Arg(60)
            ->Arg(90)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("all_sheets", BM_AllSheets)->Arg(60)->Arg(90)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
