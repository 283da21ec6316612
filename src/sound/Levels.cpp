/*
 * Reads each sample once for the sum of squares and the largest magnitude, then turns both into
 * decibels.
 */
#include "sound/Levels.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

Levels measureLevels(const Clip& clip)
{
    constexpr double fullScale = 32768.0;
    double sum = 0;
    int peak = 0;
    for (int16_t s : clip.samples) {
        sum += double(s) * s;
        // Widened to int, -32768 has the magnitude 32768, which reads exactly 0 dB.
        peak = std::max(peak, std::abs(int(s)));
    }
    const double none = -std::numeric_limits<double>::infinity();
    if (clip.samples.empty() || peak == 0)
        return {none, none};
    const double rms = std::sqrt(sum / double(clip.samples.size()));
    return {20 * std::log10(peak / fullScale), 20 * std::log10(rms / fullScale)};
}
