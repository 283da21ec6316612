#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "art/Picture.hpp"
#include "platform/Sprite.hpp"

class Log;

// Sprites by asset path. Pictures come from a provider (the program's own art, or a stand-in in
// tests); the registry keeps only their sizes at the reference scale, asked of the sizer when there is
// one (no drawing) and otherwise measured on the provider's pictures, and hands out the same sprite
// objects for every load. A missing path or index gives a clearly marked fallback.
class Assets {
public:
    using Provider = std::function<std::vector<Picture>(std::string_view path, float pixelsPerUnit)>;
    using Sizer = std::function<std::vector<PictureSize>(std::string_view path, float pixelsPerUnit)>;
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    explicit Assets(Provider provider, Log* log = nullptr, Sizer sizer = {});

    // all sprites of a sheet, in sheet order; a missing sheet gives one fallback sprite
    const std::vector<Sprite>& loadSheet(std::string_view path);
    // one sprite: picture `index` of the sheet, or the fallback
    Sprite load(std::string_view path, int index = 0);

    // Pictures for drawing at another scale (the back end's texture cache asks).
    std::vector<Picture> render(std::string_view path, float pixelsPerUnit) const;
    Sprite fallback(std::string_view path, int index);

private:
    Provider provider_;
    Sizer sizer_;
    Log* log_;
    std::map<std::string, std::vector<Sprite>, std::less<>> sheets_;
};

