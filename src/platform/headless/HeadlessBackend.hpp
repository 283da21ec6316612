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
    // the fewest frames worth skipping rather than running
    static constexpr uint64_t kMinSkip = 4;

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
    // Skipping ahead, off until set. quiet() answers whether nothing but the timed tasks can change
    // from one frame to the next: no card glides, nothing is dragged, no input waits. While it holds
    // and no task is due, the runs move the clock over the frames in between without running them
    // and run the frame in which the first task wakes: the frame stepping would have woken it in, on
    // the same clock to the bit, so the outcome is the one of stepping every frame. Skipped frames
    // count as frames of the run; neither the after-frame hook nor drive's beforeFrame sees them.
    void setQuiet(std::function<bool()> quiet) { quiet_ = std::move(quiet); }
    uint64_t framesRun() const { return framesRun_; }
    uint64_t framesSkipped() const { return framesSkipped_; }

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
    // the frames ahead, at most `limit`, that may be skipped; moves the clock over them
    uint64_t skipIdle(uint64_t limit);

    Engine& engine_;
    double frame_;
    std::function<bool()> guard_;
    std::function<void()> after_;
    std::function<bool()> quiet_;
    uint64_t framesRun_ = 0, framesSkipped_ = 0;
};
