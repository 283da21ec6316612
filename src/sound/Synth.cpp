/*
 * Builds a sound in a buffer of doubles, shapes it and turns it into 16-bit samples. Strikes add
 * to what the buffer already holds, so notes overlap freely, and they never lengthen it. The
 * filters, the room and the fades rewrite the whole buffer in place, so their order matters. The
 * conversion measures loudness itself and therefore comes last.
 */
#include "sound/Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace synth {

namespace {
constexpr double kPi = std::numbers::pi;

double raisedCosine(double x) { return x <= 0 ? 0.0 : x >= 1 ? 1.0 : 0.5 - 0.5 * std::cos(kPi * x); }
}  // namespace

// The state moves by a fixed step, so a seed fixes the whole sequence; one extra draw shifts every
// value drawn after it.
uint64_t Noise::next()
{
    // splitmix64: tiny, fast and good enough for audio noise and timing jitter.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Noise::uniform(double lo, double hi)
{
    // The top 53 bits fill a double exactly, so unit runs from 0 to just under 1.
    double unit = double(next() >> 11) * 0x1.0p-53;
    return lo + (hi - lo) * unit;
}

void addStrike(Signal& out, const Strike& note, std::span<const Partial> partials)
{
    double longest = 0;
    for (const Partial& p : partials)
        longest = std::max(longest, p.decay);
    // Past twelve time constants a partial is below -100 dB.
    constexpr double kDamp = 0.04;
    // The slowest partial decides the length; a held note stops at most 0.48 s after its hold.
    // Attack 0.003, decay 0.09 and hold 0.11 give 1.083 s, cut to 0.59 s.
    double ring = note.attack + 12 * longest;
    if (note.hold > 0)
        ring = std::min(ring, note.hold + 12 * kDamp);
    const std::size_t first = samplesFor(note.start);
    // A note running past the end of the buffer is cut there; one starting beyond it adds nothing.
    const std::size_t last = std::min(out.size(), first + samplesFor(ring));
    const double nyquist = 0.45 * kRate;

    // One phase per partial, in cycles: wrapping a shared phase would jump the inharmonic ones.
    std::vector<double> phase(partials.size(), 0.0);
    for (std::size_t i = first; i < last; ++i) {
        const double t = double(i - first) / kRate;
        double f = note.freq * (1 + note.bend * std::exp(-t / note.bendTime));
        if (note.vibratoDepth > 0) {
            double depth = note.vibratoDepth * raisedCosine((t - note.vibratoDelay) / 0.15);
            f *= 1 + depth * std::sin(2 * kPi * note.vibratoRate * t);
        }
        double v = 0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            const Partial& p = partials[k];
            // A partial at or above 19845 Hz is muted, as it would come close to folding back. Its
            // phase still advances, so it returns in step if the pitch falls.
            if (p.ratio * f < nyquist)
                v += p.amp * std::exp(-t / p.decay) * std::sin(2 * kPi * phase[k]);
            // Adding up the current frequency keeps the wave continuous while bend and vibrato
            // move the pitch; computing the phase as f times t would make it jump.
            phase[k] += p.ratio * f / kRate;
            phase[k] -= std::floor(phase[k]);
        }
        double env = raisedCosine(t / note.attack);
        // The damping factor is 1 at the moment the hold ends, so it sets in without a step.
        if (note.hold > 0 && t > note.hold)
            env *= std::exp(-(t - note.hold) / kDamp);
        out[i] += note.gain * env * v;
    }
}

namespace {
struct Coefs {
    double b0, b1, b2, a1, a2;
};
// Dividing by a0 makes it 1, which is why process() has no such term.
Coefs normalise(double b0, double b1, double b2, double a0, double a1, double a2)
{
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}
}  // namespace

Biquad Biquad::lowpass(double freq, double q)
{
    // Both coefficient sums come to 2 - 2c, so a constant input passes at gain 1.
    const double w = 2 * kPi * freq / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Coefs k = normalise((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    Biquad f;
    f.b0_ = k.b0, f.b1_ = k.b1, f.b2_ = k.b2, f.a1_ = k.a1, f.a2_ = k.a2;
    return f;
}

Biquad Biquad::bandpass(double freq, double q)
{
    const double w = 2 * kPi * freq / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Coefs k = normalise(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
    Biquad f;
    f.b0_ = k.b0, f.b1_ = k.b1, f.b2_ = k.b2, f.a1_ = k.a1, f.a2_ = k.a2;
    return f;
}

Biquad Biquad::highpass(double freq, double q)
{
    const double w = 2 * kPi * freq / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Coefs k = normalise((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    Biquad f;
    f.b0_ = k.b0, f.b1_ = k.b1, f.b2_ = k.b2, f.a1_ = k.a1, f.a2_ = k.a2;
    return f;
}

Biquad Biquad::highShelf(double freq, double q, double gainDb)
{
    // a is the square root of the linear gain, since the top of the shelf reaches a squared: 4 dB
    // gives a = 1.259 and a gain of 1.585.
    const double a = std::pow(10.0, gainDb / 40), w = 2 * kPi * freq / kRate, c = std::cos(w);
    const double alpha = std::sin(w) / (2 * q), root = 2 * std::sqrt(a) * alpha;
    Coefs k = normalise(a * ((a + 1) + (a - 1) * c + root), -2 * a * ((a - 1) + (a + 1) * c),
                        a * ((a + 1) + (a - 1) * c - root), (a + 1) - (a - 1) * c + root,
                        2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - root);
    Biquad f;
    f.b0_ = k.b0, f.b1_ = k.b1, f.b2_ = k.b2, f.a1_ = k.a1, f.a2_ = k.a2;
    return f;
}

double Biquad::process(double x)
{
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value is saved before the newer one overwrites it.
    x2_ = x1_, x1_ = x;
    y2_ = y1_, y1_ = y;
    return y;
}

void sweepTo(Biquad& f, const Biquad& k)
{
    f.b0_ = k.b0_, f.b1_ = k.b1_, f.b2_ = k.b2_, f.a1_ = k.a1_, f.a2_ = k.a2_;
}

void lowpass(Signal& s, double freq)
{
    Biquad f = Biquad::lowpass(freq, std::numbers::sqrt2 / 2);
    for (double& x : s)
        x = f.process(x);
}

void highpass(Signal& s, double freq)
{
    Biquad f = Biquad::highpass(freq, std::numbers::sqrt2 / 2);
    for (double& x : s)
        x = f.process(x);
}

void addRoom(Signal& s, double wet, double roomTime)
{
    // Mutually prime delays of 29-35 ms: a small room, no flutter.
    constexpr std::array<std::size_t, 4> combDelays{1277, 1361, 1459, 1543};
    constexpr std::array<std::size_t, 2> allpassDelays{221, 75};
    constexpr double damping = 0.35;  // each pass darkens the tail, as soft walls do
    constexpr double allpassGain = 0.6;

    Signal tail(s.size(), 0.0);
    for (std::size_t d : combDelays) {
        // One trip round the loop takes d samples and must lose its share of 60 dB. For d = 1277
        // and roomTime 0.6 the feedback is about 0.72; longer lines get less, so all four fade
        // together.
        const double feedback = std::pow(10.0, -3.0 * double(d) / (roomTime * kRate));
        Signal line(d, 0.0);
        std::size_t pos = 0;
        double store = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double y = line[pos];
            // A one-pole lowpass inside the loop: low notes keep their level, high ones lose more
            // on each trip.
            store = y * (1 - damping) + store * damping;
            line[pos] = s[i] + store * feedback;
            pos = (pos + 1) % d;
            tail[i] += y / combDelays.size();
        }
    }
    for (std::size_t d : allpassDelays) {
        Signal line(d, 0.0);
        std::size_t pos = 0;
        for (double& x : tail) {
            const double delayed = line[pos];
            // The same gain on both paths, with opposite signs, leaves every frequency's level
            // alone and only smears the echoes in time.
            const double y = delayed - allpassGain * x;
            line[pos] = x + allpassGain * y;
            pos = (pos + 1) % d;
            x = y;
        }
    }
    // The wet part is added only now, because each comb has to read the dry signal.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] += wet * tail[i];
}

void fadeEnds(Signal& s, double fadeIn, double fadeOut)
{
    const std::size_t n = s.size();
    // Fades longer than the signal are cut to its length, where both then overlap and multiply. A
    // zero length skips its loop, and with it the division.
    const std::size_t in = std::min(n, samplesFor(fadeIn)), out = std::min(n, samplesFor(fadeOut));
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= raisedCosine(double(i) / double(in));
    for (std::size_t i = 0; i < out; ++i)
        s[n - 1 - i] *= raisedCosine(double(i) / double(out));
}

double weightedRmsDb(const Signal& s)
{
    Biquad shelf = Biquad::highShelf(1681.97, 0.7072, 4.0);
    Biquad rumble = Biquad::highpass(38.14, 0.5003);
    double sum = 0;
    for (double x : s) {
        const double y = rumble.process(shelf.process(x));
        sum += y * y;
    }
    // Silence also ends at minus infinity, through the logarithm of zero.
    return s.empty() ? -HUGE_VAL : 10 * std::log10(sum / double(s.size()));
}

Clip finish(const Signal& s, double weightedDb, double maxPeakDb)
{
    Clip clip;
    clip.sampleRate = kRate;
    if (s.empty())
        return clip;
    double peak = 0;
    for (double x : s)
        peak = std::max(peak, std::abs(x));
    const double level = weightedRmsDb(s);
    // A level of -26 against a target of -20 gives a gain of about 2; silence gets 0 instead of an
    // infinite gain.
    double gain = std::isfinite(level) ? std::pow(10.0, (weightedDb - level) / 20) : 0.0;
    // The peak limit wins over the loudness target, so a spiky clip comes out quieter than
    // weightedDb. With the default limit the peak stays near 0.84 of full scale.
    if (peak * gain > std::pow(10.0, maxPeakDb / 20))
        gain = std::pow(10.0, maxPeakDb / 20) / peak;
    clip.samples.reserve(s.size());
    for (double x : s) {
        double v = std::round(x * gain * 32767.0);
        // The clamp matters once maxPeakDb is above 0; it keeps the conversion within 16 bits.
        clip.samples.push_back(int16_t(std::clamp(v, -32767.0, 32767.0)));
    }
    return clip;
}

}  // namespace synth
