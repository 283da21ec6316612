#pragma once

#include <string>

class App;

// Runs the application in a real window until it is closed or --run-for elapses. Returns the exit code.
int runWindowed(App& app);
// Draws the current frame off screen with SDL's software renderer and saves it as PNG.
bool saveScreenshot(App& app, const std::string& file, std::string& error);
// True when a display can be reached (an X or Wayland server, or a driver set by hand).
bool displayAvailable();
