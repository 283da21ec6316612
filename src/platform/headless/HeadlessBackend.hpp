#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/Engine.hpp"

// The headless twin of the window: no drawing and no sound, a virtual clock advanced in fixed frames
// as fast as the CPU allows, and input injected by code. It is the one loop that advances a headless
// engine: the program's --headless run, the test fixtures, the tools and the scripts all go through it.
//
// Lengths of time are counted in frames, the fewest whole frames that cover them (a millionth of a
// frame's rounding forgiven), so the same length always gives the same number of frames. Every run
// stops early when the game asks to quit or the guard says no.
class HeadlessBackend {
public:
    static constexpr double kDefaultFrame = 1.0 / 60.0;
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    explicit HeadlessBackend(Engine& engine, double frameSeconds = kDefaultFrame)
        : engine_(engine), frame_(frameSeconds) {}

    // ---- the clock ----
    void step(int frames = 1);
    // whole frames until `seconds` of virtual time have passed
    void runFor(double seconds);
    // frames until pred() holds or maxSeconds have passed; true when pred() held
    bool runUntil(const std::function<bool()>& pred, double maxSeconds);
    // Frames with beforeFrame() called ahead of each one (a script queues its input there) and once
    // after the last, until it returns false or maxSeconds have passed; true when it stopped by itself.
    bool drive(const std::function<bool()>& beforeFrame, double maxSeconds = kForever);

    // ---- hooks of whoever owns the loop ----
    // checked before every frame: false stops the run in progress (a test that has already failed)
    void setGuard(std::function<bool()> guard) { guard_ = std::move(guard); }
    // runs after every frame (a test's consistency check)
    void setAfterFrame(std::function<void()> after) { after_ = std::move(after); }

    // ---- injected input ----
    // a press and its release `holdSeconds` later, on an object or at a world point
    void tap(GameObject& o, double holdSeconds = 0.1);
    void tapAt(Vec2 world, double holdSeconds = 0.1);

    double frameSeconds() const { return frame_; }
    // the number of frames runFor(seconds) runs
    uint64_t framesFor(double seconds) const;
    Engine& engine() { return engine_; }

private:
    bool mayRun() const { return !engine_.quitRequested() && (!guard_ || guard_()); }
    void oneFrame();

    Engine& engine_;
    double frame_;
    std::function<bool()> guard_;
    std::function<void()> after_;
};
