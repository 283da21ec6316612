#include "app/Scenes.hpp"

#include "game/GameDump.hpp"
#include "game/GameScene.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"
#include "ui/GalleryScene.hpp"
#include "ui/MainMenuScene.hpp"
#include "ui/ShowcaseScene.hpp"

namespace {

// What the menu writes when it starts, so that a game scene opened directly finds the same settings.
void writeMenuDefaults(PreferenceStore& prefs) {
    const int n = prefs.getInt("numPlayer");
    prefs.setInt("numPlayer", n == 2 || n == 4 ? n : 2);
    auto intDefault = [&prefs](const char* key, int value) {
        if (!prefs.hasKey(key)) prefs.setInt(key, value);
    };
    intDefault("privacyPolicyAccepted", 0);
    intDefault("audioState", 1);
    intDefault("vibrateState", 1);
    if (!prefs.hasKey("cardSize")) prefs.setString("cardSize", "cards");
    intDefault("selectedTableColor", 0);
    intDefault("selectedCardsColor", 0);
}

}  // namespace

void registerScenes(Engine& engine, const Options& options) {
    engine.registerScene("MainMenu", buildMainMenuScene);
    engine.registerScene("Gallery", buildGalleryScene);
    engine.registerScene("Showcase", buildShowcaseScene);
    engine.registerScene("Game", buildGameScene);
    if (options.scene == "Game" && !options.gallery) {
        writeMenuDefaults(engine.prefs());
        if (options.players) engine.prefs().setInt("numPlayer", *options.players == 4 ? 4 : 2);
    }
}

std::string dumpSceneState(Engine& engine) {
    std::string game = dumpGameScene(engine);
    if (!game.empty()) return game;
    std::string name = engine.sceneName();
    return "{\"scene\":\"" + name + "\",\"time\":" + std::to_string(engine.time()) + "}";
}
