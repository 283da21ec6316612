#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/DrawList.hpp"

class Assets;
struct Picture;

// Draws a frame's draw list with an SDL renderer: pictures are rendered by the program at the
// window's own resolution and kept as textures until the scale changes.
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, Assets& assets);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The scales say at which resolution pictures are drawn; they may lag behind the window's while
    // it is being resized, and the pictures are then stretched until they are drawn anew.
    void draw(const std::vector<DrawItem>& items, int pixelWidth, int pixelHeight, float worldPixelsPerUnit,
              float canvasScale);
    void clearCache();

private:
    struct Texture {
        SDL_Texture* tex = nullptr;
        float worldWidth = 0, worldHeight = 0;  // of the picture drawn at that scale
    };
    const Texture* texture(const Sprite& s, float ppu);
    SDL_Texture* upload(const Picture& p);
    SDL_Texture* textTexture(const DrawItem& d, int& w, int& h);

    SDL_Renderer* renderer_;
    Assets& assets_;
    bool premultipliedBlend_ = true;
    SDL_BlendMode premultiplied_;
    // (path, pixels per unit) -> textures of the sheet
    std::map<std::pair<std::string, int>, std::vector<Texture>> sheets_;
    struct TextEntry {
        SDL_Texture* tex;
        int w, h;
    };
    std::map<std::string, TextEntry> texts_;
};
