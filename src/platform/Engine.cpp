/*
 * Drives one open scene at a time through frames, keeping a scaled clock for the game beside a
 * real one. Scenes are registered as builders by name, and a switch destroys the old scene before
 * building the next. Camera and canvas share the window's size, which resize hands to both.
 */
#include "platform/Engine.hpp"

#include <limits>

#include "platform/Log.hpp"
#include "platform/Prefs.hpp"

Engine::Engine(EngineServices services, ScreenInfo screen) : services_(services), screen_(screen) {
    resize(screen.width, screen.height);
}

// The scene goes first so that settings it changes during teardown are still in the flush.
Engine::~Engine() {
    scene_.reset();
    flushPrefs();
}

// Settings changed in a frame (or by a scene on its way out) are written once, not per change.
void Engine::flushPrefs() {
    if (services_.prefs) services_.prefs->flush();
}

void Engine::registerScene(std::string name, SceneBuilder build) { builders_[std::move(name)] = std::move(build); }

const std::string& Engine::sceneName() const {
    static const std::string none;
    return scene_ ? scene_->name() : none;
}

// Inside a frame only the name is kept, since switching would destroy objects whose code is still
// running. A second call in the same frame replaces the first.
void Engine::loadScene(const std::string& name) {
    if (inFrame_) {
        pendingScene_ = name;
        return;
    }
    switchScene(name);
}

void Engine::switchScene(const std::string& name) {
    auto it = builders_.find(name);
    // An unknown name leaves the current scene open and untouched.
    if (it == builders_.end()) {
        if (services_.log) services_.log->write("unknown scene: " + name);
        return;
    }
    input_.clear();
    scene_.reset();  // every object and task of the scene left goes first
    flushPrefs();
    timeScale_ = 1.0;
    // the scene's hands and stock take their places from this width once, at its start
    if (layoutFollowsWindow_) screen_.currentResolutionWidth = screen_.width;
    scene_ = std::make_unique<Scene>(*this, name);
    // The clock is set before the builder runs, so the new scene does not start from a stale time.
    scene_->tasks().setClock(time_, frame_);
    it->second(*scene_);
}

double Engine::nextTaskDue() const {
    return scene_ ? scene_->tasks().nextResumeAt() : std::numeric_limits<double>::infinity();
}

// A single multiplication would round differently: adding 0.1 ten times gives 0.9999999999999999,
// not 1.
void Engine::skipFrames(uint64_t frames, double deltaTime) {
    // the same additions, one per frame, so that the clock reads to the bit what stepping reads
    for (uint64_t i = 0; i < frames; ++i) {
        realDelta_ = deltaTime;
        realTime_ += deltaTime;
        delta_ = scaledDelta(deltaTime);
        time_ += delta_;
        ++frame_;
    }
    if (scene_) scene_->tasks().setClock(time_, frame_);
}

// The frame's length is fixed before anything runs, so a time scale set during this frame counts
// from the next one. At scale 2 with no pointer held, 0.016 moves time_ by 0.032 and realTime_ by
// 0.016.
void Engine::frame(double deltaTime) {
    realDelta_ = deltaTime;
    realTime_ += deltaTime;
    delta_ = scaledDelta(deltaTime);
    time_ += delta_;
    ++frame_;
    inFrame_ = true;
    if (scene_) {
        scene_->tasks().setClock(time_, frame_);
        input_.dispatch(*scene_, camera_, canvas_);
        scene_->updateComponents(float(delta_), float(time_));
        scene_->tasks().resumeDue(time_, frame_);
        // Must come before collectDestroyed, while the destroyed objects are still in memory.
        input_.forgetDestroyed();
        scene_->collectDestroyed();
    }
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        std::string next = std::move(pendingScene_);
        // A moved-from string has no promised content; the clear keeps the same switch from
        // repeating next frame.
        pendingScene_.clear();
        switchScene(next);
    }
    flushPrefs();
}

void Engine::resize(int width, int height) {
    screen_.width = width;
    screen_.height = height;
    camera_.pixelWidth = canvas_.pixelWidth = width;
    camera_.pixelHeight = canvas_.pixelHeight = height;
}

void Engine::pressAt(Vec2 world) { input_.pointerDown(camera_.worldToScreen(world)); }
void Engine::releaseAt(Vec2 world) { input_.pointerUp(camera_.worldToScreen(world)); }
void Engine::moveTo(Vec2 world) { input_.pointerMove(camera_.worldToScreen(world)); }

// An interface element's centre is converted to world units because pressAt converts back to
// pixels, which lands the press on that centre.
Vec2 Engine::pointOf(GameObject& o) const {
    if (o.ui) {
        Canvas::Rect r = canvas_.place(*o.ui);
        Vec3 w = camera_.screenToWorld({r.x + r.w / 2, r.y + r.h / 2, 0});
        return {w.x, w.y};
    }
    return o.worldPosition().xy();
}
