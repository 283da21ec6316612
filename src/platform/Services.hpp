#pragma once

#include <string>
#include <utility>
#include <vector>

// Sound: play a clip once at a volume (0..1). With no audio device the game runs silent.
class Audio {
public:
    virtual ~Audio() = default;
    virtual void play(const std::string& clip, float volume) = 0;
};

// Keeps what was played, for the headless back end and the tests.
class RecordingAudio : public Audio {
public:
    void play(const std::string& clip, float volume) override { played.emplace_back(clip, volume); }
    std::vector<std::pair<std::string, float>> played;
};

// Device vibration: rumbles where a haptic device exists, otherwise nothing.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void vibrate() = 0;
    // whether a vibration device is there at all (most desktops have none)
    virtual bool present() const { return true; }
};

class CountingHaptics : public Haptics {
public:
    void vibrate() override { ++count; }
    bool present() const override { return device; }
    int count = 0;
    bool device = true;
};

// Sizes of the screen in pixels: the width the layouts key on and the window's size.
// A screen exactly this wide has its own places for the hands, the stock, the pile and the table's
// first column.
inline constexpr int LAYOUT_1280_WIDTH = 1280;
inline bool isLayout1280(int currentResolutionWidth) { return currentResolutionWidth == LAYOUT_1280_WIDTH; }

struct ScreenInfo {
    // The width the 1280-pixel layouts key on. The application makes it the window's width as each
    // scene starts (Engine::setLayoutFollowsWindow), so a window and a headless run of one size look
    // alike whatever the monitor; a window resized across 1280 keeps its layout until the next scene.
    int currentResolutionWidth = 1920;
    int width = 1280;
    int height = 720;
};
