#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "play/Match.hpp"

class GameObject;
class Scene;

// "Punteggio": the match's score sheet, a panel the person can open at any time of a match (its
// control by the game's others, and the key T). On the left a table, a row a hand and a column a
// seat, with the totals and the seats out greyed; on the right a chart of each seat's running total
// with the limit across it. Opened, it is read aloud when the reading is on.
class ScoreSheet : public Component {
public:
    static constexpr int kRowsShown = 10;  // the last hands; older ones are left to the chart
    static constexpr int kOrder = 950;     // above the end-of-hand panel, under adverts

    std::function<const play::MatchSheet*()> source;  // none outside a match
    std::function<std::string(int)> seatName;
    GameObject* panel = nullptr;
    GameObject* content = nullptr;  // rebuilt at each opening
    GameObject* control = nullptr;  // shown only in a match

    void update(float deltaTime, float timeSinceStart) override;

    bool available() const { return source && source() != nullptr; }
    bool shown() const;
    void open();
    void close();
    void toggle();

    // what the reading says, and what the dump shows
    std::string spoken() const;
    // the table as it is shown: a header row, a row a hand shown, the totals
    std::vector<std::vector<std::string>> rows() const;
    std::string chartPath() const;

private:
    void build(const play::MatchSheet& m);
    size_t builtHands_ = 0;
};

// The panel (hidden) and its control; source and seatName are the game's.
ScoreSheet* buildScoreSheet(Scene& scene, std::function<const play::MatchSheet*()> source,
                            std::function<std::string(int)> seatName);
ScoreSheet* scoreSheetOf(Scene* scene);
