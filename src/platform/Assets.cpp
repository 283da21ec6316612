/*
 * Turns an asset path into shared sprite records holding sizes. loadSheet measures a path on its
 * first request and caches the result in sheets_, load picks one sprite out of that sheet, and
 * render bypasses the cache and asks the provider again on each call.
 */
#include "platform/Assets.hpp"

#include "platform/Log.hpp"

Assets::Assets(Provider provider, Log* log, Sizer sizer)
    : provider_(std::move(provider)), sizer_(std::move(sizer)), log_(log) {}

Sprite Assets::fallback(std::string_view path, int index) {
    auto s = std::make_shared<SpriteData>();
    s->path = std::string(path);
    s->index = index;
    s->worldWidth = s->worldHeight = 1.0f;
    s->pixelWidth = s->pixelHeight = 100;
    s->fallback = true;
    return s;
}

const std::vector<Sprite>& Assets::loadSheet(std::string_view path) {
    auto it = sheets_.find(path);
    if (it != sheets_.end()) return it->second;
    std::vector<PictureSize> sizes;
    // The sizer wins when both are set; with neither, sizes stays empty and the path counts as
    // missing.
    if (sizer_) {
        sizes = sizer_(path, kReferencePixelsPerUnit);
    } else if (provider_) {
        for (const Picture& p : provider_(path, kReferencePixelsPerUnit))
            sizes.push_back({p.width, p.height, p.pixelsPerUnit});
    }
    std::vector<Sprite> sprites;
    for (size_t i = 0; i < sizes.size(); ++i) {
        auto s = std::make_shared<SpriteData>();
        s->path = std::string(path);
        s->index = static_cast<int>(i);
        s->worldWidth = sizes[i].worldWidth();
        s->worldHeight = sizes[i].worldHeight();
        s->pixelWidth = sizes[i].width;
        s->pixelHeight = sizes[i].height;
        sprites.push_back(std::move(s));
    }
    // The fallback is cached too, so a missing path is logged once and not measured again.
    if (sprites.empty()) {
        if (log_) log_->write("asset missing: " + printable(path));
        sprites.push_back(fallback(path, 0));
    }
    // std::map does not move its nodes, so the returned reference survives later inserts.
    return sheets_.emplace(std::string(path), std::move(sprites)).first->second;
}

Sprite Assets::load(std::string_view path, int index) {
    const auto& sheet = loadSheet(path);
    // Index 3 of a 3-sprite sheet already falls through to a new, uncached fallback, logged on
    // each call.
    if (index >= 0 && index < static_cast<int>(sheet.size())) return sheet[index];
    if (log_) log_->write("asset index missing: " + printable(path) + " #" + std::to_string(index));
    return fallback(path, index);
}

std::vector<Picture> Assets::render(std::string_view path, float pixelsPerUnit) const {
    return provider_ ? provider_(path, pixelsPerUnit) : std::vector<Picture>{};
}
