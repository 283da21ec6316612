#include "app/App.hpp"

#include "app/Scenes.hpp"
#include "art/Picture.hpp"
#include "platform/Ads.hpp"
#include "platform/Browser.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Paths.hpp"
#include "platform/headless/HeadlessBackend.hpp"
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

    launcher_ = std::make_unique<SpawnLauncher>(log_);
    browser_ = std::make_unique<Browser>(*launcher_, log_);
    ads_ = std::make_unique<NoAdsSdk>();

    EngineServices s;
    s.browser = browser_.get();
    s.ads = ads_.get();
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
    else if (options_.showcase) engine_->loadScene("Showcase");
    else engine_->loadScene(options_.scene.value_or("MainMenu"));
}

void App::runHeadless() {
    HeadlessBackend(*engine_, kHeadlessFrame).runFor(options_.runFor.value_or(kDefaultHeadlessSeconds));
}

void App::reapChildren() {
    if (browser_) browser_->reap();
}

std::string App::dumpState() { return dumpSceneState(*engine_); }
