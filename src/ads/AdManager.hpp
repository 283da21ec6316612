#pragma once

#include <functional>
#include <string>

#include "platform/Component.hpp"
#include "platform/Task.hpp"

class AdsSdk;

// Schedules the adverts of the game scene: a full-screen video once per deal, at the first frame after
// the deal at which the network has one ready, and the banner at the top centre when the scene asks
// for it. It decides only when to ask; loading, showing and closing are the network's. Deals that pass
// while no video is ready do not add up: the flag is set again, not counted.
class AdManager : public Component {
public:
    // The identifier at the ad network and the test mode are build settings.
    std::string gameId = kBuildGameId;
    std::string bannerPlacementId = "banner";
    std::string videoPlacementId = "video";
    bool testMode = kBuildTestMode;

    static const char* const kBuildGameId;
    static const bool kBuildTestMode;

    void start() override;
    void update(float, float) override;

    // the game manager arms the video at every deal
    void setCanShowAd(bool state);
    // for scene controls: show a placement at once, without a ready check
    void ShowAd(const std::string& placementId);
    // asks for the banner every 0.5 s until the network has one, then shows it once
    void ShowBanner();

    bool canShowAd() const { return canShowAd_; }
    // a video covers the window now
    bool videoShowing() const;

    // Asked every frame: true while the person may play (the game scene adds the deal). A video never
    // covers their turn: none is shown then (a due one waits, its flag up), and one still showing is
    // taken down as the turn begins.
    std::function<bool()> personPlays;

    static constexpr double BANNER_RETRY = 0.5;

private:
    Task showBannerCore();
    AdsSdk* sdk() const;
    bool canShowAd_ = false;
    bool held_ = false;
};
