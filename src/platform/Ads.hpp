#pragma once

#include <string>
#include <string_view>

// Where the SDK puts a banner on the screen.
enum class BannerPosition { TopLeft, TopCenter, TopRight, Center, BottomLeft, BottomCenter, BottomRight };

// The advertising SDK as the game sees it. The SDK loads, shows and closes adverts by itself; the game
// only asks whether a placement ("video", "banner") is ready and asks it to show one. All calls come
// from the main thread and none blocks.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // Once, before anything else; afterwards the SDK loads adverts on its own.
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    // A plain answer: true when an advert of this placement can be shown now. Asking changes nothing.
    virtual bool isReady(std::string_view placementId) = 0;
    // Shows the advert over the game; nothing waits for it to close.
    virtual void show(std::string_view placementId) = 0;
    virtual void setBannerPosition(BannerPosition position) = 0;
    // The banner stays up once shown.
    virtual void showBanner(std::string_view placementId) = 0;
    // Takes down a video still on the screen because the game needs it back. A network whose videos
    // only close by themselves ignores it.
    virtual void closeVideo() {}
    // whether a video covers the window now
    virtual bool videoShowing() const { return false; }
};

// The SDK of a build without adverts: no placement is ever ready, so the game never shows one, and
// a show asked without a ready check does nothing.
class NoAdsSdk final : public AdsSdk {
public:
    void initialize(std::string_view, bool) override {}
    bool isReady(std::string_view) override { return false; }
    void show(std::string_view) override {}
    void setBannerPosition(BannerPosition) override {}
    void showBanner(std::string_view) override {}
};
