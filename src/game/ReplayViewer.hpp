#pragma once

#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "play/Record.hpp"

class MgrGame;
class GameObject;
class Scene;

// A game record played back in the window, one move at a time: Right (or Space) shows the next
// position, Left the one before, Up the deal and Down the last; a line at the top tells which move
// is shown and who made it.
class ReplayViewer : public Component {
public:
    ReplayViewer(MgrGame& mgr, play::GameRecord record, play::Replay replay);
    void start() override;
    void onKey(const KeyPress& key) override;
    int shown() const { return index_; }
    int count() const { return int(replay_.positions.size()); }

private:
    void show(int index);
    std::string caption() const;

    MgrGame& mgr_;
    play::GameRecord record_;
    play::Replay replay_;
    int index_ = -1;
    GameObject* label_ = nullptr;
};

// The game scene for a record: no deal of its own, the viewer on it.
void buildReplayScene(Scene& scene, const play::GameRecord& record);
