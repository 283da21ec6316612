#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.hpp"
#include "app/ScriptRunner.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "play/Random.hpp"

class FilePrefs;
class SelfPlay;
class DataFiles;
class SpawnLauncher;
class Browser;
class AdsSdk;

// The application: owns the services, the engine and the scenes, for the window and for the headless
// twin alike. The front end supplies sound and vibration; without them the game runs silent.
class App {
public:
    static constexpr double kHeadlessFrame = 1.0 / 60.0;
    static constexpr double kDefaultHeadlessSeconds = 5.0;
    static constexpr int kScriptFailed = 4;  // exit status of a bad or failed --script

    explicit App(Options options);
    ~App();

    // Resolves the data folders and builds the engine; false with a message for the person.
    bool init(std::string& error, Audio* audio = nullptr, Haptics* haptics = nullptr);
    void openFirstScene();

    // Reads and checks the --script file before anything runs; false with the line to show
    // ("script:LINE: message") when it cannot be read or a line is bad. True without --script.
    bool loadScript(std::string& error);
    // the --script runner once init has built the engine, or none
    ScriptRunner* script() { return script_.get(); }

    // Runs the virtual clock in fixed frames until --run-for has elapsed; with a script, until the
    // script ends (--run-for, when given, still caps it). Returns the exit status: 0, or 4 when the
    // script failed, its error written on standard error.
    int runHeadless(ScriptRunner::Screenshot screenshot = {});
    // The scene as JSON, for tests and tools (empty object when the scene has nothing to say).
    std::string dumpState();

    // --autoplay: headless, the games (one JSON line each) or with --bench the signature line, on an
    // engine of their own; in a window, the games on this engine, which the front end shows and
    // moves on with afterFrame after every frame. A broken invariant stops the run with status 5.
    static constexpr int kAutoplayFailed = 5;
    int runAutoplay();
    void afterFrame();
    int autoplayStatus() const { return autoplayStatus_; }

    // Ends the scene and the engine while the front end's sound and vibration still exist.
    // Then writes any setting not written yet.
    void shutdown();

    Engine& engine() { return *engine_; }
    const Options& options() const { return options_; }
    Log& log() { return log_; }
    // Collects browser processes that have ended; never blocks.
    void reapChildren();

private:
    // A data folder of the run's own, removed with everything in it when the App goes (after the
    // settings' last write, so declared before them).
    struct RunFolder {
        std::string path;
        RunFolder();
        ~RunFolder();
        RunFolder(const RunFolder&) = delete;
        RunFolder& operator=(const RunFolder&) = delete;
    };

    Options options_;
    Log log_;
    Random random_;
    std::unique_ptr<RunFolder> runFolder_;
    std::unique_ptr<FilePrefs> prefs_;
    std::unique_ptr<DataFiles> files_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<SpawnLauncher> launcher_;
    std::unique_ptr<Browser> browser_;
    std::unique_ptr<AdsSdk> ads_;
    RecordingAudio silentAudio_;
    CountingHaptics noHaptics_;
    std::unique_ptr<Engine> engine_;
    std::optional<std::vector<ScriptCommand>> scriptCommands_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<SelfPlay> selfPlay_;
    int autoplayStatus_ = 0;
};
