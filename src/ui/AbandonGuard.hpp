#pragma once

#include "platform/I18n.hpp"

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.hpp"

class GameObject;
class MgrGame;
class Scene;

// Asks before a game under way is left: going home, closing the window. While no game is under way
// (before the first deal, the end-of-game panel up) the way out is taken at once. Escape answers
// "No", Enter "Sì". A second window close while the question is up ends the program. On the menu the
// game under way is the saved one: a new game would replace it, so starting one asks first.
class AbandonGuard : public Component {
public:
    static constexpr const char* kQuestion = N_("Vuoi abbandonare la partita?");
    static constexpr const char* kKept = N_("La partita resta salvata: potrai riprenderla dal menu.");
    static constexpr const char* kLost = N_("La partita salvata andr\u00e0 persa: non potrai pi\u00f9 riprenderla.");

    MgrGame* mgr = nullptr;
    bool onMenu = false;  // the saved game is the one at stake; the menu's own keys reach the guard
    GameObject* panel = nullptr;
    GameObject* note = nullptr;  // the line on the kept game

    // a game dealt or being dealt, not yet over
    bool gameInProgress() const;
    // onYes at once when no game is under way, else after "Sì"
    void ask(std::function<void()> onYes);
    bool shown() const;
    void answer(bool yes);
    // the keys while the question is up; true when the key was the guard's
    bool onGuardKey(const KeyPress& k);
    // the window's close: true lets the program end
    bool allowQuit();

    void start() override;
    void onKey(const KeyPress& k) override;

private:
    bool savedGameExists() const;
    std::function<void()> onYes_;
    uint64_t askedAt_ = 0;  // the frame of the question: the key that asked is not its answer
};

// the hidden question panel and its component, object "AbandonGuard"
AbandonGuard* buildAbandonGuard(Scene& scene, MgrGame* mgr);
// the guard of the engine's open scene, if it has one
AbandonGuard* abandonGuardOf(Scene* scene);
