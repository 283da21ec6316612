#include "platform/sdl/SdlFrontEnd.hpp"

#include <SDL.h>
#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/App.hpp"
#include "platform/DrawList.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace {

constexpr int kMinWidth = 800;
constexpr int kMinHeight = 450;

bool writePng(const std::vector<uint32_t>& argb, int w, int h, const std::string& file, std::string& error) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) std::memcpy(data + y * stride, &argb[size_t(y) * w], size_t(w) * 4);
    cairo_surface_mark_dirty(s);
    cairo_status_t st = cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        error = std::string("impossibile scrivere ") + file + ": " + cairo_status_to_string(st);
        return false;
    }
    return true;
}

void drawFrame(App& app, SdlRenderer& r, SDL_Renderer* sdl, int w, int h, float pictureScale, float canvasScale) {
    Engine& e = app.engine();
    SDL_SetRenderDrawColor(sdl, 10, 40, 24, 255);
    SDL_RenderClear(sdl);
    if (!e.scene()) return;
    r.draw(buildDrawList(*e.scene(), e.camera(), e.canvas()), w, h, pictureScale, canvasScale);
}

// The scale pictures are drawn at follows the window's once a resize has settled, so that dragging
// the window's edge does not redraw every sheet at every frame. A change of the camera alone (a new
// scene) is followed at once.
class SettledScale {
public:
    static constexpr double kSettle = 0.25;
    SettledScale(float world, float canvas, int w, int h) : world_(world), canvas_(canvas), w_(w), h_(h) {}
    // true when the pictures must be drawn anew
    bool follow(float world, float canvas, int w, int h, double now) {
        bool resized = w != w_ || h != h_;
        w_ = w;
        h_ = h;
        if (resized) since_ = now;
        if (world == world_ && canvas == canvas_) {
            since_ = -1;
            return false;
        }
        if (since_ >= 0 && now - since_ < kSettle) return false;
        world_ = world;
        canvas_ = canvas;
        since_ = -1;
        return true;
    }
    float world() const { return world_; }
    float canvas() const { return canvas_; }

private:
    float world_, canvas_;
    int w_, h_;
    double since_ = -1;
};

bool readPixels(SDL_Renderer* sdl, int w, int h, std::vector<uint32_t>& out) {
    out.assign(size_t(w) * h, 0);
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) != 0) return false;
    for (auto& p : out) p |= 0xff000000u;  // the frame is opaque
    return true;
}

}  // namespace

bool displayAvailable() {
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    if (drv && *drv) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

bool saveScreenshot(App& app, const std::string& file, std::string& error) {
    Engine& e = app.engine();
    const int w = e.screen().width, h = e.screen().height;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return error = SDL_GetError(), false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        SDL_FreeSurface(surface);
        return error = SDL_GetError(), false;
    }
    bool ok;
    {
        SdlRenderer r(sdl, e.assets());
        drawFrame(app, r, sdl, w, h, e.camera().pixelsPerUnit(), e.canvas().scale());
        std::vector<uint32_t> px;
        ok = readPixels(sdl, w, h, px) && writePng(px, w, h, file, error);
        if (!ok && error.empty()) error = SDL_GetError();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return ok;
}

int runWindowed(App& app) {
    Engine& e = app.engine();
    const Options& o = app.options();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* win = SDL_CreateWindow("Scala 40", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       o.screenWidth.value_or(1280), o.screenHeight.value_or(720), flags);
    if (!win) {
        SDL_Log("finestra non creata: %s", SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(win, kMinWidth, kMinHeight);
    SDL_Renderer* sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        SDL_Log("nessun renderer: %s", SDL_GetError());
        SDL_DestroyWindow(win);
        return 1;
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(win), &mode) == 0) e.setCurrentResolutionWidth(mode.w);

    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    e.resize(pw, ph);
    app.openFirstScene();

    int exitCode = 0;
    {
        SdlRenderer r(sdl, e.assets());
        SettledScale scale(e.camera().pixelsPerUnit(), e.canvas().scale(), pw, ph);
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        double elapsed = 0;
        bool running = true;
        while (running && !e.quitRequested()) {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(win, &ww, &wh);
            SDL_GetRendererOutputSize(sdl, &pw, &ph);
            const float sx = float(pw) / ww, sy = float(ph) / wh;  // high-DPI: events come in window points
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                switch (ev.type) {
                case SDL_QUIT: running = false; break;
                case SDL_KEYDOWN:
                    if (ev.key.keysym.sym == SDLK_F11) {
                        bool full = SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                        SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.button == SDL_BUTTON_LEFT)
                        e.input().pointerDown({ev.button.x * sx, ph - ev.button.y * sy});
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.button == SDL_BUTTON_LEFT) e.input().pointerUp({ev.button.x * sx, ph - ev.button.y * sy});
                    break;
                case SDL_MOUSEMOTION: e.input().pointerMove({ev.motion.x * sx, ph - ev.motion.y * sy}); break;
                default: break;
                }
            }
            if (pw != e.screen().width || ph != e.screen().height) e.resize(pw, ph);
            Uint64 now = SDL_GetPerformanceCounter();
            // a stalled frame (window dragged, machine busy) must not make cards jump
            double dt = std::min(0.1, double(now - last) / freq);
            last = now;
            elapsed += dt;
            e.frame(dt);
            app.reapChildren();
            if (scale.follow(e.camera().pixelsPerUnit(), e.canvas().scale(), pw, ph, elapsed)) r.clearCache();
            drawFrame(app, r, sdl, pw, ph, scale.world(), scale.canvas());
            bool finishing = o.runFor && elapsed >= *o.runFor;
            if (finishing && o.screenshot) {
                std::vector<uint32_t> px;
                std::string err;
                if (!readPixels(sdl, pw, ph, px) || !writePng(px, pw, ph, *o.screenshot, err)) {
                    SDL_Log("screenshot: %s", err.empty() ? SDL_GetError() : err.c_str());
                    exitCode = 1;
                }
            }
            SDL_RenderPresent(sdl);
            if (finishing) running = false;
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(win);
    return exitCode;
}
