#include "app/App.hpp"

#include "app/Scenes.hpp"
#include "art/Picture.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Paths.hpp"
#include "platform/Prefs.hpp"

App::App(Options options)
    : options_(std::move(options)),
      log_(logWanted(options_.log, std::getenv("SCALA40_LOG"))),
      random_(options_.seed ? *options_.seed : Random::seedFromClock()) {}

App::~App() { engine_.reset(); }

bool App::init(std::string& error, Audio* audio, Haptics* haptics) {
    PathsResult paths = resolvePaths(PathInputs::fromEnvironment(options_.dataDir));
    if (!paths.ok()) {
        error = paths.error;
        return false;
    }
    log_.write("seed " + std::to_string(random_.seed()));
    prefs_ = std::make_unique<FilePrefs>(paths.paths->prefsFile, log_);
    files_ = std::make_unique<DataFiles>(paths.paths->persistentDataPath, log_);
    assets_ = std::make_unique<Assets>([](std::string_view path, float ppu) { return makeSheet(path, ppu); }, &log_);

    EngineServices s;
    s.assets = assets_.get();
    s.prefs = prefs_.get();
    s.files = files_.get();
    s.log = &log_;
    s.random = &random_;
    s.audio = audio ? audio : &silentAudio_;
    s.haptics = haptics ? haptics : &noHaptics_;
    ScreenInfo screen;
    screen.width = options_.screenWidth.value_or(1280);
    screen.height = options_.screenHeight.value_or(720);
    screen.currentResolutionWidth = options_.screenWidth.value_or(1920);
    engine_ = std::make_unique<Engine>(s, screen);
    registerScenes(*engine_, options_);
    return true;
}

void App::openFirstScene() {
    if (options_.gallery) engine_->loadScene("Gallery");
    else engine_->loadScene(options_.scene.value_or("MainMenu"));
}

void App::runHeadless() {
    const double seconds = options_.runFor.value_or(kDefaultHeadlessSeconds);
    // whole frames, so the same --run-for always gives the same number of frames
    const auto frames = static_cast<uint64_t>(seconds / kHeadlessFrame + 1e-6);
    for (uint64_t i = 0; i < frames && !engine_->quitRequested(); ++i) engine_->frame(kHeadlessFrame);
}

std::string App::dumpState() { return dumpSceneState(*engine_); }
