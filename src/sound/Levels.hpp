#pragma once

#include "sound/Clip.hpp"

// Peak and RMS of a clip in dB relative to full scale, the way sox reports them: a full-scale
// square wave reads 0 dB for both, a full-scale sine 0 dB peak and -3 dB RMS. An empty or silent
// clip reads -infinity.
struct Levels {
    double peakDb;
    double rmsDb;
};
Levels measureLevels(const Clip& clip);
