#include "art/Sheets.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// Noise shared by every table and every size: fine grain per pixel and a soft mottle. The mottle's
// period is not a power of two, so the two never repeat together on screen.
struct Noise {
    static constexpr int FINE = 256;
    static constexpr int MOTTLE = 331;
    static constexpr int CELL = 37;
    std::vector<float> fine, mottle;
    Noise() : fine(FINE * FINE), mottle(MOTTLE * MOTTLE) {
        Rng r{0x9E3779B9u};
        for (float& f : fine) f = r.unit() * 2 - 1;
        const int cells = (MOTTLE + CELL - 1) / CELL + 1;
        std::vector<float> lattice(cells * cells);
        for (float& f : lattice) f = r.unit() * 2 - 1;
        for (int y = 0; y < MOTTLE; ++y) {
            for (int x = 0; x < MOTTLE; ++x) {
                double fx = double(x) / CELL, fy = double(y) / CELL;
                int ix = int(fx), iy = int(fy);
                double tx = fx - ix, ty = fy - iy;
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                auto at = [&](int i, int j) { return lattice[(j % cells) * cells + (i % cells)]; };
                double a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
                double b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
                mottle[y * MOTTLE + x] = float(a + (b - a) * ty);
            }
        }
    }
};

const Noise& noise() {
    static const Noise n;
    return n;
}

// Darkening towards the edges, looked up by squared distance from the centre.
struct Vignette {
    std::vector<float> dx2, dy2;
    std::array<float, 1025> lut{};
    float scale = 1;
    Vignette(int w, int h, double strength) : dx2(w), dy2(h) {
        for (int x = 0; x < w; ++x) {
            double u = (x + 0.5 - w / 2.0) / (w / 2.0);
            dx2[x] = float(u * u * 0.85);
        }
        for (int y = 0; y < h; ++y) {
            // A little brighter above the middle, as if lit from over the table.
            double v = (y + 0.5 - h * 0.46) / (h / 2.0);
            dy2[y] = float(v * v);
        }
        const double maxR2 = 2.2;
        scale = float(1024 / maxR2);
        for (int i = 0; i <= 1024; ++i) {
            double r2 = i / double(scale);
            double t = std::clamp((r2 - 0.08) / 1.7, 0.0, 1.0);
            t = t * t * (3 - 2 * t);
            lut[i] = float(1.08 - strength * t);
        }
    }
    float at(int x, int y) const {
        int i = std::min(1024, int((dx2[x] + dy2[y]) * scale));
        return lut[i];
    }
};

inline uint32_t opaque(float r, float g, float b) {
    auto c = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

void felt(Picture& p, Rgb base) {
    const Noise& n = noise();
    Vignette vig(p.width, p.height, 0.50);
    for (int y = 0; y < p.height; ++y) {
        uint32_t* row = &p.argb[size_t(y) * p.width];
        const float* fine = &n.fine[(y % Noise::FINE) * Noise::FINE];
        const float* mot = &n.mottle[(y % Noise::MOTTLE) * Noise::MOTTLE];
        // A second fine row, shifted, gives the felt's short fibres a direction.
        const float* fibre = &n.fine[((y / 2 + 97) % Noise::FINE) * Noise::FINE];
        for (int x = 0; x < p.width; ++x) {
            float l = vig.at(x, y) * (1.0f + 0.045f * fine[x & (Noise::FINE - 1)] +
                                      0.025f * fibre[(x / 3) & (Noise::FINE - 1)] +
                                      0.05f * mot[x % Noise::MOTTLE]);
            row[x] = opaque(float(base.r) * l, float(base.g) * l, float(base.b) * l);
        }
    }
}

void wood(Picture& p, Rgb base, float ppu) {
    const Noise& n = noise();
    Vignette vig(p.width, p.height, 0.55);
    Rng r{0x2545F491u};
    const int plank = std::max(8, int(std::lround(1.5 * ppu)));
    const int planks = (p.height + plank - 1) / plank;
    const int pad = plank;  // the grain bends by up to this much, so its profile runs longer
    std::vector<float> grain(plank + 2 * pad), warp(p.width);
    for (int k = 0; k < planks; ++k) {
        const float tone = 0.92f + 0.14f * r.unit();
        const float hue = r.unit() * 0.06f - 0.03f;
        const double l1 = (0.10 + 0.05 * r.unit()) * ppu, l2 = (0.031 + 0.01 * r.unit()) * ppu;
        const double p1 = r.unit() * 6.283, p2 = r.unit() * 6.283;
        for (int v = 0; v < int(grain.size()); ++v) {
            double g = 0.6 * std::sin(v / l1 * 6.283 + p1) + 0.4 * std::sin(v / l2 * 6.283 + p2);
            grain[v] = float(std::pow(std::abs(g), 0.6) * (g < 0 ? -1 : 1));
        }
        const double w1 = (4.0 + 3.0 * r.unit()) * ppu, w2 = (1.3 + 0.8 * r.unit()) * ppu;
        const double a1 = 0.35 * plank, a2 = 0.10 * plank, q1 = r.unit() * 6.283, q2 = r.unit() * 6.283;
        for (int x = 0; x < p.width; ++x)
            warp[x] = float(a1 * std::sin(x / w1 * 6.283 + q1) + a2 * std::sin(x / w2 * 6.283 + q2));
        // Boards are shorter than the table: one butt joint per board, staggered.
        const int joint = int((0.2 + 0.6 * r.unit()) * p.width);
        const int y0 = k * plank, y1 = std::min(p.height, y0 + plank);
        for (int y = y0; y < y1; ++y) {
            const int v = y - y0;
            uint32_t* row = &p.argb[size_t(y) * p.width];
            const float* streak = &n.fine[(y % Noise::FINE) * Noise::FINE];
            const float* mot = &n.mottle[(y % Noise::MOTTLE) * Noise::MOTTLE];
            float edge = 1.0f;
            if (v == 0) edge = 0.55f;
            else if (v == 1) edge = 0.8f;
            else if (v == 2) edge = 1.06f;
            else if (v == plank - 1) edge = 0.85f;
            for (int x = 0; x < p.width; ++x) {
                int gi = std::clamp(v + pad + int(warp[x]), 0, int(grain.size()) - 1);
                float l = tone * vig.at(x, y) * edge *
                          (1.0f + 0.085f * grain[gi] + 0.05f * streak[(x / 7) & (Noise::FINE - 1)] +
                           0.02f * streak[x & (Noise::FINE - 1)] + 0.05f * mot[(x / 3) % Noise::MOTTLE]);
                int dj = x - joint;
                if (dj == 0 || dj == 1) l *= dj == 0 ? 0.6f : 0.85f;
                row[x] = opaque(float(base.r) * l * (1 + hue), float(base.g) * l, float(base.b) * l * (1 - hue));
            }
        }
    }
}

}  // namespace

std::vector<Picture> tableSurfaces(float ppu) {
    static const Rgb colours[TABLE_COLOURS] = {rgb(0x1E7B45), rgb(0x1F5C9E), rgb(0x9C2632), rgb(0x8E5A30)};
    std::vector<Picture> sheet;
    for (int i = 0; i < TABLE_COLOURS; ++i) {
        Picture p;
        p.width = std::max(16, int(std::lround(TABLE_W * ppu)));
        p.height = std::max(9, int(std::lround(TABLE_H * ppu)));
        p.pixelsPerUnit = ppu;
        p.argb.resize(size_t(p.width) * p.height);
        if (i == 3)
            wood(p, colours[i], ppu);
        else
            felt(p, colours[i]);
        sheet.push_back(std::move(p));
    }
    return sheet;
}

}  // namespace art
