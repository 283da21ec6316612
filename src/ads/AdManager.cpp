/*
 * Turns a raised flag into at most one video and a banner request into one banner. setCanShowAd
 * raises the flag; update polls on each frame and lowers it once a video has been asked for. The
 * banner runs apart from this, as a scene task that retries. The service is fetched through sdk()
 * at each use, and a null one is passed over.
 */
#include "ads/AdManager.hpp"

#include "platform/Ads.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"

#ifndef SCALA40_ADS_GAME_ID
#define SCALA40_ADS_GAME_ID "0000000"
#endif
#ifndef SCALA40_ADS_TEST_MODE
#define SCALA40_ADS_TEST_MODE 0
#endif

const char* const AdManager::kBuildGameId = SCALA40_ADS_GAME_ID;
const bool AdManager::kBuildTestMode = SCALA40_ADS_TEST_MODE != 0;

namespace {
const char* word(bool b) { return b ? "True" : "False"; }
}  // namespace

// an engine without an advert service (some tests, tools) shows none
AdsSdk* AdManager::sdk() const { return engine().services().ads; }

void AdManager::start() {
    if (AdsSdk* s = sdk()) s->initialize(gameId, testMode);
}

void AdManager::update(float, float) {
    AdsSdk* s = sdk();
    if (!s) return;
    const bool held = personPlays && personPlays();
    // Acts only on the frame where the hold begins: held_ keeps the previous answer, so closeVideo
    // is not repeated through the turn.
    if (held && !held_) s->closeVideo();
    held_ = held;
    // asked on every frame, also when no advert is due
    const bool ready = s->isReady(videoPlacementId);
    if (ready && canShowAd_ && !held) {
        s->show(videoPlacementId);
        canShowAd_ = false;
        engine().log().write(std::string("Ads Can Show: ") + word(false));
    }
}

bool AdManager::videoShowing() const {
    const AdsSdk* s = sdk();
    return s && s->videoShowing();
}

void AdManager::setCanShowAd(bool state) {
    canShowAd_ = state;
    engine().log().write(std::string("Ads Can Show: ") + word(state));
}

void AdManager::ShowAd(const std::string& placementId) {
    if (AdsSdk* s = sdk()) s->show(placementId);
}

void AdManager::ShowBanner() { gameObject()->scene().startTask(gameObject(), showBannerCore()); }

Task AdManager::showBannerCore() {
    for (;;) {
        AdsSdk* s = sdk();
        // A missing service counts as not ready, so the task keeps waiting.
        if (s && s->isReady(bannerPlacementId)) {
            s->setBannerPosition(BannerPosition::TopCenter);
            s->showBanner(bannerPlacementId);
            co_return;
        }
        co_await pause(BANNER_RETRY);
    }
}
