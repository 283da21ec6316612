#include "platform/sdl/SdlAudio.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Log.hpp"
#include "sound/Clip.hpp"

namespace {

// Linux lists its sound cards here; no file, or its "no soundcards" line, means none. Elsewhere (no
// such folder at all on other systems) the question stays open and SDL is asked.
bool noSoundCard() {
#ifdef __linux__
    std::ifstream in("/proc/asound/cards");
    if (!in) return true;
    std::string first;
    std::getline(in, first);
    return first.find("no soundcards") != std::string::npos;
#else
    return false;
#endif
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// libasound writes its failures straight to standard error; the game says what it needs in its log.
void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa) return;  // kept loaded: SDL opens the same library later
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&ignoreAlsaError);
}

}  // namespace

SdlAudio::SdlAudio(Log& log) : log_(log) {
    // A driver chosen by hand (SDL_AUDIODRIVER=dummy in tests) is honoured; otherwise a machine
    // without a sound card is silent at once, without probing one (which costs a tenth of a second).
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if (!(chosen && *chosen) && noSoundCard()) {
        log_.write("audio: no sound card; the game runs silent");
        return;
    }
    quietAlsa();
    auto tryOpen = [this] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    open_ = tryOpen();
    if (!open_) {
        log_.write(std::string("audio: no device (") + Mix_GetError() + "), trying the silent driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open_ = tryOpen();
    }
    if (!open_) {
        log_.write("audio: none; the game runs silent");
        return;
    }
    int channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&rate_, &format, &channels);
    Mix_AllocateChannels(16);
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [k, v] : clips_)
        if (v.chunk) Mix_FreeChunk(v.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it != clips_.end()) return it->second.chunk;
    Loaded& l = clips_[clip];
    Clip c = makeClip(clip);
    if (c.samples.empty()) {
        log_.write("audio: unknown clip " + clip);
        return nullptr;
    }
    // the mixer plays stereo at its own rate: resample linearly and duplicate the channel
    const double step = double(c.sampleRate) / rate_;
    const size_t frames = size_t(c.samples.size() / step);
    l.pcm.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        double pos = i * step;
        size_t k = size_t(pos);
        double f = pos - k;
        double a = c.samples[std::min(k, c.samples.size() - 1)], b = c.samples[std::min(k + 1, c.samples.size() - 1)];
        auto v = int16_t(a + (b - a) * f);
        l.pcm[2 * i] = l.pcm[2 * i + 1] = v;
    }
    l.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(l.pcm.data()), Uint32(l.pcm.size() * sizeof(int16_t)));
    return l.chunk;
}

void SdlAudio::play(const std::string& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = Mix_PlayChannel(-1, c, 0);
    if (ch >= 0) Mix_Volume(ch, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

SdlHaptics::SdlHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() <= 0) return;
    haptic_ = SDL_HapticOpen(0);
    if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
    }
}

SdlHaptics::~SdlHaptics() {
    if (haptic_) SDL_HapticClose(haptic_);
}

void SdlHaptics::vibrate() {
    if (haptic_) SDL_HapticRumblePlay(haptic_, 0.6f, 180);
}
