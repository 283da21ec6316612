#pragma once

class Scene;

// The menu scene (for now a title screen over the table surface).
void buildMainMenuScene(Scene& scene);
