#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "play/Level.hpp"

// The command line of the program.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool log = false;
    bool gallery = false;
    bool showcase = false;
    bool dumpState = false;
    bool fullscreen = false;
    std::optional<std::string> dataDir;
    std::optional<double> runFor;       // seconds (virtual when headless)
    std::optional<std::uint64_t> seed;
    std::optional<int> screenWidth, screenHeight;
    std::optional<std::string> scene;   // scene to open instead of the menu
    std::optional<int> players;         // 2 or 4, with --scene Game
    std::optional<std::string> screenshot;
    std::optional<std::string> script;  // moves to play, one command a line
    bool scriptLenient = false;         // a script command whose target is not there is skipped
    bool autoplay = false;              // every seat the computer's, game after game
    std::optional<int> games;           // with --autoplay: how many games
    bool bench = false;                 // with --autoplay: the signature of the computer's play
    std::optional<std::string> record;  // write each game's record in this folder
    std::optional<std::string> replay;  // play this record back
    bool dumpMoves = false;             // with --replay --headless: the state after each move, a JSON line each
    bool animate = false;               // with --autoplay --headless: through the game scene, frame by frame
    std::optional<int> deal;            // the game scene with this deal number, 1..999999
    bool resume = false;                // the game scene with the saved game
    std::optional<std::string> lang;       // "it" or "en" for this run, whatever the settings say
    std::optional<std::string> speechLog;  // record the utterances to this file, as SCALA40_SPEECH_LOG
    // the computer's level: for self-play (Principiante when not given) and the game scene's computer
    // seats (the setting "Livello del computer" when not given)
    std::optional<play::Level> level;
    // --arena A B: the two levels measured against each other, on --deals deals
    std::optional<std::pair<play::Level, play::Level>> arena;
    std::optional<int> deals;
    std::optional<int> threads;
    std::optional<int> match;  // --match 101: a match to that limit (not played yet)
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the line was understood
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();
