#pragma once

// What the run asks of its next game scene (the menu, --deal, --resume) and remembers of the last
// one. The engine keeps it (Engine::state), so each engine has its own.
struct GameRequests {
    // fresh deal numbers from the system's random device (a window run without --seed)
    bool freshFromDevice = false;
    // taken by the game scene's start
    int deal = 0;
    bool resume = false;
    int lastDealNumber = 0;  // the last deal of the run, for the menu's number field
    // the computer's level asked on the command line (--level), over the setting; -1 none
    int computerLevel = -1;
};
