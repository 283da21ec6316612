#include "app/Scenes.hpp"

#include "platform/Engine.hpp"
#include "ui/MainMenuScene.hpp"
#include "ui/GalleryScene.hpp"

void registerScenes(Engine& engine, const Options& /*options*/) {
    engine.registerScene("MainMenu", buildMainMenuScene);
    engine.registerScene("Gallery", buildGalleryScene);
}

std::string dumpSceneState(Engine& engine) {
    std::string name = engine.sceneName();
    return "{\"scene\":\"" + name + "\",\"time\":" + std::to_string(engine.time()) + "}";
}
