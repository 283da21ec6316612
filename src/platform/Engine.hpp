#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "platform/Camera.hpp"
#include "platform/Canvas.hpp"
#include "platform/Input.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"

class Assets;
class PreferenceStore;
class DataFiles;
class Log;
class Random;
class Browser;
class AdsSdk;

// What the engine is given by the application; it owns none of these.
struct EngineServices {
    Assets* assets = nullptr;
    PreferenceStore* prefs = nullptr;
    DataFiles* files = nullptr;
    Log* log = nullptr;
    Random* random = nullptr;
    Audio* audio = nullptr;
    Haptics* haptics = nullptr;
    Browser* browser = nullptr;
    AdsSdk* ads = nullptr;
};

// The frame loop of one window (or of the headless twin): per frame the queued input, then the
// components' updates, then the tasks whose pause has elapsed, then the objects destroyed in the
// frame are freed; drawing follows, by the back end. Scene switches take effect at the end of a frame,
// and then the settings changed in the frame are flushed to the store.
class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    Engine(EngineServices services, ScreenInfo screen);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // scenes
    void registerScene(std::string name, SceneBuilder build);
    void loadScene(const std::string& name);  // at the end of the current frame (at once outside one)
    Scene* scene() const { return scene_.get(); }
    const std::string& sceneName() const;

    // the clock: seconds since start and the current frame's duration
    void frame(double deltaTime);
    double time() const { return time_; }
    float deltaTime() const { return float(delta_); }
    uint64_t frameCount() const { return frame_; }
    // The game's speed: every frame's duration is multiplied by it, so task pauses, glides and
    // messages all keep their proportions. While the pointer is held a frame runs at 1, so a press
    // and a drag last what the hand makes them. Each scene starts at 1.
    void setTimeScale(double scale) { timeScale_ = scale > 0 ? scale : 1.0; }
    double timeScale() const { return timeScale_; }
    // Skipping frames in which nothing would run (the headless clock): the earliest time a task of
    // the open scene waits for (infinity: none), and the clock moved over `frames` frames of
    // `deltaTime` exactly as that many calls of frame() would move it, with nothing run. Only while
    // no pointer is held (a held pointer changes the frames' length).
    double nextTaskDue() const;
    void skipFrames(uint64_t frames, double deltaTime);
    // the length of the next frame of `deltaTime`, as frame() will count it
    double scaledDelta(double deltaTime) const { return input_.pointerHeld() ? deltaTime : deltaTime * timeScale_; }
    // the frame's duration and the time since start as the wall clock counts them
    float realDeltaTime() const { return float(realDelta_); }
    double realTime() const { return realTime_; }

    // window and screen
    void resize(int width, int height);
    const ScreenInfo& screen() const { return screen_; }
    void setCurrentResolutionWidth(int w) { screen_.currentResolutionWidth = w; }
    // When on, each scene start takes the window's width as the width the layouts key on.
    void setLayoutFollowsWindow(bool on) { layoutFollowsWindow_ = on; }
    Camera& camera() { return camera_; }
    const Canvas& canvas() const { return canvas_; }
    Input& input() { return input_; }

    // injected input for tests and tools
    void pressAt(Vec2 world);
    void releaseAt(Vec2 world);
    void moveTo(Vec2 world);
    void press(GameObject& o) { pressAt(pointOf(o)); }
    void release(GameObject& o) { releaseAt(pointOf(o)); }
    Vec2 pointOf(GameObject& o) const;

    // services
    Assets& assets() const { return *services_.assets; }
    PreferenceStore& prefs() const { return *services_.prefs; }
    DataFiles& files() const { return *services_.files; }
    Log& log() const { return *services_.log; }
    Random& random() const { return *services_.random; }
    Audio& audio() const { return *services_.audio; }
    Haptics& haptics() const { return *services_.haptics; }
    Browser& browser() const { return *services_.browser; }
    AdsSdk& ads() const { return *services_.ads; }
    const EngineServices& services() const { return services_; }

    // What the layers above keep across this engine's scenes (what the run asks of its next game,
    // the spoken play's output): one object of each type, made on first use, gone with the engine,
    // so that two engines in one process never share it.
    template <class T>
    T& state() {
        std::shared_ptr<void>& slot = state_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    // Asked when the window is closed: false keeps the program running (a scene asking first).
    std::function<bool()> quitGuard;

private:
    void switchScene(const std::string& name);
    void flushPrefs();

    EngineServices services_;
    ScreenInfo screen_;
    Camera camera_;
    Canvas canvas_;
    Input input_;
    std::map<std::string, SceneBuilder> builders_;
    // before the scene, so that it outlives the scene's teardown
    std::map<std::type_index, std::shared_ptr<void>> state_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    bool inFrame_ = false;
    bool quit_ = false;
    bool layoutFollowsWindow_ = false;
    double time_ = 0;
    double delta_ = 0;
    double timeScale_ = 1.0;
    double realDelta_ = 0;
    double realTime_ = 0;
    uint64_t frame_ = 0;
};
