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
// selected card could be laid off on, or whose joker it would free.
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

// The lay-off's own test on copies: the card and the column, sorted by value, make a meld the table
// may hold; or the card frees the column's joker.
bool fitsColumn(const CardRecord& card, const std::vector<const CardRecord*>& column);
// the same for cards laid off together
bool fitsColumn(const std::vector<const CardRecord*>& cards, const std::vector<const CardRecord*>& column);

// The columns a selection lights: any selected card alone, or the selection as a whole, fits.
std::vector<int> layOffColumns(const std::vector<const CardRecord*>& selection,
                               const std::map<int, std::vector<Card*>>& columns);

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
    bool lastOpened_ = false;
    bool judged_ = false;
    std::vector<int> glowing_;
    std::vector<GameObject*> glows_;
    double worstMicros_ = 0;
};

// Builds the label (hidden) and the component in the game scene.
Assistant* buildAssistant(class Scene& scene, MgrGame* mgr);
