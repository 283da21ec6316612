#pragma once

#include <array>
#include <string>

#include "platform/Component.hpp"

class GameObject;
class MgrGame;
class Scene;

// In a match, a small plate by each seat in play: its name and its total so far; a seat out of the
// match keeps its plate, greyed, with "fuori", while its place on the table stays empty. Nothing
// shows in a single hand.
class SeatPlates : public Component {
public:
    MgrGame* mgr = nullptr;
    std::array<GameObject*, 4> plates{};
    void update(float deltaTime, float timeSinceStart) override;
    // what plate `seat` says, empty when hidden (the state dump and the tests)
    std::string plateText(int seat) const;
};

SeatPlates* buildSeatPlates(Scene& scene, MgrGame* mgr);
