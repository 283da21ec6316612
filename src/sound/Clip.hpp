#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

// A sound made by the program: mono 16-bit PCM.
struct Clip {
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

// The game's clips by name: "card", "turn", "warning", "win", "lose". Unknown names give an empty clip.
Clip makeClip(std::string_view name);
std::vector<std::string> clipNames();
