#pragma once

#include <vector>

#include "card/CardRecord.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Task.hpp"

class Card;
class GameObject;
class MgrGame;
class Scene;

// The end of a game: the opponents' remaining cards turn face up where they lie, each hand with the
// points it still holds, and the end-of-game panel opens a moment later, so that the person sees how
// close the others were.
namespace handsShown {

// What a hand's cards count (play::cardPoints: ace 11, 2..9 their value, 10 to king 10, a joker 25).
int handPoints(const std::vector<Card*>& hand);

}  // namespace handsShown

class HandsShown : public Component {
public:
    MgrGame* mgr = nullptr;
    std::vector<GameObject*> labels;  // per seat, the points by the hand (seat 0's is never shown)

    // winner: the seat that went out, -1 when the stock ran out
    void show(int winner);
    // the text by the seat's hand, empty while none shows
    std::string labelText(int seat) const;
    void update(float deltaTime, float timeSinceStart) override;

private:
    Task panelAfterPause(int winner);
    void clearOfEastsPlate(GameObject& label, Vec2 below);
    std::vector<int> shownCount_ = std::vector<int>(4, -1);
};

// The end of a game as MgrGame ends it: the hands shown, then the panel (at once when the scene has
// no HandsShown).
void showHandsThenPanel(MgrGame& m, int winner);

HandsShown* buildHandsShown(Scene& scene, MgrGame* mgr);
