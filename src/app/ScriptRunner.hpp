#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card/CardToken.hpp"
#include "platform/Keys.hpp"
#include "platform/Math.hpp"

class Engine;
class HeadlessBackend;

// Scripted play: the person's moves read from a text, one command a line, and played through the
// real input path. Every tap is a pointer press and release queued on the engine's input at the
// screen point where the thing named is visible, checked with the same hit test a mouse click goes
// through, so that a script does exactly what a click does and never calls the game itself.
//
//   tap 7a | tap Qd.1 | tap X6   a card of the person's hand (seat 0)
//   tap stock | tap pile         the stock, the top card of the discard pile
//   tap table                    a free spot of the table
//   tap col N                    the last card of table column N
//   tap ui NAME                  an interface element by object name
//   drag 7a N                    a hand card to place N (0-based) of the row
//   drag 7a pile | table | col N a hand card dropped on the pile, a free spot of the table, the
//                                last card of column N: the move a press there makes
//   key p | key Right | key shift+Right | key space | key 1 | key Return | key Escape | key F1
//                                a key press, queued on the engine's input as the keyboard's are
//   wait S | wait turn | wait panel
//   screenshot FILE | dump
//   deal south|west|north|east|pile|stock|table CARDS...
//                                fixes cards of the next deal (a seat's hand, the first discard, the
//                                stock's top after it, one meld lying on the table when the deal
//                                ends); the rest comes from the shuffle. Not a move: it sets up a game
//                                to reproduce, so put it before the deal begins.
//
// `#` starts a comment; blank lines are ignored. Times are game time, in a window too. Every command
// is followed by at least one frame before the next one acts.

struct ScriptError {
    int line = 0;
    std::string message;
    // "script:LINE: message", as the program reports it
    std::string text() const;
};

struct ScriptCommand {
    enum class Kind { Tap, Drag, Key, Wait, WaitTurn, WaitPanel, Screenshot, Dump, Deal };
    enum class Target { Card, Stock, Pile, Table, Column, Ui };
    Kind kind = Kind::Dump;
    int line = 0;
    Target target = Target::Card;  // of a tap; of a drag where it drops (Card: a place of the row)
    CardId card;                   // a tap on a hand card, a drag
    std::string token;             // the card as written
    int number = 0;                // the column of `tap col`, the place of `drag`
    double seconds = 0;            // `wait S`
    std::string name;              // `tap ui`, the screenshot's file
    std::vector<int> codes;        // the card codes of `deal`; its seat (or pile, stock) in number
    KeyPress key;                  // `key`
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;  // the first bad line; nothing runs then
};
ParsedScript parseScript(std::string_view text);

class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed };

    // How the runner presses, in game seconds. A tap is held well under the card's drag time, as a
    // finger would; after it the game runs past the card's own HOLD_TO_DRAG delay, when a tap on a
    // hand card acts, and a little more so the act has had its frame. A drag moves in a few steps,
    // one a frame, as a hand would. A wait for the game gives up after ten minutes of game time: a
    // whole game of computer turns ends well within that.
    static constexpr double kTapHold = 0.1;
    static constexpr double kTapSettle = 0.05;
    static constexpr int kDragSteps = 8;
    static constexpr double kWaitLimit = 600;

    using Screenshot = std::function<bool(const std::string& file, std::string& error)>;

    ScriptRunner(Engine& engine, std::vector<ScriptCommand> commands);

    // saves the frame as FILE; left unset, a screenshot line fails
    Screenshot screenshot;
    // receives each `dump` line as it is made (the dumps are kept as well)
    std::function<void(const std::string&)> onDump;
    // A command whose target is not there (a card not in the hand, a missing column, an empty pile,
    // a hidden control, no game open) is skipped, with a note on standard error, instead of failing
    // the script: random input appended to a script plays on whatever the game has become.
    bool lenient = false;

    // Called once per frame, before it: carries the script on and queues its input for the frame.
    Status tick();
    Status status() const { return status_; }
    // ends a script the loop has cut short (a time cap, the game quitting) as failed at its current line
    void stop(const std::string& why);
    const std::optional<ScriptError>& error() const { return error_; }
    const std::vector<std::string>& dumps() const { return dumps_; }

private:
    enum class Step { Pending, Done, Error };
    Step advance(const ScriptCommand& c);
    Step tap(const ScriptCommand& c);
    Step drag(const ScriptCommand& c);
    Step waitFor(const ScriptCommand& c, bool ready, const char* what);
    Step fail(const ScriptCommand& c, std::string message);
    // the target is not there: a failure, or with lenient a skipped command
    Step miss(const ScriptCommand& c, std::string message);
    bool findPoint(const ScriptCommand& c, Vec2& screen, std::string& why);
    double now() const;

    Engine& engine_;
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    bool started_ = false;
    Status status_ = Status::Running;
    std::optional<ScriptError> error_;
    std::vector<std::string> dumps_;

    // the command under way
    int phase_ = 0;
    double begun_ = 0;    // game time when it began
    double pressed_ = 0;  // game time of the frame that handed out its press
    bool held_ = false;   // its press is down
    Vec2 point_;          // screen point of its press
    Vec2 dragTo_;         // screen point of a drag's drop
    int moves_ = 0;
};

// Runs a whole script on a headless engine, frame by frame, for tests. ok false with the line and
// message of the first failure (a syntax error before anything runs).
struct ScriptResult {
    bool ok = false;
    int line = 0;
    std::string message;
    std::vector<std::string> dumps;
};
ScriptResult runScript(HeadlessBackend& driver, std::string_view text, ScriptRunner::Screenshot screenshot = {});
