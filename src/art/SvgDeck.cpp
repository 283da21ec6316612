#include "art/SvgDeck.hpp"

#include "art/Draw.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#ifdef SCALA40_HAVE_RSVG
#include <librsvg/rsvg.h>
#endif

namespace art {

namespace {

const char* const kRanks[13] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king"};
// our suit order: fiori, picche, cuori, quadri
const char* const kSuits[4] = {"club", "spade", "heart", "diamond"};

}  // namespace

std::string SvgDeck::elementFor(int value, int suit) {
    if (value < 1 || value > 13 || suit < 0 || suit > 3) return {};
    return std::string(kRanks[value - 1]) + "_" + kSuits[suit];
}

#ifdef SCALA40_HAVE_RSVG

namespace {

using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// The file's bytes, refused above the cap before anything is read.
bool readCapped(const std::string& path, std::uintmax_t cap, std::string& out, std::string& why) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(st)) {
        why = "file missing";
        return false;
    }
    if (!std::filesystem::is_regular_file(st)) {
        why = "not a regular file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > cap) {
        why = ec ? "size unknown" : "file of " + std::to_string(size) + " bytes, over the cap";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out.resize(size_t(size));
    if (!in.read(out.data(), std::streamsize(size))) {
        why = "read failed";
        return false;
    }
    return true;
}

// A .svgz inflated, refused as soon as it grows past the cap (a small file may inflate hugely).
bool inflateCapped(const std::string& gz, std::size_t cap, std::string& out, std::string& why) {
    GZlibDecompressor* z = g_zlib_decompressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP);
    std::vector<char> buf(1 << 16);
    size_t inPos = 0;
    bool ok = true;
    for (;;) {
        gsize read = 0, written = 0;
        GError* err = nullptr;
        const GConverterResult r = g_converter_convert(G_CONVERTER(z), gz.data() + inPos, gz.size() - inPos, buf.data(),
                                                       buf.size(), G_CONVERTER_INPUT_AT_END, &read, &written, &err);
        if (r == G_CONVERTER_ERROR) {
            why = std::string("damaged gzip: ") + (err ? err->message : "?");
            g_clear_error(&err);
            ok = false;
            break;
        }
        inPos += read;
        out.append(buf.data(), written);
        if (out.size() > cap) {
            why = "inflates past " + std::to_string(cap) + " bytes";
            ok = false;
            break;
        }
        if (r == G_CONVERTER_FINISHED) break;
        if (read == 0 && written == 0) {
            why = "damaged gzip: no progress";
            ok = false;
            break;
        }
    }
    g_object_unref(z);
    return ok;
}

// Cancels a parse that runs past its time: the parser reads its stream in pieces and checks the
// cancellable at every piece, so even a pathological file ends within about one piece of the limit.
class Watchdog {
public:
    Watchdog(GCancellable* c, std::chrono::milliseconds limit) : c_(c) {
        thread_ = std::thread([this, limit] {
            std::unique_lock lock(m_);
            if (!cv_.wait_for(lock, limit, [this] { return done_; })) g_cancellable_cancel(c_);
        });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(m_);
            done_ = true;
        }
        cv_.notify_one();
        thread_.join();
    }

private:
    GCancellable* c_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace

struct SvgDeck::Impl {
    RsvgHandle* handle = nullptr;
    bool jokerPair = false;  // red_joker and black_joker
    bool jokerOne = false;   // joker
    RsvgRectangle page{};    // the document's own size, in which its layers are placed
    ~Impl() {
        if (handle) g_object_unref(handle);
    }
};

namespace {

// Where a card lies: on the page as a layer (most decks), else as an element alone (decks that keep
// their cards in <defs>). logical is the card's box, ink what it paints.
struct CardBox {
    bool layer = false;
    RsvgRectangle ink{}, logical{};
};

bool cardBox(RsvgHandle* h, const RsvgRectangle& page, const char* id, CardBox& box) {
    box.layer = rsvg_handle_get_geometry_for_layer(h, id, &page, &box.ink, &box.logical, nullptr) &&
                box.logical.width > 1 && box.logical.height > 1;
    if (box.layer) return true;
    return rsvg_handle_get_geometry_for_element(h, id, &box.ink, &box.logical, nullptr) && box.logical.width > 1 &&
           box.logical.height > 1 && box.ink.width > 0 && box.ink.height > 0;
}

}  // namespace

bool SvgDeck::available() { return true; }

SvgDeck::SvgDeck() = default;
SvgDeck::~SvgDeck() = default;
SvgDeck::SvgDeck(SvgDeck&&) noexcept = default;
SvgDeck& SvgDeck::operator=(SvgDeck&&) noexcept = default;

bool SvgDeck::isOpen() const { return impl_ && impl_->handle; }

bool SvgDeck::open(const std::string& svgPath, const DeckLimits& limits, std::string& why) {
    impl_.reset();
    limits_ = limits;
    slow_ = false;
    std::string data;
    if (!readCapped(svgPath, limits.maxFileBytes, data, why)) return false;
    if (data.size() >= 2 && uint8_t(data[0]) == 0x1f && uint8_t(data[1]) == 0x8b) {
        std::string inflated;
        if (!inflateCapped(data, limits.maxSvgBytes, inflated, why)) return false;
        data.swap(inflated);
    } else if (data.size() > limits.maxSvgBytes) {
        why = "over the cap";
        return false;
    }
    bytes_ = data.size();

    const auto start = Clock::now();
    GCancellable* cancel = g_cancellable_new();
    GInputStream* stream = g_memory_input_stream_new_from_data(data.data(), gssize(data.size()), nullptr);
    GFile* base = g_file_new_for_path(svgPath.c_str());
    GError* err = nullptr;
    RsvgHandle* h = nullptr;
    {
        Watchdog dog(cancel, limits.parseTime);
        h = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, cancel, &err);
    }
    const bool cancelled = g_cancellable_is_cancelled(cancel);
    g_object_unref(base);
    g_object_unref(stream);
    g_object_unref(cancel);
    if (!h) {
        why = cancelled ? "parse over " + std::to_string(limits.parseTime.count()) + " ms"
                        : std::string("damaged SVG: ") + (err ? err->message : "?");
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        g_clear_error(&err);
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->handle = h;
    gdouble pw = 0, ph = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &pw, &ph) || !(pw > 0 && ph > 0)) pw = ph = 1000;
    impl->page = {0, 0, pw, ph};
    for (int suit = 0; suit < 4; ++suit)
        for (int value = 1; value <= 13; ++value) {
            const std::string id = "#" + elementFor(value, suit);
            if (!rsvg_handle_has_sub(h, id.c_str())) {
                why = "card " + id.substr(1) + " missing";
                return false;
            }
        }
    // One card's shape stands for the deck's (measuring every card costs seconds in ornate decks);
    // each card's box is measured again when it is drawn.
    CardBox box;
    if (!cardBox(h, impl->page, "#king_heart", box)) {
        why = "card king_heart has no size";
        return false;
    }
    // A card lying on its side (a deck of landscape cards) would be squashed into ours.
    const double aspect = box.logical.height / box.logical.width;
    if (aspect < 1.15 || aspect > 1.75) {
        why = "cards not of a playing card's shape";
        return false;
    }
    impl->jokerPair = rsvg_handle_has_sub(h, "#red_joker") && rsvg_handle_has_sub(h, "#black_joker");
    impl->jokerOne = rsvg_handle_has_sub(h, "#joker");
    if (msSince(start) > limits.parseTime.count()) {
        why = "read in " + std::to_string(msSince(start)) + " ms, over the limit";
        return false;
    }
    impl_ = std::move(impl);
    return true;
}

bool SvgDeck::hasJokers() const { return isOpen() && (impl_->jokerPair || impl_->jokerOne); }

Picture SvgDeck::card(int value, int suit, bool redJoker, float ppu) {
    if (!isOpen() || slow_ || !(ppu > 0)) return {};
    std::string id;
    if (value == 14) {
        if (impl_->jokerPair) id = redJoker ? "#red_joker" : "#black_joker";
        else if (impl_->jokerOne) id = "#joker";
        else return {};
    } else {
        id = elementFor(value, suit);
        if (id.empty()) return {};
        id = "#" + id;
    }
    const auto start = Clock::now();
    CardBox box;
    if (!cardBox(impl_->handle, impl_->page, id.c_str(), box)) return {};
    const int pw = cardPixelWidth(ppu), ph = cardPixelHeight(ppu);
    const double w = pw - 2 * CARD_MARGIN, h = ph - 2 * CARD_MARGIN;
    GError* err = nullptr;
    bool ok = false;
    auto draw = [&](const RsvgRectangle& card) {
        Canvas c(pw, ph, ppu);
        cairo_t* cr = c.cr();
        cairo_translate(cr, CARD_MARGIN, CARD_MARGIN);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);  // a crown or a sword running past the card's edge stays on it
        // stretched to our card's shape: the card's box fills the body exactly
        cairo_scale(cr, w / card.width, h / card.height);
        if (box.layer) {
            cairo_translate(cr, -card.x, -card.y);
            ok = rsvg_handle_render_layer(impl_->handle, cr, id.c_str(), &impl_->page, &err);
        } else {
            // by element the ink is fitted to the viewport: placed so that the card's box lands on ours
            const RsvgRectangle viewport{box.ink.x - card.x, box.ink.y - card.y, box.ink.width, box.ink.height};
            ok = rsvg_handle_render_element(impl_->handle, cr, id.c_str(), &viewport, &err);
        }
        return c.take();
    };
    Picture pic = draw(box.logical);
    // Some decks' boxes hold a shadow or a spare line round the card: the card is then measured on
    // its own pixels and drawn again so that it, not its box, fills ours.
    if (ok) {
        int x0 = pw, y0 = ph, x1 = -1, y1 = -1;
        for (int y = CARD_MARGIN; y < ph - CARD_MARGIN; ++y)
            for (int x = CARD_MARGIN; x < pw - CARD_MARGIN; ++x)
                if ((pic.argb[size_t(y) * pw + x] >> 24) >= 160) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        const int last = pw - CARD_MARGIN - 1, bottom = ph - CARD_MARGIN - 1;
        if (x1 > x0 && y1 > y0 && (x0 > CARD_MARGIN || y0 > CARD_MARGIN || x1 < last || y1 < bottom)) {
            const double sx = box.logical.width / w, sy = box.logical.height / h;
            const RsvgRectangle trimmed{box.logical.x + (x0 - CARD_MARGIN) * sx,
                                        box.logical.y + (y0 - CARD_MARGIN) * sy, (x1 - x0 + 1) * sx,
                                        (y1 - y0 + 1) * sy};
            g_clear_error(&err);
            pic = draw(trimmed);
        }
    }
    g_clear_error(&err);
    if (msSince(start) > limits_.cardTime.count()) slow_ = true;
    if (!ok || slow_) return {};
    return pic;
}

#else  // no librsvg in this build: no system decks, our drawn deck only

struct SvgDeck::Impl {};
bool SvgDeck::available() { return false; }
SvgDeck::SvgDeck() = default;
SvgDeck::~SvgDeck() = default;
SvgDeck::SvgDeck(SvgDeck&&) noexcept = default;
SvgDeck& SvgDeck::operator=(SvgDeck&&) noexcept = default;
bool SvgDeck::isOpen() const { return false; }
bool SvgDeck::open(const std::string&, const DeckLimits&, std::string& why) {
    why = "built without librsvg";
    return false;
}
bool SvgDeck::hasJokers() const { return false; }
Picture SvgDeck::card(int, int, bool, float) { return {}; }

#endif

}  // namespace art
