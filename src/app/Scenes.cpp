/*
 * Ties scene names to the functions that build them and describes whichever scene is open as JSON.
 * What the options ask for is settled at registration: recording wraps the Game builder, and a
 * start in Game gets its preferences written here.
 */
#include "app/Scenes.hpp"

#include "ads/DesktopAds.hpp"
#include "game/GameDump.hpp"
#include "game/GameRecorder.hpp"
#include "game/GameScene.hpp"
#include "play/Position.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"
#include "ui/GalleryScene.hpp"
#include "ui/MainMenuScene.hpp"
#include "ui/Settings.hpp"
#include "ui/ShowcaseScene.hpp"

void registerScenes(Engine& engine, const Options& options) {
    engine.registerScene("MainMenu", buildMainMenuScene);
    engine.registerScene("Gallery", buildGalleryScene);
    engine.registerScene("Showcase", buildShowcaseScene);
    if (options.record) {
        const std::string folder = *options.record;
        // The folder is captured by value, as the builder may run after options is gone.
        engine.registerScene("Game", [folder](Scene& s) {
            buildGameScene(s);
            attachGameRecorder(s, folder);
        });
    } else {
        engine.registerScene("Game", buildGameScene);
    }
    // the desktop's advert network draws in the open scene and keeps time on the engine's clock
    if (auto* desktop = dynamic_cast<DesktopAds*>(engine.services().ads)) desktop->attach(engine);
    if (options.scene == "Game" && !options.gallery) {
        settings::writeMenuDefaults(engine.prefs());
        // Written after the defaults, so the option's player count is the one that stays.
        if (options.players) engine.prefs().setInt("numPlayer", play::tableSize(*options.players));
    }
}

std::string dumpSceneState(Engine& engine) {
    std::string game = dumpGameScene(engine);
    // An empty string from dumpGameScene selects the short form.
    if (!game.empty()) return game;
    std::string name = engine.sceneName();
    return "{\"scene\":\"" + name + "\",\"time\":" + std::to_string(engine.time()) + "}";
}
