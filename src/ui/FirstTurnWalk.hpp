#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "play/Position.hpp"
#include "ui/WalkSteps.hpp"

class DataFiles;
class GameObject;
class MgrGame;
class Scene;

// A rectangle in canvas units from the window's lower left corner.
struct CalloutBox {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float top() const { return y + h; }
    bool meets(const CalloutBox& o) const { return x < o.right() && o.x < right() && y < o.top() && o.y < top(); }
    // the area this and o share
    float overlap(const CalloutBox& o) const;
};
// Where a box of w x h goes beside target, inside a canvas of canvasW x canvasH: of the places around
// the target (above, below, beside, at its corners), the one that covers least of what should stay
// in sight (clear) and never the target itself, the nearest of those that cover nothing.
CalloutBox placeCallout(const CalloutBox& target, float w, float h, float canvasW, float canvasH,
                        const std::vector<CalloutBox>& clear);

// The guided walk through the person's first turn. A first game (no game counted yet in the
// statistics, the walk neither taken nor refused) asks, once the person's first turn has begun:
// the deal is over then and no advert covers a turn of the person. After "Sì, guidami" each step
// of the turn shows a short sentence in a box by the thing to press, framed in gold, and moves on
// as the game's state does; "Salta la guida" (or Escape) ends it at any step.
//
// Nothing of it takes a press meant for the game: only its own controls are pressable, and the game's
// keys go on working under it. The question takes no key either (Escape still asks to leave the
// game); it lapses, as refused, when the first turn ends unanswered.
class FirstTurnWalk : public Component {
public:
    enum class State { Idle, Offered, Walking, Ended };

    MgrGame* mgr = nullptr;
    GameObject* offer = nullptr;
    GameObject* callout = nullptr;
    GameObject* heading = nullptr;
    std::vector<GameObject*> lines;
    GameObject* skip = nullptr;  // "Salta la guida"
    GameObject* done = nullptr;  // "Ho capito", on the last step
    GameObject* frame = nullptr;

    // From the scene's build, before the deal: whether this game asks (a first game, not resumed),
    // walks at once (asked for again from "Come si gioca") or does neither.
    void arm(bool firstGame, bool resumed);

    State state() const { return state_; }
    bool offerShown() const;
    walk::Step step() const { return state_ == State::Walking ? step_ : walk::Step::None; }
    void answer(bool yes);
    void end();
    // Escape while a step shows: true when the key was the walk's
    bool onEscape();

    void update(float deltaTime, float timeSinceStart) override;

private:
    void show(walk::Step s);
    const walk::Facts& facts();
    GameObject* targetOf(walk::Step s) const;
    std::vector<CalloutBox> keepClear();
    State state_ = State::Idle;
    walk::Step step_ = walk::Step::None;
    walk::Step shown_ = walk::Step::None;
    // the facts are asked of the computer's search: again only when the position changes
    play::Position seen_;
    bool seenValid_ = false;
    bool seenPlays_ = false;
    walk::Facts facts_;
    std::array<float, 5> layout_{};  // the step and box last laid out
};

// The offer and the callout, hidden, and their component (object "FirstTurnWalk"). files: where the
// statistics are counted (none: no walk, as in a record's viewer).
FirstTurnWalk* buildFirstTurnWalk(Scene& scene, MgrGame* mgr, DataFiles* files);
FirstTurnWalk* firstTurnWalkOf(Scene* scene);

// the lines of text at font size font that fit width canvas units, broken between words
std::vector<std::string> wrapText(const std::string& text, float width, float font, bool bold);
