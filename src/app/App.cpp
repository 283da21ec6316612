#include "app/App.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>

#include "app/Scenes.hpp"
#include "ads/DesktopAds.hpp"
#include "art/Picture.hpp"
#include "game/MgrGame.hpp"
#include "game/RecordFiles.hpp"
#include "game/ReplayViewer.hpp"
#include "game/GameRequests.hpp"
#include "game/SaveGame.hpp"
#include "platform/Ads.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Browser.hpp"
#include "platform/DataFiles.hpp"
#include "platform/FileLock.hpp"
#include "platform/I18n.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/Prefs.hpp"
#include "platform/SafeRead.hpp"
#include "players/SelfPlay.hpp"
#include "stats/MgrDbFile.hpp"
#include "ui/Settings.hpp"
#include "ui/Speech.hpp"

#include <chrono>
#include <cinttypes>

App::App(Options options)
    : options_(std::move(options)),
      log_(logWanted(options_.log, std::getenv("SCALA40_LOG"))),
      random_(options_.seed ? *options_.seed : Random::seedFromClock()) {}

App::~App() { shutdown(); }

void App::shutdown() {
    selfPlay_.reset();
    engine_.reset();
    if (prefs_) prefs_->flush();
}

App::RunFolder::RunFolder() {
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec || base.empty()) base = "/tmp";
    std::string pattern = base + "/scala40-autoplay-XXXXXX";
    if (::mkdtemp(pattern.data())) path = pattern;
}

App::RunFolder::~RunFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

bool App::init(std::string& error, Audio* audio, Haptics* haptics) {
    std::optional<std::string> dataDir = options_.dataDir;
    const char* envDir = std::getenv("SCALA40_DATA_DIR");
    if (options_.autoplay && !dataDir && !(envDir && *envDir)) {
        // Self-play given no folder keeps its settings and counts in one of its own, in a window too:
        // never the person's, and it needs no HOME to find theirs.
        runFolder_ = std::make_unique<RunFolder>();
        if (runFolder_->path.empty()) {
            error = "non posso creare una cartella temporanea per il gioco automatico: indicane una con --data-dir DIR";
            return false;
        }
        dataDir = runFolder_->path;
    }
    PathsResult paths = resolvePaths(PathInputs::fromEnvironment(dataDir));
    if (!paths.ok()) {
        error = paths.error;
        return false;
    }
    log_.write("seed " + std::to_string(random_.seed()));
    // Temporaries of writes that a killed run left behind; only our own names, only in our folders.
    const std::string prefsName = paths.paths->prefsFile.substr(paths.paths->prefsFile.rfind('/') + 1);
    const std::vector<std::string> ownNames{prefsName, MgrDbFile::fileNameFor(2), MgrDbFile::fileNameFor(4),
                                            SaveGame::kFileName};
    for (const std::string& folder : ownFolders(*paths.paths)) {
        const auto removed = removeStaleTemporaries(folder, ownNames);
        if (!removed.empty())
            log_.write("files: removed " + std::to_string(removed.size()) + " stale temporary files from " +
                       printable(folder));
    }
    // one lock for the folder's statistics and save and for the settings, wherever they lie
    const std::string lockFile = paths.paths->statisticsDir + "/" + FileLock::kFileName;
    prefs_ = std::make_unique<FilePrefs>(paths.paths->prefsFile, log_, lockFile);
    files_ = std::make_unique<DataFiles>(paths.paths->persistentDataPath, log_, lockFile);
    assets_ = std::make_unique<Assets>(makeSheet, &log_, sheetSizes);

    launcher_ = std::make_unique<SpawnLauncher>(log_);
    browser_ = std::make_unique<Browser>(*launcher_, log_);
    ads_ = std::make_unique<DesktopAds>();  // the game's own adverts, no network

    // the language before any scene writes a text: --lang, else the settings, else the system's; a
    // headless run (tests, tools) does not depend on the machine's language and falls back to Italian
    const auto chosen = options_.lang ? i18n::parse(*options_.lang) : i18n::parse(prefs_->getString(i18n::kPrefKey));
    i18n::setLanguage(chosen ? *chosen : options_.headless ? i18n::Lang::Italian : i18n::systemLanguage());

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
    screen.currentResolutionWidth = screen.width;
    engine_ = std::make_unique<Engine>(s, screen);
    engine_->setLayoutFollowsWindow(true);  // a headless run of a size predicts a window of that size
    if (options_.speechLog) setSpeechLog(*engine_, *options_.speechLog);  // before any scene speaks
    registerScenes(*engine_, options_);
    if (options_.replay) {
        // --replay in a window: the record's positions, one move at a time
        std::string why;
        const std::optional<play::GameRecord> rec = RecordFiles::read(*options_.replay, why);
        if (!rec) {
            error = "impossibile leggere la registrazione " + printable(*options_.replay) + " (" + why + ")";
            return false;
        }
        engine_->registerScene("Game", [rec = *rec](Scene& scene) { buildReplayScene(scene, rec); });
    }
    // a window run without --seed deals from the system's random device; a seeded run stays reproducible
    GameRequests& asked = engine_->state<GameRequests>();
    asked.freshFromDevice = !options_.seed && !options_.headless && !options_.autoplay;
    asked.deal = options_.deal.value_or(0);
    asked.resume = options_.resume;
    // self-play keeps the old computer unless asked; a game takes --level over the setting
    if (options_.level) asked.computerLevel = int(*options_.level);
    else if (options_.autoplay) asked.computerLevel = int(play::Level::Principiante);
    if (scriptCommands_) {
        script_ = std::make_unique<ScriptRunner>(*engine_, std::move(*scriptCommands_));
        script_->lenient = options_.scriptLenient;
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
    if (options_.autoplay) {
        // headless, the games run on an engine of their own (runAutoplay)
        if (options_.headless) return;
        // as headless: --players, or two
        engine_->prefs().setInt("numPlayer", options_.players.value_or(2) == 4 ? 4 : 2);
        SelfPlay::Config config;
        config.games = options_.games.value_or(1);
        config.seed = random_.seed();
        config.panelSeconds = 4;  // in a window the last game's panel stays a moment
        selfPlay_ = std::make_unique<SelfPlay>(*engine_, config, [this](std::uint64_t s) { random_ = Random(s); });
        selfPlay_->onGame = [](const SelfPlayGame& g) {
            std::puts(g.json().c_str());
            std::fflush(stdout);
        };
        selfPlay_->start();
        return;
    }
    if (options_.replay) engine_->loadScene("Game");
    else if (options_.gallery) engine_->loadScene("Gallery");
    else if (options_.showcase) engine_->loadScene("Showcase");
    else engine_->loadScene(options_.scene.value_or("MainMenu"));
}

namespace {
constexpr int kSpeedGames = 500;  // per mode, for the bench line's figures
}  // namespace

int App::runAutoplay() {
    const auto t0 = std::chrono::steady_clock::now();
    auto wall = [&t0] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    EngineServices base = engine_->services();
    if (options_.bench) {
        base.files = nullptr;  // its games are counted in a folder of its own, not the statistics of DIR
        const play::Level level = options_.level.value_or(play::Level::Principiante);
        const SelfPlaySignature sig = selfPlaySignature(base, engine_->screen(), !options_.animate, level);
        if (sig.failure) {
            std::fprintf(stderr, "%s\n", sig.failure->c_str());
            return kAutoplayFailed;
        }
        const double time = wall();
        const SelfPlaySpeed speed = modelSelfPlaySpeed(kSpeedGames, level);
        // the old computer's line stays as it always was; another level says its name
        const std::string named = level == play::Level::Principiante ? "" : std::string(" level ") + play::levelName(level);
        std::printf("scala40 autoplay signature %016" PRIx64 " games %d%s time %.2f s%s; model self-play, median of %d "
                    "games: four players %.3f ms, two players %.3f ms a game\n",
                    sig.hash, sig.games, named.c_str(), time, options_.animate ? " (through the scene)" : "", speed.games,
                    speed.fourMs, speed.twoMs);
        return 0;
    }
    // the games count in the statistics of a folder asked for, never in the person's own
    if (!options_.dataDir && !std::getenv("SCALA40_DATA_DIR")) base.files = nullptr;
    SelfPlayRun run;
    run.players = options_.players.value_or(2) == 4 ? 4 : 2;
    run.games = options_.games.value_or(1);
    run.seed = random_.seed();
    run.model = !options_.animate;
    if (options_.record) run.recordDir = *options_.record;
    run.speechLog = options_.speechLog.value_or("");
    run.level = options_.level.value_or(play::Level::Principiante);
    // the wall time of each game goes to the debug log only: the lines stay the same run after run
    double last = wall();
    const auto print = [&](const SelfPlayGame& g) {
        std::puts(g.json().c_str());
        std::fflush(stdout);
        const double now = wall();
        char ms[32];
        std::snprintf(ms, sizeof ms, "%.3f", (now - last) * 1000);
        log_.write("autoplay: game " + std::to_string(g.seed) + " wall " + ms + " ms");
        last = now;
    };
    const SelfPlayResult r = run.model ? runModelSelfPlay(run, print) : runSelfPlay(base, engine_->screen(), run, print);
    log_.write("autoplay: " + std::to_string(r.games.size()) + " games, " + std::to_string(r.framesRun) +
               " frames run, " + std::to_string(r.framesSkipped) + " skipped, " + std::to_string(wall()) + " s");
    if (!r.failure) return 0;
    std::fprintf(stderr, "%s\n", r.failure->c_str());
    return kAutoplayFailed;
}

void App::afterFrame() {
    if (!selfPlay_ || autoplayStatus_) return;
    selfPlay_->afterFrame();
    if (!selfPlay_->failure()) return;
    std::fprintf(stderr, "%s\n", selfPlay_->failure()->c_str());
    autoplayStatus_ = kAutoplayFailed;
    engine_->requestQuit();
}

int App::runHeadless(ScriptRunner::Screenshot screenshot) {
    if (options_.autoplay) return runAutoplay();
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
