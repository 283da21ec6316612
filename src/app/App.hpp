#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Options.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"

class FilePrefs;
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

    explicit App(Options options);
    ~App();

    // Resolves the data folders and builds the engine; false with a message for the person.
    bool init(std::string& error, Audio* audio = nullptr, Haptics* haptics = nullptr);
    void openFirstScene();

    // Runs the virtual clock in fixed frames until --run-for has elapsed.
    void runHeadless();
    // The scene as JSON, for tests and tools (empty object when the scene has nothing to say).
    std::string dumpState();

    // Ends the scene and the engine while the front end's sound and vibration still exist.
    void shutdown() { engine_.reset(); }

    Engine& engine() { return *engine_; }
    const Options& options() const { return options_; }
    Log& log() { return log_; }
    // Collects browser processes that have ended; never blocks.
    void reapChildren();

private:
    Options options_;
    Log log_;
    Random random_;
    std::unique_ptr<FilePrefs> prefs_;
    std::unique_ptr<DataFiles> files_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<SpawnLauncher> launcher_;
    std::unique_ptr<Browser> browser_;
    std::unique_ptr<AdsSdk> ads_;
    RecordingAudio silentAudio_;
    CountingHaptics noHaptics_;
    std::unique_ptr<Engine> engine_;
};
