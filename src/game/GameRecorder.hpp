#pragma once

#include <string>

#include "platform/Component.hpp"
#include "play/Record.hpp"

class MgrGame;
class Scene;

// Writes the record of each game of the scene (--record DIR): the deal, the seats, every move and
// undo in order, and how it ended, as one file a game (RecordFiles). A game left before its end is
// written as abandoned. A resumed game, or one dealt with melds already on the table, starts from no
// deal a record can name, and is not recorded (the log says so).
class GameRecorder : public Component {
public:
    GameRecorder(MgrGame& mgr, std::string folder);
    ~GameRecorder() override;
    // the file of the last record written, empty before the first
    const std::string& lastWritten() const { return lastWritten_; }

private:
    void begin(const play::Position& start, const std::vector<int>* dealOrder);
    void finish(const std::string& end);

    MgrGame& mgr_;
    std::string folder_;
    play::GameRecord record_;
    bool recording_ = false;
    std::string lastWritten_;
};

// Adds the recorder to the game scene being built.
void attachGameRecorder(Scene& scene, const std::string& folder);
