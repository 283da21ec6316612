#pragma once

#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/I18n.hpp"
#include "play/Position.hpp"

class GameObject;
class MgrGame;
class Scene;

// What to do next: one line above the person's hand that follows the turn (draw, then lay or throw;
// whose turn it is while the others play), and the controls "Cala" and "Scarta", which do what a
// press on the table and on the pile do, shown on the person's turn only and lit only when the game
// would take the move.
namespace prompt {

// The line for the seat in turn: -1 nobody (no line). personTurn: the person's own turn, played by
// them; who: the name of the seat in turn otherwise.
std::string textFor(int current, bool personTurn, bool drawn, bool opened, const std::string& who);

}  // namespace prompt

class TurnPrompt : public Component {
public:
    static constexpr const char* kDealing = N_("Si danno le carte: un clic sul tavolo per fare presto");
    MgrGame* mgr = nullptr;
    GameObject* line = nullptr;
    GameObject* cala = nullptr;
    GameObject* scarta = nullptr;
    // the names of the seats, 0 the person ("Tu")
    std::vector<std::string> names{"Tu", "Ovest", "Nord", "Est"};

    void update(float deltaTime, float timeSinceStart) override;

    std::string text() const;
    bool calaLit() const { return calaLit_; }
    bool scartaLit() const { return scartaLit_; }

private:
    bool calaLit_ = false;
    bool scartaLit_ = false;
    // what the lit controls were judged on
    bool judged_ = false;
    std::vector<int> judgedSelection_;
    play::Position judgedPosition_;
};

TurnPrompt* buildTurnPrompt(Scene& scene, MgrGame* mgr);
