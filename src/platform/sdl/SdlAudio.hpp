#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Services.hpp"

class Log;

// Sound through SDL_mixer. With no audio device it falls back to SDL's dummy driver, and failing
// that it stays silent: the game never stops for want of a sound card.
class SdlAudio : public Audio {
public:
    explicit SdlAudio(Log& log);
    ~SdlAudio() override;
    void play(const std::string& clip, float volume) override;
    bool open() const { return open_; }

private:
    Mix_Chunk* chunk(const std::string& clip);
    Log& log_;
    bool open_ = false;
    int rate_ = 44100;
    struct Loaded {
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<std::string, Loaded> clips_;
};

// Vibration through SDL's haptic devices, where there is one.
class SdlHaptics : public Haptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    void vibrate() override;
    bool present() const override { return haptic_ != nullptr; }

private:
    SDL_Haptic* haptic_ = nullptr;
};
