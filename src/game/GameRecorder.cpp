/*
 * Turns the game manager's notifications into a record held in memory and written out once. The
 * constructor subscribes to game starts, moves and undos; begin opens a record, the move and undo
 * observers append lines, and finish writes it when a position is over, a new game starts or the
 * recorder is destroyed. The recording_ flag ties these together: moves and undos arriving while
 * it is down are ignored.
 */
#include "game/GameRecorder.hpp"

#include <cstdio>

#include "game/MgrGame.hpp"
#include "game/RecordFiles.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "play/DealNumber.hpp"
#include "players/Giocatore.hpp"

GameRecorder::GameRecorder(MgrGame& mgr, std::string folder) : mgr_(mgr), folder_(std::move(folder)) {
    mgr_.gameStartObservers.push_back(
        [this](const play::Position& start, const std::vector<int>* order) { begin(start, order); });
    mgr_.moveObservers.push_back([this](int seat, const play::Move& m, const play::Position& p) {
        if (!recording_) return;
        // Appended before the check for the end, so the winning or last move is in the record that
        // finish writes.
        record_.lines.push_back({seat, false, m});
        if (p.over) finish(play::endOf(p));
    });
    mgr_.undoObservers.push_back([this](int seat) {
        // An undo adds a line with an empty move; the move taken back stays listed.
        if (recording_) record_.lines.push_back({seat, true, {}});
    });
}

GameRecorder::~GameRecorder() {
    // the scene goes with a game under way: what was played is kept
    if (recording_) finish("abandoned");
}

void GameRecorder::begin(const play::Position& start, const std::vector<int>* dealOrder) {
    // Must come before record_ is reset below, or the interrupted game's lines would be lost.
    if (recording_) finish("abandoned");
    if (!dealOrder) {
        engine().log().write("record: a resumed game, or one dealt with melds on the table, is not recorded");
        return;
    }
    record_ = play::GameRecord{};
    record_.dealNumber = start.dealNumber;
    record_.players = start.players;
    record_.first = start.first;
    record_.rules = start.rules;
    record_.seatsOut = start.seatsOut;
    // An empty seat counts as no person; with the seats as initScene sets them, only seat 0 is
    // true.
    for (int s = 0; s < 4; ++s) record_.person[size_t(s)] = mgr_.players[size_t(s)] && !mgr_.players[size_t(s)]->automatic;
    // a fixed deal (a script's) names its cards; a numbered one needs only its number
    if (!DealNumber::valid(start.dealNumber) || DealNumber::shuffle(start.dealNumber) != *dealOrder) record_.stock = *dealOrder;
    recording_ = true;
}

void GameRecorder::finish(const std::string& end) {
    // Lowered even if the write fails, so the destructor or the next begin does not finish the
    // same record twice.
    recording_ = false;
    record_.end = end;
    std::string why;
    if (const auto path = RecordFiles::write(folder_, record_, why)) {
        lastWritten_ = *path;
    } else {
        // the game goes on; a record that cannot be written is told once, not silently dropped
        std::fprintf(stderr, "scala40: la registrazione della partita non è stata scritta: %s\n", why.c_str());
    }
}

// Call it once the scene holds its MgrGame object, found here by name; without one, nothing is
// attached.
void attachGameRecorder(Scene& scene, const std::string& folder) {
    GameObject* o = scene.find("MgrGame");
    MgrGame* mgr = o ? o->getComponent<MgrGame>() : nullptr;
    if (!mgr) return;
    scene.create("GameRecorder")->addComponent<GameRecorder>(*mgr, folder);
}
