#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "play/Moves.hpp"
#include "play/Position.hpp"

class GameObject;
class MgrGame;
class PreferenceStore;
class Random;
class Scene;

// The story of the game as the person follows it: who sits where (a name and a portrait for each
// computer seat, "Tu" for the person, with the cards held and whether the seat has opened), each move
// of another seat told briefly by that seat, and the log of every move of the game so far (key L
// and the control "Mosse"). The sentences are the game's own (play::moveSentence); the voice reads
// the spoken twin of each.
namespace story {

// the names a computer seat may take, in the order of the portraits ("Png/ritratti")
inline constexpr std::array<const char*, 8> kNames{"Giulia", "Marco", "Lucia", "Paolo",
                                                   "Chiara", "Franco", "Anna",  "Nino"};
// The names of seats 1..3 as indices into kNames, kept in the settings ("seatNames", three distinct
// indices "0,3,5"): chosen at random the first time, or again when what is stored does not read.
std::array<int, 4> seatNames(PreferenceStore& prefs, Random& random);
inline constexpr const char* kSeatNamesKey = "seatNames";

struct Entry {
    int seat = -1;
    std::string written, spoken;
};

}  // namespace story

class GameStory : public Component {
public:
    MgrGame* mgr = nullptr;
    // 0 the person ("Tu"), then the computer seats' names
    std::array<std::string, 4> names{"Tu", "Ovest", "Nord", "Est"};
    std::array<int, 4> portraits{-1, 0, 1, 2};

    // the game so far, oldest first; emptied when a game starts
    const std::vector<story::Entry>& log() const { return log_; }
    // what the seat's bubble shows now, empty when hidden
    std::string bubble(int seat) const;
    bool logShown() const;
    void showLog(bool on);
    // the entries told since the last call, for the voice
    std::vector<story::Entry> takeSpoken();

    // the seat's name as the sentences use it: empty for the person (the second person)
    std::string who(int seat) const { return seat == 0 ? std::string() : names[size_t(seat)]; }

    void onMove(const play::Position& before, const play::Move& m);
    void onUndo();
    void onGameStart();

    void onKey(const KeyPress& key) override;
    void update(float deltaTime, float timeSinceStart) override;

    // given by the builder
    std::array<GameObject*, 4> plates{};   // name plates, by seat
    std::array<std::vector<GameObject*>, 4> plateParts;  // each plate and what lies on it
    std::array<GameObject*, 4> details{};  // "13 carte · ha aperto"
    std::array<GameObject*, 4> bubbles{};  // seats 1..3
    GameObject* logPanel = nullptr;
    std::vector<GameObject*> logLines;
    GameObject* logTitle = nullptr;

private:
    void add(int seat, std::string written, std::string spoken);
    void place();
    friend GameStory* buildGameStory(Scene& scene, MgrGame* mgr);
    // whether a card of the table's melds, a game control or a pile's name lies in the world box lo..hi
    bool overMelds(Vec2 lo, Vec2 hi) const;
    // every card of north's row face up (the hands shown at the game's end)
    bool northShowsFaces() const;
    bool roomLeftOfNorth(Vec2 at, Vec2 half);
    void fillLog();

    std::vector<story::Entry> log_;
    std::vector<story::Entry> spoken_;
    std::array<double, 4> bubbleUntil_{};
    std::array<std::vector<UiRect>, 4> plateBase_;  // each plate part's rectangle as built
    std::array<Vec2, 4> plateAt_{}, bubbleAt_{};  // kept while a hand is empty or on its way
    std::array<Vec2, 4> plateShown_{};  // where each plate stands after the window's edges, world
    std::array<std::string, 4> bubbleText_{};
    double now_ = 0;
};

// Builds the plates, the bubbles and the log panel (hidden) and hooks the story to the game's moves.
GameStory* buildGameStory(Scene& scene, MgrGame* mgr);
