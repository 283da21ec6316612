#include "art/Sheets.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace art {

namespace {

constexpr double TABLE_W = 24.0, TABLE_H = 13.5;

// Fixed-seed noise so that every run draws the same table.
struct Rng {
    uint32_t s;
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float unit() { return (next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
};

// Noise shared by every table and every size, in tiles 256 pixels wide so that a row of pixels reads
// them in order: fine grain, short horizontal fibres, and a soft mottle whose rows repeat on another
// period, so the tiles never line up on screen.
struct Noise {
    static constexpr int W = 256;
    static constexpr int FINE_H = 256;
    static constexpr int MOTTLE_W = 512;
    static constexpr int MOTTLE_H = 331;
    static constexpr int CELL = 32;
    std::vector<float> fine, fibre, mottle;
    Noise() : fine(W * FINE_H), fibre(W * FINE_H), mottle(MOTTLE_W * MOTTLE_H) {
        Rng r{0x9E3779B9u};
        for (float& f : fine) f = r.unit() * 2 - 1;
        for (int y = 0; y < FINE_H; ++y) {
            const float* src = &fine[((y * 7 + 13) % FINE_H) * W];
            for (int x = 0; x < W; ++x) {
                // Four pixels of one sample, softened with the next: a fibre a few pixels long.
                int i = x >> 2, f = x & 3;
                fibre[y * W + x] = (src[i] * (4 - f) + src[(i + 1) & (W - 1)] * f) * 0.25f;
            }
        }
        const int cx = MOTTLE_W / CELL, cy = MOTTLE_H / CELL + 2;
        std::vector<float> lattice(cx * cy);
        for (float& f : lattice) f = r.unit() * 2 - 1;
        for (int y = 0; y < MOTTLE_H; ++y) {
            for (int x = 0; x < MOTTLE_W; ++x) {
                double fx = double(x) / CELL, fy = double(y) * (cy - 1) / MOTTLE_H;
                int ix = int(fx), iy = int(fy);
                double tx = fx - ix, ty = fy - iy;
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                auto at = [&](int i, int j) { return lattice[(j % cy) * cx + (i % cx)]; };
                double a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
                double b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
                mottle[y * MOTTLE_W + x] = float(a + (b - a) * ty);
            }
        }
    }
    const float* fineRow(int y) const { return &fine[(y & (FINE_H - 1)) * W]; }
    const float* fibreRow(int y) const { return &fibre[(y & (FINE_H - 1)) * W]; }
    const float* mottleRow(int y) const { return &mottle[(y % MOTTLE_H) * MOTTLE_W]; }
};

const Noise& noise() {
    static const Noise n;
    return n;
}

// Written as selects, not std::clamp, so that the compiler makes min/max instructions, not branches.
inline float unitClamp(float v) {
    v = v > 0.0f ? v : 0.0f;
    return v < 1.0f ? v : 1.0f;
}
// Darkening towards the edges, a little brighter above the middle as if lit from over the table.
struct Vignette {
    std::vector<float> dx2, dy2;
    float strength;
    Vignette(int w, int h, float s) : dx2(w), dy2(h), strength(s) {
        for (int x = 0; x < w; ++x) {
            float u = (x + 0.5f - w / 2.0f) / (w / 2.0f);
            dx2[x] = u * u * 0.85f;
        }
        for (int y = 0; y < h; ++y) {
            float v = (y + 0.5f - h * 0.46f) / (h / 2.0f);
            dy2[y] = v * v;
        }
    }
    float at(int x, float rowDy2) const {
        float t = unitClamp((dx2[x] + rowDy2 - 0.08f) * (1 / 1.7f));
        return 1.08f - strength * t * t * (3 - 2 * t);
    }
};

// The surfaces are one colour made lighter or darker, so a pixel is the base colour times a brightness,
// done in integers (8 bits of fraction) to keep the inner loops free of branches.
struct Base {
    int r, g, b;
    explicit Base(Rgb c) : r(int(c.r * 255 + 0.5)), g(int(c.g * 255 + 0.5)), b(int(c.b * 255 + 0.5)) {}
    Base(int r_, int g_, int b_) : r(r_), g(g_), b(b_) {}
    uint32_t at(float brightness) const {
        int l = int(brightness * 256.0f);
        l = l < 0 ? 0 : l;
        auto c = [l](int v) {
            int x = (v * l + 128) >> 8;
            return uint32_t(x > 255 ? 255 : x);
        };
        return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
    }
};

void felt(Picture& p, Rgb base) {
    const Noise& n = noise();
    const Vignette vig(p.width, p.height, 0.50f);
    const Base colour(base);
    for (int y = 0; y < p.height; ++y) {
        uint32_t* row = &p.argb[size_t(y) * p.width];
        const float* fine = n.fineRow(y);
        const float* fibre = n.fibreRow(y + 101);
        const float* mot = n.mottleRow(y);
        const float dy2 = vig.dy2[y];
        for (int x0 = 0; x0 < p.width; x0 += Noise::W) {
            const int count = std::min(Noise::W, p.width - x0);
            const float* m = mot + (x0 & (Noise::MOTTLE_W - 1));
            for (int i = 0; i < count; ++i) {
                float l = vig.at(x0 + i, dy2) * (1.0f + 0.055f * fine[i] + 0.035f * fibre[i] + 0.022f * m[i]);
                row[x0 + i] = colour.at(l);
            }
        }
    }
}

void wood(Picture& p, Rgb base, float ppu) {
    const Noise& n = noise();
    const Vignette vig(p.width, p.height, 0.55f);
    Rng r{0x2545F491u};
    const int plank = std::max(8, int(std::lround(1.5 * ppu)));
    const int planks = (p.height + plank - 1) / plank;
    const int pad = plank;  // the grain bends by up to this much, so its profile runs longer
    std::vector<float> grain(plank + 2 * pad);
    std::vector<int> warp(p.width);
    for (int k = 0; k < planks; ++k) {
        const float tone = 0.88f + 0.2f * r.unit();
        const float hue = r.unit() * 0.06f - 0.03f;
        const Base b0(base);
        const Base colour(int(b0.r * (1 + hue)), b0.g, int(b0.b * (1 - hue)));
        const double l1 = (0.16 + 0.08 * r.unit()) * ppu, l2 = (0.045 + 0.02 * r.unit()) * ppu;
        const double l3 = (0.019 + 0.006 * r.unit()) * ppu;
        const double p1 = r.unit() * 6.283, p2 = r.unit() * 6.283, p3 = r.unit() * 6.283;
        for (int v = 0; v < int(grain.size()); ++v) {
            double g = 0.5 * std::sin(v / l1 * 6.283 + p1) + 0.3 * std::sin(v / l2 * 6.283 + p2) +
                       0.2 * std::sin(v / l3 * 6.283 + p3 + 2 * std::sin(v / l1));
            grain[v] = float(std::pow(std::abs(g), 0.6) * (g < 0 ? -1 : 1));
        }
        const double w1 = (6.0 + 4.0 * r.unit()) * ppu, w2 = (2.2 + 1.2 * r.unit()) * ppu;
        const double a1 = 0.30 * plank, a2 = 0.05 * plank, q1 = r.unit() * 6.283, q2 = r.unit() * 6.283;
        for (int x = 0; x < p.width; ++x)
            warp[x] = pad + int(std::lround(a1 * std::sin(x / w1 * 6.283 + q1) + a2 * std::sin(x / w2 * 6.283 + q2)));
        // Boards are shorter than the table: one butt joint per board, staggered.
        const int joint = int((0.2 + 0.6 * r.unit()) * p.width);
        const int y0 = k * plank, y1 = std::min(p.height, y0 + plank);
        for (int y = y0; y < y1; ++y) {
            const int v = y - y0;
            uint32_t* row = &p.argb[size_t(y) * p.width];
            const float* fine = n.fineRow(y);
            const float* streak = n.fibreRow(y * 3);
            const float* mot = n.mottleRow(y);
            const float dy2 = vig.dy2[y];
            float edge = 1.0f;
            if (v == 0) edge = 0.55f;
            else if (v == 1) edge = 0.8f;
            else if (v == 2) edge = 1.06f;
            else if (v == plank - 1) edge = 0.85f;
            const float t = tone * edge;
            for (int x0 = 0; x0 < p.width; x0 += Noise::W) {
                const int count = std::min(Noise::W, p.width - x0);
                const float* m = mot + (x0 & (Noise::MOTTLE_W - 1));
                for (int i = 0; i < count; ++i) {
                    const int x = x0 + i;
                    float l = t * vig.at(x, dy2) *
                              (1.0f + 0.09f * grain[v + warp[x]] + 0.08f * streak[i] + 0.025f * fine[i] + 0.04f * m[i]);
                    row[x] = colour.at(l);
                }
            }
            for (int x = std::max(0, joint); x < std::min(p.width, joint + 2); ++x) {
                uint32_t c = row[x];
                Base shadowed(int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255));
                row[x] = shadowed.at(x == joint ? 0.6f : 0.85f);
            }
        }
    }
}

}  // namespace

PictureSize tableSurfaceSize(float ppu) {
    // Cloth and grain have no edges to keep sharp, so the surfaces are made at half the screen's
    // resolution (the game stretches them to the window anyway): a quarter of the pixels to make and
    // to keep.
    const float scale = std::max(8.0f, ppu / 2);
    return {std::max(16, int(std::lround(TABLE_W * scale))), std::max(9, int(std::lround(TABLE_H * scale))), scale};
}

std::vector<Picture> tableSurfaces(float ppu) {
    static const Rgb colours[TABLE_COLOURS] = {rgb(0x1C7340), rgb(0x1D5592), rgb(0x8E202C), rgb(0x84522C)};
    // Each colour is made on a thread of its own.
    const PictureSize size = tableSurfaceSize(ppu);
    const float scale = size.pixelsPerUnit;
    std::vector<Picture> sheet(TABLE_COLOURS);
    std::vector<std::thread> workers;
    for (int i = 0; i < TABLE_COLOURS; ++i) {
        Picture& p = sheet[i];
        p.width = size.width;
        p.height = size.height;
        p.pixelsPerUnit = scale;
        p.argb.resize(size_t(p.width) * p.height);
        auto make = [&p, i, scale] {
            if (i == 3)
                wood(p, colours[i], scale);
            else
                felt(p, colours[i]);
        };
        try {
            workers.emplace_back(make);
        } catch (const std::system_error&) {
            make();  // no thread to be had: make it here
        }
    }
    for (std::thread& t : workers) t.join();
    return sheet;
}

}  // namespace art
