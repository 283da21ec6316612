#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sound/Clip.hpp"

// Small building blocks for the clips: a mono signal of doubles at 44100 Hz, struck tones made of
// decaying partials, filtered noise, a light room and the step that turns a signal into a Clip.
// Times are in seconds, levels are linear unless a name says dB.
namespace synth {

constexpr int kRate = 44100;
using Signal = std::vector<double>;

inline std::size_t samplesFor(double seconds) { return seconds > 0 ? std::size_t(seconds * kRate + 0.5) : 0; }

// Our own generator rather than std distributions: their output differs between standard
// libraries, and a clip must sound the same on every build.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform(double lo, double hi);   // [lo, hi)
    double white() { return uniform(-1.0, 1.0); }

private:
    uint64_t state_;
};

// One partial of a struck tone: frequency as a multiple of the note, amplitude, decay time constant.
struct Partial {
    double ratio;
    double amp;
    double decay;
};

// A struck note: partials decaying exponentially after a raised-cosine attack. bend makes the pitch
// start that much higher (0.04 = 4 %) and settle with time constant bendTime, as a soft mallet does;
// vibrato (depth as a fraction of the pitch) fades in after vibratoDelay. A note with a hold time is
// damped after it, as a player stops a bar before striking the next; 0 lets it ring.
struct Strike {
    double start = 0;
    double freq = 440;
    double gain = 1;
    double attack = 0.004;
    double bend = 0;
    double bendTime = 0.02;
    double vibratoRate = 0;
    double vibratoDepth = 0;
    double vibratoDelay = 0;
    double hold = 0;
};
void addStrike(Signal& out, const Strike& note, std::span<const Partial> partials);

// RBJ biquad; coefficients may be changed between samples for sweeps.
class Biquad {
public:
    static Biquad lowpass(double freq, double q);
    static Biquad bandpass(double freq, double q);  // 0 dB at the centre
    static Biquad highpass(double freq, double q);
    static Biquad highShelf(double freq, double q, double gainDb);
    double process(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
    friend void sweepTo(Biquad&, const Biquad&);
};
// Takes the other filter's coefficients and keeps this one's state, so a sweep does not click.
void sweepTo(Biquad& f, const Biquad& coefficients);

void lowpass(Signal& s, double freq);
void highpass(Signal& s, double freq);

// A small damped room: parallel feedback combs and two allpasses, wet part added to the signal.
// roomTime is the time the tail takes to fall by 60 dB.
void addRoom(Signal& s, double wet, double roomTime);

// Raised-cosine fades at both ends, so the first and last samples are zero.
void fadeEnds(Signal& s, double fadeIn, double fadeOut);

// RMS in dB after the loudness-meter weighting (ITU BS.1770 K-weighting: a rise of 4 dB above
// about 1.7 kHz, where the ear is keenest), so bright noise and mellow tones can be matched.
double weightedRmsDb(const Signal& s);

// Scales to the given weighted RMS but never lets the peak pass maxPeakDb, then rounds to 16 bits.
Clip finish(const Signal& s, double weightedDb, double maxPeakDb = -1.5);

}  // namespace synth
