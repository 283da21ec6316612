#include "platform/sdl/SdlFrontEnd.hpp"

#include <SDL.h>
#include <cairo.h>

#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/App.hpp"
#include "art/Icon.hpp"
#include "platform/Prefs.hpp"
#include "ui/Settings.hpp"
#include "platform/DrawList.hpp"
#include "platform/Keys.hpp"
#include "platform/Log.hpp"
#include "platform/sdl/FrameGate.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace {

constexpr int kMinWidth = 800;
constexpr int kMinHeight = 450;

// The program's start, as near as a static of the front end gets: set before main runs.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

// The first frame on screen: one debug line, and with --bench-startup the figure and the end of the run.
void reportFirstFrame(Engine& e, bool benchStartup) {
    const double ms = millisSinceStart();
    e.log().write("first frame after " + std::to_string(int(std::lround(ms))) + " ms");
    if (!benchStartup) return;
    std::printf("first frame: %.0f ms\n", ms);
    std::fflush(stdout);
    e.requestQuit();
}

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

void drawItems(SdlRenderer& r, SDL_Renderer* sdl, const std::vector<DrawItem>& items, int w, int h, float pictureScale,
               float canvasScale) {
    SDL_SetRenderDrawColor(sdl, 10, 40, 24, 255);
    SDL_RenderClear(sdl);
    r.draw(items, w, h, pictureScale, canvasScale);
}

std::vector<DrawItem> drawList(App& app) {
    Engine& e = app.engine();
    return e.scene() ? buildDrawList(*e.scene(), e.camera(), e.canvas()) : std::vector<DrawItem>{};
}

void drawFrame(App& app, SdlRenderer& r, SDL_Renderer* sdl, int w, int h, float pictureScale, float canvasScale) {
    drawItems(r, sdl, drawList(app), w, h, pictureScale, canvasScale);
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
    // a resize is settling: the pictures will be drawn anew shortly
    bool pending() const { return since_ >= 0; }

private:
    float world_, canvas_;
    int w_, h_;
    double since_ = -1;
};

// Mesa's GL drivers (swrast_dri.so for llvmpipe, and the other *_dri.so) keep a few allocations in
// their static data, and SDL unloads the driver when it quits. LeakSanitizer runs after that, finds
// those blocks unreachable, and cannot even name the module they came from, so no suppression can
// match them. Kept mapped until the process ends, the driver's data stays a root and windowed
// sanitizer runs report only real leaks; at exit it costs nothing.
void keepGlDriversLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) -> int {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so")) static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            return 0;
        },
        &drivers);
    // after the walk: dlopen must not run while the loader's list is being walked
    for (const std::string& d : drivers) dlopen(d.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

bool readPixels(SDL_Renderer* sdl, int w, int h, std::vector<uint32_t>& out) {
    out.assign(size_t(w) * h, 0);
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) != 0) return false;
    for (auto& p : out) p |= 0xff000000u;  // the frame is opaque
    return true;
}

// The window's icon, drawn by the program.
void setIcon(SDL_Window* win) {
    Picture icon = art::appIcon(64);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.argb.data(), icon.width, icon.height, 32, icon.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    // SDL wants straight alpha
    for (uint32_t& p : icon.argb) {
        const uint32_t a = p >> 24;
        if (a == 0 || a == 255) continue;
        auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
    SDL_SetWindowIcon(win, s);
    SDL_FreeSurface(s);
}

// The window's size and full screen as the last run left them, unless the command line says otherwise;
// a stored size out of reason gives the default.
// A first window: about 80 % of the monitor's usable area, in the game's 16:9.
void defaultWindowSize(int& w, int& h) {
    w = 1280;
    h = 720;
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return;
    double fw = r.w * 0.8, fh = fw * 9 / 16;
    if (fh > r.h * 0.8) fh = r.h * 0.8, fw = fh * 16 / 9;
    w = std::max(kMinWidth, int(fw));
    h = std::max(kMinHeight, int(fh));
}

void rememberedWindow(const PreferenceStore& prefs, const Options& o, int& w, int& h, bool& full) {
    defaultWindowSize(w, h);
    const int sw = prefs.getInt(settings::kWindowWidth), sh = prefs.getInt(settings::kWindowHeight);
    if (sw >= kMinWidth && sw <= 16384 && sh >= kMinHeight && sh <= 16384) w = sw, h = sh;
    if (o.screenWidth) w = *o.screenWidth;
    if (o.screenHeight) h = *o.screenHeight;
    full = o.fullscreen || prefs.getInt(settings::kWindowFullScreen) == 1;
}

void storeWindow(SDL_Window* win, PreferenceStore& prefs) {
    const bool full = SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    prefs.setInt(settings::kWindowFullScreen, full ? 1 : 0);
    if (full) return;  // the size to come back to is the window's
    int w = 0, h = 0;
    SDL_GetWindowSize(win, &w, &h);
    if (w >= kMinWidth && h >= kMinHeight) {
        prefs.setInt(settings::kWindowWidth, w);
        prefs.setInt(settings::kWindowHeight, h);
    }
}

// The keys the game plays by, as the engine names them. A held key repeats only for moving the focus.
std::optional<KeyPress> gameKey(const SDL_KeyboardEvent& ev) {
    KeyPress k;
    k.shift = (ev.keysym.mod & KMOD_SHIFT) != 0;
    const SDL_Keycode sym = ev.keysym.sym;
    // Ctrl, Alt or the system key with a letter is a desktop shortcut, not a move (Ctrl+S must not
    // throw a card); Ctrl+Z alone is the game's, as the undo key
    if ((ev.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) && !(sym == SDLK_z && (ev.keysym.mod & KMOD_CTRL)))
        return std::nullopt;
    switch (sym) {
    case SDLK_LEFT: k.key = KeyPress::Left; break;
    case SDLK_RIGHT: k.key = KeyPress::Right; break;
    case SDLK_UP: k.key = KeyPress::Up; break;
    case SDLK_DOWN: k.key = KeyPress::Down; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: k.key = KeyPress::Return; break;
    case SDLK_ESCAPE: k.key = KeyPress::Escape; break;
    case SDLK_F1: k.key = KeyPress::F1; break;
    case SDLK_BACKSPACE: k.key = KeyPress::Backspace; break;
    case SDLK_TAB: k.key = KeyPress::Tab; break;
    case SDLK_KP_0: k.key = '0'; break;
    case SDLK_SPACE: k.key = ' '; break;
    default:
        if (sym == SDLK_z && (ev.keysym.mod & KMOD_CTRL)) k.key = 'u';  // Ctrl+Z is the undo key
        else if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) k.key = int(sym);
        else if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) k.key = '1' + int(sym - SDLK_KP_1);
        else return std::nullopt;
    }
    if (ev.repeat && k.key != KeyPress::Left && k.key != KeyPress::Right) return std::nullopt;
    return k;
}

int reportScript(const ScriptRunner& script) {
    std::fprintf(stderr, "%s\n", script.error()->text().c_str());
    return App::kScriptFailed;
}

}  // namespace

double millisSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count();
}

bool displayAvailable() {
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    if (drv && *drv) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

bool openDisplay(std::string& why) {
    if (!displayAvailable()) {
        why = "DISPLAY e WAYLAND_DISPLAY non sono impostate";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy") {
        const char* x = std::getenv("DISPLAY");
        why = "nessun server grafico risponde";
        if (x && *x) why += " su DISPLAY=" + printable(x, 60);
        why += "; il driver video \"" + (name.empty() ? std::string("?") : name) + "\" non mostra finestre";
        SDL_Quit();
        return false;
    }
    return true;
}

namespace {

// Draws the frame with SDL's software renderer; saves it when a file is given.
bool renderOffscreen(App& app, const std::string* file, std::string& error) {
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
        ok = !file || (readPixels(sdl, w, h, px) && writePng(px, w, h, *file, error));
        if (!ok && error.empty()) error = SDL_GetError();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

bool saveScreenshot(App& app, const std::string& file, std::string& error) {
    return renderOffscreen(app, &file, error);
}

bool drawOffscreen(App& app, std::string& error) { return renderOffscreen(app, nullptr, error); }

int runWindowed(App& app, bool benchStartup) {
    Engine& e = app.engine();
    const Options& o = app.options();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int startW = 1280, startH = 720;
    bool startFull = false;
    rememberedWindow(e.prefs(), o, startW, startH, startFull);
    if (startFull) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The first scene is built (its pictures measured) while SDL opens the window and its renderer,
    // a tenth of a second each; it is built at the size the window will have, and a high-DPI output
    // follows at the first frame. Nothing of SDL is touched by the scene, nor anything of the
    // scene by SDL, until the join.
    SDL_DisplayMode desktop;
    if (startFull && SDL_GetDesktopDisplayMode(0, &desktop) == 0) e.resize(desktop.w, desktop.h);
    else e.resize(startW, startH);
    std::thread builder([&app] { app.openFirstScene(); });
    SDL_Window* win = SDL_CreateWindow("Scala 40", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, startW, startH, flags);
    SDL_Renderer* sdl = nullptr;
    if (win) {
        SDL_SetWindowMinimumSize(win, kMinWidth, kMinHeight);
        sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl) sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    }
    builder.join();
    if (!win) {
        SDL_Log("finestra non creata: %s", SDL_GetError());
        return 1;
    }
    if (!sdl) {
        SDL_Log("nessun renderer: %s", SDL_GetError());
        SDL_DestroyWindow(win);
        return 1;
    }
    setIcon(win);  // drawn by the art, which the scene was using until the join
    keepGlDriversLoaded();

    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    e.resize(pw, ph);

    int exitCode = 0;
    {
        SdlRenderer r(sdl, e.assets());
        SettledScale scale(e.camera().pixelsPerUnit(), e.canvas().scale(), pw, ph);
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        double elapsed = 0;
        bool running = true;
        // Frames are drawn only when something shows differently; between them the loop sleeps on
        // the event queue until the next task is due (kMaxIdle at most, for the per-frame timers).
        FrameGate gate;
        bool forceDraw = true, wasStill = false, firstFrameShown = false;
        uint64_t frames = 0;
        double workTotal = 0, workMost = 0;
        constexpr double kMaxIdle = 0.25, kFrame = 1.0 / 60;
        // --script: played on the game's clock, one tick before each frame; the window stays open
        // when it ends. A screenshot is this moment's scene drawn into the window's back buffer and
        // read back; the frame that follows draws over it before anything is shown.
        ScriptRunner* script = app.script();
        if (script)
            script->screenshot = [&](const std::string& file, std::string& err) {
                drawFrame(app, r, sdl, pw, ph, scale.world(), scale.canvas());
                std::vector<uint32_t> px;
                if (!readPixels(sdl, pw, ph, px)) return err = SDL_GetError(), false;
                return writePng(px, pw, ph, file, err);
            };
        while (running && !e.quitRequested()) {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(win, &ww, &wh);
            SDL_GetRendererOutputSize(sdl, &pw, &ph);
            const float sx = float(pw) / ww, sy = float(ph) / wh;  // high-DPI: events come in window points
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                switch (ev.type) {
                case SDL_QUIT:
                    if (!e.quitGuard || e.quitGuard()) running = false;
                    break;
                case SDL_KEYDOWN:
                    if (ev.key.keysym.sym == SDLK_F11 || (ev.key.keysym.sym == SDLK_ESCAPE &&
                                                          (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP))) {
                        // F11 toggles full screen; Escape leaves it (and is the game's key otherwise)
                        bool full = SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                        SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                        storeWindow(win, e.prefs());
                        forceDraw = true;
                    } else if (auto k = gameKey(ev.key)) {
                        e.input().keyDown(*k);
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
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) storeWindow(win, e.prefs());
                    forceDraw = true;  // resized, uncovered, shown again: the window needs its picture
                    break;
                default: break;
                }
            }
            if (pw != e.screen().width || ph != e.screen().height) {
                e.resize(pw, ph);
                forceDraw = true;
            }
            Uint64 now = SDL_GetPerformanceCounter();
            // A stalled frame (window dragged, machine busy) must not make cards jump; after a sleep
            // on a still table nothing was moving, and the clock takes the whole pause.
            double dt = std::min(wasStill ? 2 * kMaxIdle : 0.1, double(now - last) / freq);
            last = now;
            elapsed += dt;
            const Uint64 workStart = SDL_GetPerformanceCounter();
            if (script && script->status() == ScriptRunner::Status::Running &&
                script->tick() == ScriptRunner::Status::Failed)
                exitCode = reportScript(*script);
            e.frame(dt);
            app.afterFrame();  // --autoplay: checks the frame's moves, starts the next game
            app.reapChildren();
            if (scale.follow(e.camera().pixelsPerUnit(), e.canvas().scale(), pw, ph, elapsed)) {
                r.clearCache();
                forceDraw = true;
            }
            ++frames;
            bool finishing = o.runFor && elapsed >= *o.runFor;
            const std::vector<DrawItem> items = drawList(app);
            const uint64_t signature = drawSignature(items);
            // the game's own work of the frame: its clock, its tasks, its draw list
            const double work = double(SDL_GetPerformanceCounter() - workStart) / freq;
            workTotal += work;
            workMost = std::max(workMost, work);
            const bool draw = gate.wants(signature, forceDraw || (finishing && o.screenshot));
            forceDraw = false;
            if (draw) drawItems(r, sdl, items, pw, ph, scale.world(), scale.canvas());
            if (finishing && script && script->status() == ScriptRunner::Status::Running) {
                script->stop("lo script non è finito entro --run-for");
                exitCode = reportScript(*script);
            }
            if (finishing && o.screenshot) {
                std::vector<uint32_t> px;
                std::string err;
                if (!readPixels(sdl, pw, ph, px) || !writePng(px, pw, ph, *o.screenshot, err)) {
                    SDL_Log("screenshot: %s", err.empty() ? SDL_GetError() : err.c_str());
                    exitCode = 1;
                }
            }
            if (draw) {
                SDL_RenderPresent(sdl);
                gate.drawn(signature);
                if (!firstFrameShown) reportFirstFrame(e, benchStartup);
                firstFrameShown = true;
            }
            if (finishing) running = false;
            if (!running || e.quitRequested()) break;
            // sleep: the rest of a 60 Hz frame after a drawn one (whatever vsync did) or while a script
            // plays (it acts once a frame, as a person would see it), or while the table is still
            // until the next task is due; an event ends either at once
            const bool scriptRunning = script && script->status() == ScriptRunner::Status::Running;
            double wait = 0;
            if (draw || scriptRunning) {
                wait = kFrame - double(SDL_GetPerformanceCounter() - now) / freq;
            } else if (!scriptRunning) {
                const double rate = e.input().pointerHeld() ? 1.0 : e.timeScale();
                const double next = e.scene() ? e.scene()->tasks().nextResumeAt() : HUGE_VAL;
                wait = idleWait(e.time(), next, rate, scale.pending() ? kFrame : kMaxIdle);
                if (o.runFor) wait = std::min(wait, std::max(0.0, *o.runFor - elapsed));
            }
            wasStill = !draw && !scriptRunning;
            if (wait > 0.001) SDL_WaitEventTimeout(nullptr, int(std::ceil(wait * 1000)));
        }
        char line[160];
        std::snprintf(line, sizeof line, "window: %llu frames drawn of %llu; the game's work %.2f ms a frame, %.1f at most",
                      static_cast<unsigned long long>(gate.presented()), static_cast<unsigned long long>(frames),
                      frames ? 1000 * workTotal / double(frames) : 0.0, 1000 * workMost);
        e.log().write(line);
        if (script) script->screenshot = nullptr;  // the renderer goes now
    }
    storeWindow(win, e.prefs());  // what the next run opens with
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(win);
    return exitCode;
}
