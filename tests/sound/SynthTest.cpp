#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sound/Synth.hpp"

namespace {

synth::Signal sine(double freq)
{
    synth::Signal s(synth::kRate);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::sin(2 * std::numbers::pi * freq * double(i) / synth::kRate);
    return s;
}

// Points of the loudness-meter weighting curve: flat in the low mids, about +4 dB in the treble,
// falling off in the deep bass. A unit sine reads -3 dB unweighted.
TEST(Synth, WeightingFollowsTheMeterCurve)
{
    struct Row {
        double freq, gainDb, tolerance;
    };
    const Row rows[] = {{20, -14, 3}, {300, 0, 0.5}, {500, 0, 0.5}, {8000, 4, 0.5}, {12000, 4, 0.3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.freq);
        EXPECT_NEAR(synth::weightedRmsDb(sine(r.freq)), r.gainDb - 10 * std::log10(2.0), r.tolerance);
    }
}

TEST(Synth, FinishLevelsAndKeepsHeadroom)
{
    struct Row {
        double amplitude, targetDb;
    };
    // Quiet input brought up; loud input whose target would clip held at the peak limit instead.
    for (const Row& r : {Row{0.01, -20}, Row{0.5, -20}, Row{0.5, 0}}) {
        const Clip c = synth::finish(sine(500), r.targetDb, -1.5);
        int peak = 0;
        for (int16_t s : c.samples)
            peak = std::max(peak, std::abs(int(s)));
        const double wantedPeakDb = std::min(r.targetDb + 10 * std::log10(2.0), -1.5);  // at 500 Hz weighting is flat
        EXPECT_NEAR(20 * std::log10(peak / 32768.0), wantedPeakDb, 0.2);
    }
    EXPECT_TRUE(synth::finish({}, -20).samples.empty());
}

}  // namespace
