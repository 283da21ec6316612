#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>

#include "sound/Clip.hpp"
#include "sound/Levels.hpp"

namespace {

struct ClipCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool tonal;  // levelled together; the card sound is meant to sit below them
};

// Lengths the game was designed around: a quick swish, short cues, a few seconds of applause.
const ClipCase kClips[] = {
    {"card", 0.15, 0.25, false}, {"turn", 0.3, 0.5, true},  {"warning", 0.2, 0.4, true},
    {"win", 2.0, 3.0, true},     {"lose", 1.0, 1.4, true},
};

int peakOf(const Clip& c, std::size_t from, std::size_t to)
{
    int peak = 0;
    for (std::size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(int(c.samples[i])));
    return peak;
}

TEST(Clips, NamesAreTheGamesClips)
{
    std::vector<std::string> names = clipNames();
    std::vector<std::string> expected;
    for (const ClipCase& c : kClips)
        expected.emplace_back(c.name);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST(Clips, ShapeAndLevel)
{
    for (const ClipCase& cc : kClips) {
        SCOPED_TRACE(cc.name);
        const Clip c = makeClip(cc.name);
        ASSERT_EQ(c.sampleRate, 44100);
        ASSERT_FALSE(c.samples.empty());
        EXPECT_GE(c.seconds(), cc.minSeconds);
        EXPECT_LE(c.seconds(), cc.maxSeconds);

        const Levels lv = measureLevels(c);
        EXPECT_LT(lv.peakDb, -1.0) << "too close to clipping";
        EXPECT_GT(lv.peakDb, -30.0) << "barely audible";

        // A sample far from zero at either end clicks when the clip starts or is cut off.
        const int peak = peakOf(c, 0, c.samples.size());
        const std::size_t edge = 44;  // 1 ms
        EXPECT_LE(std::abs(int(c.samples.front())), 33);
        EXPECT_LE(std::abs(int(c.samples.back())), 33);
        EXPECT_LT(peakOf(c, 0, edge), peak / 10);
        EXPECT_LT(peakOf(c, c.samples.size() - edge, c.samples.size()), peak / 10);

        // A DC offset thumps when the mixer starts and stops the clip.
        const double mean =
            std::accumulate(c.samples.begin(), c.samples.end(), 0.0) / double(c.samples.size());
        EXPECT_LT(std::abs(mean), 0.005 * 32768);
    }
}

TEST(Clips, SameEveryTime)
{
    for (const ClipCase& cc : kClips) {
        SCOPED_TRACE(cc.name);
        EXPECT_EQ(makeClip(cc.name).samples, makeClip(cc.name).samples);
    }
}

TEST(Clips, BalancedLoudness)
{
    double loudest = -1e9, quietest = 1e9, card = 0;
    for (const ClipCase& cc : kClips) {
        const double rms = measureLevels(makeClip(cc.name)).rmsDb;
        if (!cc.tonal) {
            card = rms;
            continue;
        }
        loudest = std::max(loudest, rms);
        quietest = std::min(quietest, rms);
    }
    EXPECT_LE(loudest - quietest, 6.0);
    EXPECT_LT(card, quietest - 3.0) << "the card sound plays on every glide and must stay in the background";
}

TEST(Clips, UnknownNamesAreEmpty)
{
    for (const char* name : {"", "Card", "card ", "applause", "winn"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(makeClip(name).samples.empty());
    }
}

}  // namespace
