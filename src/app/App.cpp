#include "app/App.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Scenes.hpp"
#include "ads/DesktopAds.hpp"
#include "art/Picture.hpp"
#include "platform/Ads.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Browser.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/Prefs.hpp"
#include "platform/SafeRead.hpp"

App::App(Options options)
    : options_(std::move(options)),
      log_(logWanted(options_.log, std::getenv("SCALA40_LOG"))),
      random_(options_.seed ? *options_.seed : Random::seedFromClock()) {}

App::~App() { shutdown(); }

void App::shutdown() {
    engine_.reset();
    if (prefs_) prefs_->flush();
}

bool App::init(std::string& error, Audio* audio, Haptics* haptics) {
    PathsResult paths = resolvePaths(PathInputs::fromEnvironment(options_.dataDir));
    if (!paths.ok()) {
        error = paths.error;
        return false;
    }
    log_.write("seed " + std::to_string(random_.seed()));
    // Temporaries of writes that a killed run left behind; only our own names, only in our folders.
    for (const std::string& folder : ownFolders(*paths.paths)) {
        const auto removed = removeStaleTemporaries(folder);
        if (!removed.empty())
            log_.write("files: removed " + std::to_string(removed.size()) + " stale temporary files from " +
                       printable(folder));
    }
    prefs_ = std::make_unique<FilePrefs>(paths.paths->prefsFile, log_);
    files_ = std::make_unique<DataFiles>(paths.paths->persistentDataPath, log_);
    assets_ = std::make_unique<Assets>([](std::string_view path, float ppu) { return makeSheet(path, ppu); }, &log_);

    launcher_ = std::make_unique<SpawnLauncher>(log_);
    browser_ = std::make_unique<Browser>(*launcher_, log_);
    ads_ = std::make_unique<DesktopAds>();  // the game's own adverts, no network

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
    if (scriptCommands_) {
        script_ = std::make_unique<ScriptRunner>(*engine_, std::move(*scriptCommands_));
        script_->onDump = [](const std::string& line) {
            std::puts(line.c_str());
            std::fflush(stdout);
        };
        scriptCommands_.reset();
    }
    return true;
}

bool App::loadScript(std::string& error) {
    if (!options_.script) return true;
    // a FIFO or a device given as the script must not hang or exhaust the run
    const FileRead in = readRegularFile(*options_.script);
    if (!in.ok()) return error = "scala40: impossibile leggere lo script " + printable(*options_.script) + " (" + in.why() + ")", false;
    ParsedScript parsed = parseScript(in.text);  // an empty file is an empty script
    if (parsed.error) return error = parsed.error->text(), false;
    scriptCommands_ = std::move(parsed.commands);
    return true;
}

void App::openFirstScene() {
    if (options_.gallery) engine_->loadScene("Gallery");
    else if (options_.showcase) engine_->loadScene("Showcase");
    else engine_->loadScene(options_.scene.value_or("MainMenu"));
}

int App::runHeadless(ScriptRunner::Screenshot screenshot) {
    HeadlessBackend driver(*engine_, kHeadlessFrame);
    if (!script_) {
        driver.runFor(options_.runFor.value_or(kDefaultHeadlessSeconds));
        return 0;
    }
    script_->screenshot = std::move(screenshot);
    driver.drive([this] { return script_->tick() == ScriptRunner::Status::Running; },
                 options_.runFor.value_or(HeadlessBackend::kForever));
    if (script_->status() == ScriptRunner::Status::Running)
        script_->stop(engine_->quitRequested() ? "il gioco si è chiuso prima della fine dello script"
                                               : "lo script non è finito entro --run-for");
    if (script_->status() != ScriptRunner::Status::Failed) return 0;
    std::fprintf(stderr, "%s\n", script_->error()->text().c_str());
    return kScriptFailed;
}

void App::reapChildren() {
    if (browser_) browser_->reap();
}

std::string App::dumpState() { return dumpSceneState(*engine_); }
