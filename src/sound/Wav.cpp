/*
 * Builds the whole file image in memory by appending fields in order, then writes it to disk in
 * one go.
 */
#include "sound/Wav.hpp"

#include <fstream>

namespace {
// Written byte by byte so the file is little-endian whatever machine makes it.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
// The array type admits only four-character literals; the loop leaves out the terminating zero.
void tag(std::vector<uint8_t>& out, const char (&name)[5])
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(name[i]));
}
}  // namespace

std::vector<uint8_t> encodeWav(const Clip& clip)
{
    constexpr uint32_t channels = 1, bytesPerSample = 2;
    const uint32_t dataBytes = uint32_t(clip.samples.size() * bytesPerSample);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    tag(out, "RIFF");
    // Counts what follows this field, so the 8 bytes up to its end are excluded: 100 samples give
    // 200 data bytes, 236 here and a 244-byte file.
    put32(out, 36 + dataBytes);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, uint32_t(clip.sampleRate));
    put32(out, uint32_t(clip.sampleRate) * channels * bytesPerSample);
    put16(out, channels * bytesPerSample);
    put16(out, 8 * bytesPerSample);
    tag(out, "data");
    put32(out, dataBytes);
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xfffe, stored as fe ff.
    for (int16_t s : clip.samples)
        put16(out, uint16_t(s));
    return out;
}

bool writeWav(const Clip& clip, const std::filesystem::path& file)
{
    const std::vector<uint8_t> bytes = encodeWav(clip);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open or write leaves the stream in error, so this one test covers both as well as
    // the flush.
    return bool(out.flush());
}
