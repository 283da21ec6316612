#pragma once

#include <string>

class Engine;
class MgrGame;

// The game scene as one JSON object, for tests and tools: the clock, the manager's turn fields, the
// stock, the discard pile bottom to top and the four seats with their hands in hand order. Numbers
// are rounded to four decimals, rotations to [0, 360).
std::string dumpGameState(const MgrGame& mgr, double time);
// The same for the engine's open scene; empty when it is not the game scene.
std::string dumpGameScene(const Engine& engine);
