#pragma once

#include <string>
#include <string_view>

#include "platform/Ads.hpp"

class Engine;
class GameObject;

// The desktop's own advert network: it needs no internet and advertises the game itself. Its "video"
// is a full-screen card of the game (the other table size, a tip about the rules) that closes at a
// click or by itself after a few seconds; its banner is a strip at the top centre. Loading is a wait
// on the wall clock: the video is ready a few seconds after initialisation and again a minute after
// one has closed, so it never comes more often than the game asks and the network allows.
//
// The card takes clicks only to close itself and stops nothing: the game goes on under it. The banner
// takes no clicks at all.
class DesktopAds final : public AdsSdk {
public:
    static constexpr double kFirstLoad = 3.0;   // from initialisation to the first video ready
    static constexpr double kReload = 60.0;     // from a video closing to the next ready
    static constexpr double kBannerLoad = 1.0;  // from initialisation to the banner ready
    static constexpr double kShownFor = 6.0;    // a video closes by itself after this long

    DesktopAds() = default;
    ~DesktopAds() override;
    DesktopAds(const DesktopAds&) = delete;
    DesktopAds& operator=(const DesktopAds&) = delete;

    // the engine whose scene shows the adverts and whose wall clock times them
    void attach(Engine& engine) { engine_ = &engine; }

    void initialize(std::string_view gameId, bool testMode) override;
    bool isReady(std::string_view placementId) override;
    void show(std::string_view placementId) override;
    void setBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void showBanner(std::string_view placementId) override;
    void closeVideo() override;
    bool videoShowing() const override { return showing(); }

    bool showing() const { return overlay_ != nullptr; }
    int shownCount() const { return shown_; }
    // called by the card when it goes, closed or ended with its scene
    void closed(GameObject* overlay);

private:
    double now() const;
    Engine* engine_ = nullptr;
    bool initialized_ = false;
    bool testMode_ = false;
    double videoReadyAt_ = 0;
    double bannerReadyAt_ = 0;
    BannerPosition bannerPosition_ = BannerPosition::TopCenter;
    GameObject* overlay_ = nullptr;
    int shown_ = 0;
};
