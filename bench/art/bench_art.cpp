// Time to make each picture sheet at the window sizes the game meets most (720 and 1080 pixels of
// height), and all of them together as the first frame needs them.

#include "art/Picture.hpp"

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

const bool registered = [] {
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
