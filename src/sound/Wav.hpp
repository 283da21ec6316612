#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "sound/Clip.hpp"

// A clip as a canonical RIFF/WAVE file: 44-byte header, 16-bit little-endian PCM, one channel.
std::vector<uint8_t> encodeWav(const Clip& clip);
// False if the file could not be written completely.
bool writeWav(const Clip& clip, const std::filesystem::path& file);
