/*
 * Checks the WAV encoder byte for byte, the file writer against that encoder, and the level meter
 * against signals whose peak and RMS can be worked out by hand. The file test compares only with
 * encodeWav, so the header layout itself rests on the literal bytes of the first test. Each test
 * builds its own clips and shares no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "platform_services/TempDir.hpp"
#include "sound/Levels.hpp"
#include "sound/Wav.hpp"

namespace {

TEST(Wav, CanonicalHeaderAndLittleEndianSamples)
{
    Clip c;
    c.sampleRate = 44100;
    // -2 must come out as FE FF in two's complement, and 0x1234 has unequal bytes, so a swapped
    // order would show.
    c.samples = {1, -2, 0x1234};
    // RIFF size 36 + 6 data bytes; byte rate 88200 = 0x015888.
    const std::vector<uint8_t> expected = {
        'R', 'I', 'F', 'F', 42, 0, 0, 0, 'W', 'A', 'V', 'E',                      //
        'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,                              //
        0x44, 0xAC, 0, 0, 0x88, 0x58, 0x01, 0, 2, 0, 16, 0,                       //
        'd', 'a', 't', 'a', 6, 0, 0, 0, 0x01, 0x00, 0xFE, 0xFF, 0x34, 0x12,       //
    };
    EXPECT_EQ(encodeWav(c), expected);
}

TEST(Wav, FileHoldsTheEncoding)
{
    Clip c;
    c.samples.assign(1000, 0);
    // The ramp passes the 16-bit range: 885 * 37 = 32745 fits, while 886 * 37 = 32782 wraps to
    // -32754, so both signs reach the file.
    for (std::size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = int16_t(i * 37);
    // a folder of its own: another run of the tests may be writing at the same time
    const TempDir dir;
    const std::string file = dir / "clip.wav";
    ASSERT_TRUE(writeWav(c, file));
    // Binary mode and a stream buffer iterator keep every byte, with no newline translation or
    // skipped whitespace.
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, encodeWav(c));
}

TEST(Wav, UnwritablePathFails)
{
    EXPECT_FALSE(writeWav(Clip{}, "/nonexistent-folder/x.wav"));
}

TEST(Levels, KnownSignals)
{
    struct Row {
        const char* what;
        std::vector<int16_t> samples;
        double peakDb, rmsDb;
    };
    // 441 Hz at 44100 samples a second gives 100 samples a cycle, so sample 25 lands on the crest
    // and whole cycles give the exact RMS.
    std::vector<int16_t> sine(44100);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = int16_t(std::lround(32767 * std::sin(2 * std::numbers::pi * 441 * double(i) / 44100)));
    const double half = 20 * std::log10(0.5);
    const Row rows[] = {
        {"full-scale square", {-32768, 32767, -32768, 32767}, 0.0, 0.0},
        {"half-scale square", {16384, -16384, 16384, -16384}, half, half},
        {"full-scale sine", sine, 0.0, -10 * std::log10(2.0)},
        {"one pulse in four", {16384, 0, 0, 0}, half, half - 10 * std::log10(4.0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Clip c;
        c.samples = r.samples;
        const Levels lv = measureLevels(c);
        EXPECT_NEAR(lv.peakDb, r.peakDb, 0.01);
        EXPECT_NEAR(lv.rmsDb, r.rmsDb, 0.01);
    }
    // With no samples the RMS must be infinite, not NaN.
    EXPECT_TRUE(std::isinf(measureLevels(Clip{}).rmsDb));
}

}  // namespace
