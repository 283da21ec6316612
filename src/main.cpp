#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/ArenaCli.hpp"
#include "app/ReplayCli.hpp"
#include "platform/I18n.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlFrontEnd.hpp"

int main(int argc, char** argv) {
    // A write past a file size limit must fail (EFBIG) and be handled, not kill the game unannounced.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    // --bench-startup: the time to the first frame, printed, then the run ends (the front end's own)
    const bool benchStartup = std::erase(args, std::string("--bench-startup")) > 0;
    ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "scala40: %s\n(scala40 --help per l'elenco delle opzioni)\n", parsed.error.c_str());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        // no settings are read for the help: --lang, else the system's language
        i18n::setLanguage(o.lang ? *i18n::parse(*o.lang) : i18n::systemLanguage());
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::puts("scala40 " SCALA40_VERSION);
        return 0;
    }

    if (o.replay && o.headless) return runReplayHeadless(*o.replay, o.dumpMoves);
    if (o.arena) return runArena(o);

    App app(o);
    std::string error;
    if (!app.loadScript(error)) {  // a bad script line stops the run before it starts
        std::fprintf(stderr, "%s\n", error.c_str());
        return App::kScriptFailed;
    }
    if (o.headless) {
        // no window and no sound: the virtual clock runs as fast as it can
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (!app.init(error)) {
            std::fprintf(stderr, "scala40: %s\n", error.c_str());
            return 1;
        }
        app.openFirstScene();
        if (benchStartup) {
            // the first frame, then its drawing as a screenshot would make it, without the file
            app.engine().frame(App::kHeadlessFrame);
            const double frame = millisSinceStart();
            if (!drawOffscreen(app, error)) std::fprintf(stderr, "scala40: %s\n", error.c_str());
            std::printf("first frame: %.0f ms (drawn off screen: %.0f ms)\n", frame, millisSinceStart());
            return 0;
        }
        int code = app.runHeadless([&app](const std::string& file, std::string& err) {
            return saveScreenshot(app, file, err);
        });
        if (o.screenshot && !saveScreenshot(app, *o.screenshot, error)) {
            std::fprintf(stderr, "scala40: %s\n", error.c_str());
            code = 1;
        }
        if (o.dumpState) std::puts(app.dumpState().c_str());
        return code;
    }

    std::string noDisplay;
    if (!openDisplay(noDisplay)) {
        std::fprintf(stderr,
                     "scala40: nessuno schermo trovato (%s).\n"
                     "Per giocare serve un display grafico; per provare senza finestra usa:\n"
                     "  scala40 --headless --run-for 10 [--screenshot partita.png]\n",
                     noDisplay.c_str());
        return 3;
    }
    int code;
    {
        SdlAudio audio(app.log());
        SdlHaptics haptics;
        if (!app.init(error, &audio, &haptics)) {
            std::fprintf(stderr, "scala40: %s\n", error.c_str());
            SDL_Quit();
            return 1;
        }
        code = runWindowed(app, benchStartup);
        if (code == 0) code = app.autoplayStatus();
        app.shutdown();
    }
    SDL_Quit();
    return code;
}
