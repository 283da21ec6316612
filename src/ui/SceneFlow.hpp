#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.hpp"

class Camera;
class GameObject;

// How the application moves between its two scenes, "MainMenu" and "Game", and what each does at its
// start besides the game itself: the menu's defaults and privacy banner, the choice of players, the
// play and home controls, the policy's controls, and the game camera's fitting.

// The menu's controller: at its start writes numPlayer and the missing defaults, then shows the
// privacy banner while the policy has not been accepted. Attached first in the menu, so every other
// control of the menu starts with the defaults in place.
class MainMenu : public Component {
public:
    GameObject* privacyPolicy = nullptr;
    void start() override;
};

// The choice of players and the start of a game.
class SelectPlayer : public Component {
public:
    // marks of the choices by number of players, shown on the one numPlayer holds
    std::array<GameObject*, 5> marks{};

    void start() override { showChoice(); }
    // writes numPlayer (2 or 3 as given, 4 for anything else) and switches to the game
    void playGame(int playersNumber);
    // writes numPlayer and marks the choice, for the play control to start
    void choosePlayers(int playersNumber);

private:
    void showChoice();
};

// Play: the game with the stored numPlayer.
class BtnPlay : public Component {
public:
    void play();
};

// Home: back to the menu; the game in progress is abandoned (its deal already counted it).
class BtnHome : public Component {
public:
    void start() override;
    void goHome();
};

// The privacy banner's controls.
class BtnPrivacy : public Component {
public:
    GameObject* privacyPolicyBanner = nullptr;
    // where the press is answered: the browser opening, or the address when none opens
    GameObject* note = nullptr;
    // opens the policy in the browser; the acceptance does not change
    void VisualPrivacy(const std::string& url);
    static std::string noteFor(bool opened, const std::string& url);
    // records the acceptance and hides the banner for good
    void AcceptPrivacy();
};

// Fits the game camera to the screen when the game scene starts, from the reference screen the
// table was laid out for; with a camera whose aspect is the screen's it keeps the size the scene set.
class InitScenaGame : public Component {
public:
    float screenHeight = 1920;
    float screenWidth = 1080;
    float targetAspect = 0.5625f;
    float orthographicSize = 0;
    Camera* mainCamera = nullptr;

    void start() override { fit(); }
    void fit();
    // the arithmetic of fit, in single precision and in its order
    static float fittedSize(float s0, float screenHeight, float screenWidth, float targetAspect, float cameraAspect,
                            float pixelWidth, float pixelHeight);
};
