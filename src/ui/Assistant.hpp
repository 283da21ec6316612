#pragma once

#include <map>
#include <string>
#include <vector>

#include "card/CardRecord.hpp"
#include "platform/Component.hpp"

class Card;
class GameObject;
class MgrGame;

// The opening assistant: while the person selects cards, a label by the hand says what the
// selection is worth as the table would judge it, and a soft glow marks each table meld that a
// selected card could be laid off on, or whose joker it would free: the lay-off press's own
// judgement, asked of the game manager.
//
// The rules' checks write what jokers and aces stand for on the cards they judge; the assistant
// judges copies only, so that what it looks at never changes what a later joker exchange does.
namespace assist {

// The selection's best split into melds: its points, and the label's text (empty for no selection).
struct Verdict {
    bool forms = false;
    int points = 0;
    std::string text;
};
Verdict judgeSelection(const std::vector<const CardRecord*>& selection, bool opened);

// The lay-off press's own answer (MgrGame::planAppoggio, on copies): a press on the column with these
// cards selected would change it, by taking its joker or by laying them off. hand and taken as the
// plan takes them (none: the hand holds cards enough to throw).
bool fitsColumn(const std::vector<const CardRecord*>& cards, const std::vector<const CardRecord*>& column,
                const std::vector<const CardRecord*>* hand = nullptr, const CardRecord* taken = nullptr);
bool fitsColumn(const CardRecord& card, const std::vector<const CardRecord*>& column);

// The columns a selection lights: a press with any selected card alone, or with the whole selection,
// would change them.
std::vector<int> layOffColumns(const std::vector<const CardRecord*>& selection,
                               const std::map<int, std::vector<Card*>>& columns,
                               const std::vector<const CardRecord*>* hand = nullptr, const CardRecord* taken = nullptr);

}  // namespace assist

class Assistant : public Component {
public:
    MgrGame* mgr = nullptr;
    GameObject* label = nullptr;  // the plate by the hand, with its text

    void update(float deltaTime, float timeSinceStart) override;

    // what the label shows, empty while hidden
    std::string text() const;
    const std::vector<int>& glowing() const { return glowing_; }
    // the slowest judgement so far, in microseconds of the wall clock (for the bench and the log)
    double worstMicros() const { return worstMicros_; }

private:
    void judge();
    void placeGlows();
    void clear();

    std::vector<const Card*> lastSelection_;
    std::vector<const Card*> lastTable_;
    std::vector<const Card*> lastHand_;
    const Card* lastTaken_ = nullptr;
    bool lastOpened_ = false;
    bool judged_ = false;
    std::vector<int> glowing_;
    std::vector<GameObject*> glows_;
    double worstMicros_ = 0;
};

// Builds the label (hidden) and the component in the game scene.
Assistant* buildAssistant(class Scene& scene, MgrGame* mgr);
