// Writes every clip the game makes as NAME.wav into a folder and prints its length and levels,
// for listening to them and checking them in an audio editor.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "sound/Clip.hpp"
#include "sound/Levels.hpp"
#include "sound/Wav.hpp"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    std::printf("%-8s %8s %10s %10s\n", "clip", "seconds", "peak dBFS", "RMS dBFS");
    for (const std::string& name : clipNames()) {
        const Clip clip = makeClip(name);
        const std::filesystem::path file = dir / (name + ".wav");
        if (!writeWav(clip, file)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            ++failures;
            continue;
        }
        const Levels lv = measureLevels(clip);
        std::printf("%-8s %8.3f %10.1f %10.1f\n", name.c_str(), clip.seconds(), lv.peakDb, lv.rmsDb);
    }
    return failures == 0 ? 0 : 1;
}
