#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "card/CardRecord.hpp"
#include "platform/Component.hpp"

class Card;
class MgrGame;
class Scene;
class Speech;

// Spoken play in the game scene: says each move as the game's story tells it (the spoken twin of the
// log's sentence, for every seat and the person), and watches the scene from frame to frame for the
// rest — the turn, the messages shown, the assistant's label, the focused card — through the run's
// Speech. V turns the reading on and off, R reads the whole
// situation. It only reads the game, so it can never hold a move up.
class SpeechPlay : public Component {
public:
    MgrGame* mgr = nullptr;
    Speech* speech = nullptr;

    void update(float deltaTime, float timeSinceStart) override;
    void onKey(const KeyPress& key) override;
    std::string situationNow() const;
    // the texts of the panels open now (the guard, the end of a game, the keys) and the hands' points
    std::string panelsNow() const;

private:
    // a move, a message, a panel: said with what the next frames add
    void say(const std::string& text);
    // what follows a move (the focus, the assistant's label)
    void sayAfter(const std::string& text);
    void flush(bool now = false);
    static constexpr uint64_t kMoveHold = 2;  // frames
    std::string pending_;  // the words still to say
    uint64_t holdUntil_ = 0;
    bool idle_ = false;  // frames passed with the reading off: the next one only catches up
    int seat_ = -2;
    std::string panels_;  // what the open panels said when last read
    std::string message_;
    std::string assistant_;  // the assistant's label as last seen
    const Card* focus_ = nullptr;
    bool focusSelected_ = false;
    int deal_ = -1;
};

SpeechPlay* buildSpeechPlay(Scene& scene, MgrGame* mgr);
