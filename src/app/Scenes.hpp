#pragma once

#include <string>

#include "app/Options.hpp"

class Engine;

// Registers every scene of the game with the engine.
void registerScenes(Engine& engine, const Options& options);
// The open scene as one JSON object, for --dump-state.
std::string dumpSceneState(Engine& engine);
