#include "platform/headless/HeadlessBackend.hpp"

void HeadlessBackend::step(int frames) {
    for (int i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.frame(frame_);
}

void HeadlessBackend::runFor(double seconds) {
    // counted in frames, so the same length always gives the same number of frames
    const auto frames = static_cast<uint64_t>(seconds / frame_ + 1e-6);
    for (uint64_t i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.frame(frame_);
}

bool HeadlessBackend::runUntil(const std::function<bool()>& pred, double maxSeconds) {
    const auto frames = static_cast<uint64_t>(maxSeconds / frame_ + 1e-6);
    for (uint64_t i = 0; i < frames; ++i) {
        if (pred()) return true;
        if (engine_.quitRequested()) return false;
        engine_.frame(frame_);
    }
    return pred();
}

void HeadlessBackend::tap(GameObject& o, double holdSeconds) { tapAt(engine_.pointOf(o), holdSeconds); }

void HeadlessBackend::tapAt(Vec2 world, double holdSeconds) {
    engine_.pressAt(world);
    step();
    if (holdSeconds > frame_) runFor(holdSeconds - frame_);
    engine_.releaseAt(world);
    step();
}
