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
    if (after_) after_();
}

void HeadlessBackend::step(int frames) {
    for (int i = 0; i < frames && mayRun(); ++i) oneFrame();
}

void HeadlessBackend::runFor(double seconds) {
    const uint64_t frames = framesFor(seconds);
    for (uint64_t i = 0; i < frames && mayRun(); ++i) oneFrame();
}

bool HeadlessBackend::runUntil(const std::function<bool()>& pred, double maxSeconds) {
    const uint64_t frames = framesFor(maxSeconds);
    for (uint64_t i = 0; i < frames; ++i) {
        if (pred()) return true;
        if (!mayRun()) return false;
        oneFrame();
    }
    return pred();
}

bool HeadlessBackend::drive(const std::function<bool()>& beforeFrame, double maxSeconds) {
    const uint64_t frames = framesFor(maxSeconds);
    for (uint64_t i = 0; i < frames; ++i) {
        if (!beforeFrame()) return true;
        if (!mayRun()) return false;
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
