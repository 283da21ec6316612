#pragma once

#include <cstdint>
#include <functional>

#include "platform/Engine.hpp"

// The headless twin of the window: no drawing and no sound, a virtual clock advanced in fixed frames
// as fast as the CPU allows, and input injected by code. Tests, tools and benchmarks run on it.
class HeadlessBackend {
public:
    static constexpr double kDefaultFrame = 1.0 / 60.0;

    explicit HeadlessBackend(Engine& engine, double frameSeconds = kDefaultFrame)
        : engine_(engine), frame_(frameSeconds) {}

    void step(int frames = 1);
    // whole frames until `seconds` of virtual time have passed (or the game asks to quit)
    void runFor(double seconds);
    // frames until pred() holds or maxSeconds have passed; true when pred() held
    bool runUntil(const std::function<bool()>& pred, double maxSeconds);

    // a press and its release `holdSeconds` later, on an object or at a world point
    void tap(GameObject& o, double holdSeconds = 0.1);
    void tapAt(Vec2 world, double holdSeconds = 0.1);

    double frameSeconds() const { return frame_; }
    Engine& engine() { return engine_; }

private:
    Engine& engine_;
    double frame_;
};
