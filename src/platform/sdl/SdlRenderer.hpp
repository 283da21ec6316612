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

    void draw(const std::vector<DrawItem>& items, int pixelWidth, int pixelHeight, float worldPixelsPerUnit,
              float canvasScale);
    void clearCache();

private:
    SDL_Texture* texture(const Sprite& s, float ppu);
    SDL_Texture* upload(const Picture& p);
    SDL_Texture* textTexture(const DrawItem& d, int& w, int& h);

    SDL_Renderer* renderer_;
    Assets& assets_;
    bool premultipliedBlend_ = true;
    SDL_BlendMode premultiplied_;
    // (path, pixels per unit) -> textures of the sheet
    std::map<std::pair<std::string, int>, std::vector<SDL_Texture*>> sheets_;
    struct TextEntry {
        SDL_Texture* tex;
        int w, h;
    };
    std::map<std::string, TextEntry> texts_;
};
