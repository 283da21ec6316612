#pragma once

class Scene;

// Every sheet of pictures on one screen, for looking at them and for screenshots.
void buildGalleryScene(Scene& scene);
