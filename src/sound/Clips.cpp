#include <algorithm>
#include <cmath>

#include "sound/Clip.hpp"
#include "sound/Synth.hpp"

using namespace synth;

namespace {

// Every clip is levelled to the same weighted loudness so none stands out; the card sound plays on
// every glide, often several at once, so it sits well below the rest.
constexpr double kToneLevelDb = -20.0;
constexpr double kCardLevelDb = -28.0;

double smoothStep(double x) { return x <= 0 ? 0.0 : x >= 1 ? 1.0 : x * x * (3 - 2 * x); }

// Soft mallet on a metal bar: mostly fundamental, the overtones die first.
constexpr Partial kChime[] = {{1, 1.0, 0.16}, {2, 0.22, 0.09}, {3, 0.07, 0.05}, {4.2, 0.06, 0.03}};
// Wooden bar, marimba-like: the tuned fourth partial gives the knock and is gone in a few ms.
constexpr Partial kWood[] = {{1, 1.0, 0.09}, {2, 0.3, 0.05}, {4, 0.22, 0.016}};
// Mellow, nearly sine, long: for the phrase after a lost game.
constexpr Partial kMellow[] = {{1, 1.0, 0.42}, {2, 0.2, 0.22}, {3, 0.06, 0.12}};
// Brighter bell for the fanfare over the applause.
constexpr Partial kBright[] = {{1, 1.0, 0.3}, {2, 0.45, 0.18}, {3, 0.25, 0.11}, {4, 0.12, 0.07}, {5, 0.06, 0.05}};

// A card sliding on felt: noise through a wide band that drops as the card slows down.
Clip card()
{
    Signal s(samplesFor(0.20));
    Noise noise(0x5ca1a40c);
    Biquad band = Biquad::bandpass(2400, 0.7);
    Biquad soft = Biquad::lowpass(5000, 0.707);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        if (i % 32 == 0)
            sweepTo(band, Biquad::bandpass(1300 + 1100 * std::exp(-t / 0.06), 0.7));
        const double env = smoothStep(t / 0.012) * std::exp(-t / 0.055);
        s[i] = env * soft.process(band.process(noise.white()));
    }
    fadeEnds(s, 0.002, 0.04);
    return finish(s, kCardLevelDb);
}

// Rising fourth, E5 to A5: friendly, says "your move".
Clip turn()
{
    Signal s(samplesFor(0.48));
    addStrike(s, {.start = 0.004, .freq = 659.26, .gain = 0.8}, kChime);
    addStrike(s, {.start = 0.13, .freq = 880.0, .gain = 1.0}, kChime);
    addRoom(s, 0.18, 0.6);
    lowpass(s, 6000);
    fadeEnds(s, 0.003, 0.1);
    return finish(s, kToneLevelDb);
}

// Falling minor third, C4 to A3, on wood with a little pitch drop: a soft "uh-oh", never a buzzer.
Clip warning()
{
    Signal s(samplesFor(0.32));
    addStrike(s, {.start = 0.004, .freq = 261.63, .gain = 1.0, .attack = 0.003, .bend = 0.03, .bendTime = 0.015,
                  .hold = 0.11},
              kWood);
    addStrike(s, {.start = 0.12, .freq = 220.0, .gain = 1.0, .attack = 0.003, .bend = 0.03, .bendTime = 0.015},
              kWood);
    addRoom(s, 0.1, 0.4);
    lowpass(s, 3000);
    fadeEnds(s, 0.003, 0.06);
    return finish(s, kToneLevelDb);
}

// A, F, D: down the D minor chord, slow attacks, the last note held with a small vibrato.
Clip lose()
{
    Signal s(samplesFor(1.25));
    addStrike(s, {.start = 0.005, .freq = 440.0, .gain = 1.0, .attack = 0.025, .hold = 0.34}, kMellow);
    addStrike(s, {.start = 0.34, .freq = 349.23, .gain = 0.95, .attack = 0.025, .hold = 0.34}, kMellow);
    addStrike(s, {.start = 0.68, .freq = 293.66, .gain = 0.95, .attack = 0.03, .vibratoRate = 5.0,
                  .vibratoDepth = 0.006, .vibratoDelay = 0.15},
              kMellow);
    lowpass(s, 2200);
    addRoom(s, 0.22, 0.9);
    fadeEnds(s, 0.003, 0.25);
    return finish(s, kToneLevelDb);
}

// One clap: a very short noise burst coloured by the clapper's hands.
void addClap(Signal& out, Noise& noise, double start, double gain, double centre, double q)
{
    constexpr double length = 0.035;
    Biquad hands = Biquad::bandpass(centre, q);
    const std::size_t first = samplesFor(start);
    const std::size_t last = std::min(out.size(), first + samplesFor(length));
    for (std::size_t i = first; i < last; ++i) {
        const double t = double(i - first) / kRate;
        const double env = smoothStep(t / 0.0008) * std::exp(-t / 0.0065);
        const double n = noise.white();
        out[i] += gain * env * (hands.process(n) + 0.3 * n);
    }
}

// Applause from a small crowd: each clapper joins at a random moment, claps at a steady personal
// rate with a little jitter, and stops at a random moment, so the sound swells and thins out by
// itself. A bright arpeggio rings over the first half second.
Clip win()
{
    constexpr double length = 2.6;
    constexpr int clappers = 32;
    constexpr double kFanfare = 0.12;  // over the applause, not on top of it
    Signal applause(samplesFor(length));
    Noise noise(0xa991a05e);
    for (int c = 0; c < clappers; ++c) {
        const double joins = noise.uniform(0.04, 0.45);
        const double stops = noise.uniform(1.4, 2.4);
        const double period = 1.0 / noise.uniform(3.8, 5.6);
        const double centre = noise.uniform(900, 2600);
        const double q = noise.uniform(1.2, 2.4);
        const double loudness = noise.uniform(0.4, 1.0);
        for (double t = joins; t < stops; t += period * (1 + noise.uniform(-0.08, 0.08))) {
            // Claps grow keener for most of a second, then tire as the crowd winds down.
            const double keen = (0.4 + 0.6 * smoothStep(t / 0.8)) * (1 - 0.6 * smoothStep((t - 1.1) / 1.3));
            addClap(applause, noise, t, loudness * keen * noise.uniform(0.7, 1.0), centre, q);
        }
    }
    lowpass(applause, 7000);
    addRoom(applause, 0.3, 1.0);

    Signal fanfare(applause.size(), 0.0);
    constexpr double notes[] = {523.25, 659.26, 783.99, 1046.5};
    for (int k = 0; k < 4; ++k)
        addStrike(fanfare, {.start = 0.01 + 0.09 * k, .freq = notes[k], .gain = k == 3 ? 1.2 : 0.8}, kBright);
    addRoom(fanfare, 0.2, 0.8);
    lowpass(fanfare, 7000);

    Signal s(applause.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = applause[i] + kFanfare * fanfare[i];
    fadeEnds(s, 0.005, 0.3);
    return finish(s, kToneLevelDb);
}

struct Entry {
    const char* name;
    Clip (*make)();
};
// One list for both functions, so the names and the clips cannot drift apart.
constexpr Entry kClips[] = {{"card", card}, {"turn", turn}, {"warning", warning}, {"win", win}, {"lose", lose}};

}  // namespace

Clip makeClip(std::string_view name)
{
    for (const Entry& e : kClips)
        if (name == e.name)
            return e.make();
    return {};
}

std::vector<std::string> clipNames()
{
    std::vector<std::string> names;
    for (const Entry& e : kClips)
        names.emplace_back(e.name);
    return names;
}
