#pragma once

#include <cstdint>
#include <vector>

#include "platform/DrawList.hpp"

// A window draws a frame only when it would look different. The draw list is built every frame (it
// is cheap); its signature decides whether the renderer and the present (the costly part) run.
// Nothing here touches the clock: the loop still runs every frame it runs, it only skips drawing
// and sleeps between frames while nothing changes.
uint64_t drawSignature(const std::vector<DrawItem>& items);

class FrameGate {
public:
    // True when the frame must be drawn: its list differs from the one last shown, or the window
    // asks for it (a resize, an exposure, pictures drawn at a new scale, a screenshot).
    bool wants(uint64_t signature, bool forced) const { return forced || !shown_ || signature != last_; }
    void drawn(uint64_t signature) {
        last_ = signature;
        shown_ = true;
        ++presented_;
    }
    uint64_t presented() const { return presented_; }

private:
    uint64_t last_ = 0;
    bool shown_ = false;
    uint64_t presented_ = 0;
};

// Seconds a still window may sleep before its next frame: until the earliest task is due (task
// times are game time, which runs at `timeScale` against the wall clock), at most `maxWait`.
double idleWait(double now, double nextResumeAt, double timeScale, double maxWait);
