/*
 * Condenses a draw list into one 64-bit number, so that two frames can be compared without keeping
 * the earlier list, and turns the next task's due time into a sleep.
 */
#include "platform/sdl/FrameGate.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// FNV-1a: fast, and a collision only costs one frame not drawn
class Hasher {
public:
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(const std::string& s) {
        // The length goes first so that neighbouring strings cannot run together: "ab", "c" and
        // "a", "bc" feed in different bytes.
        add(s.size());
        bytes(s.data(), s.size());
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

}  // namespace

uint64_t drawSignature(const std::vector<DrawItem>& items) {
    Hasher h;
    h.add(items.size());
    for (const DrawItem& d : items) {
        if (d.sprite) {
            h.add(d.sprite->path);
            h.add(d.sprite->index);
        } else {
            h.add(-1);
        }
        h.add(d.center.x);
        h.add(d.center.y);
        h.add(d.width);
        h.add(d.height);
        h.add(d.rotation);
        h.add(d.color.r);
        h.add(d.color.g);
        h.add(d.color.b);
        h.add(d.color.a);
        h.add(d.ui);
        h.add(d.text);
        // Without text, its font and colours do not show, so a change in them must not cost a
        // redraw.
        if (!d.text.empty()) {
            h.add(d.fontPixels);
            h.add(d.textColor.r);
            h.add(d.textColor.g);
            h.add(d.textColor.b);
            h.add(d.textColor.a);
            h.add(d.align);
            h.add(d.bold);
        }
    }
    return h.value();
}

double idleWait(double now, double nextResumeAt, double timeScale, double maxWait) {
    if (!(maxWait > 0)) return 0;
    if (!std::isfinite(nextResumeAt)) return maxWait;
    const double scale = timeScale > 0 ? timeScale : 1.0;
    // Three game seconds at scale 2 are 1.5 real ones, cut to maxWait if that is less; an overdue
    // task gives 0.
    return std::clamp((nextResumeAt - now) / scale, 0.0, maxWait);
}
