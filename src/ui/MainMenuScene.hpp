#pragma once

class Scene;

// The menu scene "MainMenu": the logo on the chosen table colour, the choice of two or four players
// and the play control, the settings and personalisation panels, and the privacy banner until the
// policy is accepted.
void buildMainMenuScene(Scene& scene);

// The privacy policy's web address (a build setting).
extern const char* const kPrivacyUrl;
