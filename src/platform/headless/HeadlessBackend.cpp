#include "platform/headless/HeadlessBackend.hpp"

#include <algorithm>
#include <cmath>

namespace {
// A length that is a whole number of frames must not become one frame more through the rounding of
// 1/60 in binary.
constexpr double kFrameRounding = 1e-6;
constexpr double kMaxFrames = 1e15;
}  // namespace

uint64_t HeadlessBackend::framesFor(double seconds) const {
    if (!(seconds > 0)) return 0;
    const double n = std::ceil(seconds / frame_ - kFrameRounding);
    return n >= kMaxFrames ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(std::max(0.0, n));
}

void HeadlessBackend::oneFrame() {
    engine_.frame(frame_);
    ++framesRun_;
    if (after_) after_();
}

uint64_t HeadlessBackend::skipIdle(uint64_t limit) {
    if (!quiet_ || limit == 0 || engine_.input().pointerHeld()) return 0;
    const double due = engine_.nextTaskDue();
    if (!(due < kForever)) return 0;  // nothing will ever wake: stepping shows it, skipping would not end
    // A task wakes in the first frame whose clock reaches its time (a billionth forgiven, as the
    // scheduler does); the frames before it run nothing.
    const double d = engine_.scaledDelta(frame_);
    double t = engine_.time();
    uint64_t n = 0;
    while (n < limit && (t + d) + 1e-9 < due) {
        t += d;
        ++n;
    }
    // a few frames are cheaper to run than to ask about (a glide's task looks every three)
    if (n < kMinSkip || !quiet_()) return 0;
    engine_.skipFrames(n, frame_);
    framesSkipped_ += n;
    return n;
}

void HeadlessBackend::step(int frames) {
    for (uint64_t i = 0; i < uint64_t(std::max(frames, 0)) && mayRun(); ++i) {
        i += skipIdle(uint64_t(frames) - i - 1);
        oneFrame();
    }
}

void HeadlessBackend::runFor(double seconds) {
    const uint64_t frames = framesFor(seconds);
    for (uint64_t i = 0; i < frames && mayRun(); ++i) {
        i += skipIdle(frames - i - 1);
        oneFrame();
    }
}

bool HeadlessBackend::runUntil(const std::function<bool()>& pred, double maxSeconds) {
    const uint64_t frames = framesFor(maxSeconds);
    for (uint64_t i = 0; i < frames; ++i) {
        if (pred()) return true;
        if (!mayRun()) return false;
        i += skipIdle(frames - i - 1);
        oneFrame();
    }
    return pred();
}

bool HeadlessBackend::drive(const std::function<bool()>& beforeFrame, double maxSeconds) {
    const uint64_t frames = framesFor(maxSeconds);
    for (uint64_t i = 0; i < frames; ++i) {
        if (!beforeFrame()) return true;
        if (!mayRun()) return false;
        i += skipIdle(frames - i - 1);
        oneFrame();
    }
    return !beforeFrame();
}

void HeadlessBackend::tap(GameObject& o, double holdSeconds) { tapAt(engine_.pointOf(o), holdSeconds); }

void HeadlessBackend::tapAt(Vec2 world, double holdSeconds) {
    engine_.pressAt(world);
    step();
    if (holdSeconds > frame_) runFor(holdSeconds - frame_);
    engine_.releaseAt(world);
    step();
}
