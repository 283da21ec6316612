#pragma once

#include <string>

class App;

// Runs the application in a real window until it is closed or --run-for elapses, playing the
// --script if there is one (the window stays open after it). Returns the exit code: 4 when the
// script failed. With benchStartup (--bench-startup) it prints "first frame: N ms" once its first
// frame is on screen, and ends.
int runWindowed(App& app, bool benchStartup = false);
// Draws the current frame off screen with SDL's software renderer and saves it as PNG.
bool saveScreenshot(App& app, const std::string& file, std::string& error);
// The same drawing, kept nowhere: what a headless run's first frame costs.
bool drawOffscreen(App& app, std::string& error);
// milliseconds since the program started
double millisSinceStart();
// True when a display can be reached (an X or Wayland server, or a driver set by hand).
bool displayAvailable();
// Starts SDL's video for a window run. False, with SDL stopped again and why (Italian, for the person)
// set, when there is no display, SDL cannot start, or SDL fell back to a driver that shows nothing
// ("offscreen", "dummy": what it picks when the display named by DISPLAY does not answer).
bool openDisplay(std::string& why);
