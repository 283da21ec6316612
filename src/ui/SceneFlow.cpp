/*
 * Carries out the menu's and the game scene's small controls, with the preferences as the link
 * between the scenes: the number of players is stored as numPlayer before the game is loaded, not
 * passed along. The privacy banner works the same way, shown at the menu's start while the stored
 * acceptance is 0. The camera's fitting stands apart and works on the engine's camera alone.
 */
#include "ui/SceneFlow.hpp"

#include "platform/Browser.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/I18n.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "ui/SettingsControls.hpp"
#include "ui/Settings.hpp"

void MainMenu::start() {
    PreferenceStore& p = engine().prefs();
    settings::writeMenuDefaults(p);
    if (privacyPolicy) privacyPolicy->setActive(p.getInt("privacyPolicyAccepted") == 0);
}

namespace {
// Applied both when numPlayer is written and when it is read, so a stray stored value such as 0 or
// 7 counts as 4 and marks that choice.
int tableSize(int playersNumber) { return playersNumber == 2 || playersNumber == 3 ? playersNumber : 4; }
}  // namespace

void SelectPlayer::playGame(int playersNumber) {
    engine().prefs().setInt("numPlayer", tableSize(playersNumber));
    engine().loadScene("Game");
}

void SelectPlayer::choosePlayers(int playersNumber) {
    engine().prefs().setInt("numPlayer", tableSize(playersNumber));
    showChoice();
}

void SelectPlayer::showChoice() {
    const int n = tableSize(engine().prefs().getInt("numPlayer"));
    // The index is the number of players itself, so entries 0 and 1 are never the one shown.
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) marks[i]->setActive(int(i) == n);
}

void BtnPlay::play() { engine().loadScene("Game"); }

void BtnHome::start() { moveForLayout1280(gameObject()); }

void BtnHome::goHome() { engine().loadScene("MainMenu"); }

void BtnPrivacy::VisualPrivacy(const std::string& url) {
    bool opened = false;
    if (engine().services().browser) opened = engine().browser().openUrl(url);
    else engine().log().write("privacy: no browser to open " + printable(url));
    // a press that seems to do nothing is worse than the address to type
    if (note && note->text) {
        note->text->text = noteFor(opened, url);
        note->setActive(true);
    }
}

std::string BtnPrivacy::noteFor(bool opened, const std::string& url) {
    return opened ? tr("Apertura dell'informativa nel browser\u2026")
                  : trf("Nessun browser disponibile: l'informativa \u00e8 su {0}", url);
}

void BtnPrivacy::AcceptPrivacy() {
    engine().prefs().setInt("privacyPolicyAccepted", 1);
    if (privacyPolicyBanner) privacyPolicyBanner->setActive(false);
}

// With the default reference screen and a size of 5 on 1280 x 720: 5 / 1920 * 1080 = 2.8125,
// divided by 0.5625 / 1.7778 gives about 8.89, and / 1280 * 720 brings back 5.
float InitScenaGame::fittedSize(float s0, float screenHeight, float screenWidth, float targetAspect,
                                float cameraAspect, float pixelWidth, float pixelHeight) {
    float s = s0 / screenHeight * screenWidth;
    s = s / (targetAspect / cameraAspect);
    s = s / pixelWidth * pixelHeight;
    return s;
}

void InitScenaGame::fit() {
    mainCamera = &engine().camera();
    orthographicSize = mainCamera->orthographicSize;
    const float w = float(mainCamera->pixelWidth), h = float(mainCamera->pixelHeight);
    // Leaves the camera's size as it was, since both numbers are used in divisions or ratios.
    if (w <= 0 || h <= 0) return;
    mainCamera->orthographicSize =
        fittedSize(orthographicSize, screenHeight, screenWidth, targetAspect, mainCamera->aspect(), w, h);
}
