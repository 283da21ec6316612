// When the adverts are asked for, on the test network whose readiness each test sets, and how the
// desktop's own network shows them.
#include <gtest/gtest.h>

#include "ads/AdManager.hpp"
#include "ads/DesktopAds.hpp"
#include "deck/DeckPl.hpp"
#include "players/Giocatore.hpp"
#include "menu/MenuFixture.hpp"

namespace {

// A scene holding only the advert manager, on the test network.
struct AdsFixture : MenuFixture {
    AdManager* ads_ = nullptr;
    AdsFixture() {
        engine->registerScene("Ads", [this](Scene& s) { ads_ = s.create("AdManager")->addComponent<AdManager>(); });
        engine->loadScene("Ads");
    }
    AdManager& manager() { return *ads_; }
    const std::vector<std::string>& calls() const { return ads.calls; }
    int lines(const std::string& text) const {
        int n = 0;
        for (const std::string& l : log.recent()) n += l == text;
        return n;
    }
};

TEST(AdSchedule, ReadyAtTheDealShowsAtTheNextFrame) {
    AdsFixture f;
    f.ads.ready.insert("video");
    f.driver->step();
    EXPECT_EQ(f.ads.calls.front(), std::string("initialize ") + AdManager::kBuildGameId +
                                       (AdManager::kBuildTestMode ? " 1" : " 0"));
    EXPECT_EQ(f.ads.count("show video"), 0);  // ready, but no deal yet
    f.manager().setCanShowAd(true);
    EXPECT_EQ(f.lines("Ads Can Show: True"), 1);
    f.driver->step();
    EXPECT_EQ(f.ads.count("show video"), 1);
    EXPECT_EQ(f.lines("Ads Can Show: False"), 1);
    EXPECT_FALSE(f.manager().canShowAd());
    f.driver->runFor(5);  // still ready: one advert per deal
    EXPECT_EQ(f.ads.count("show video"), 1);
}

TEST(AdSchedule, DealsWithoutAReadyVideoDoNotAddUp) {
    AdsFixture f;
    f.driver->step();
    for (int deal = 0; deal < 3; ++deal) {
        f.manager().setCanShowAd(true);
        f.driver->runFor(10);
    }
    EXPECT_EQ(f.ads.count("show video"), 0);
    // asked on every frame, due or not: one question a frame
    EXPECT_EQ(f.ads.readyQuestions, int(f.engine->frameCount()));
    f.ads.ready.insert("video");
    f.driver->runFor(10);
    EXPECT_EQ(f.ads.count("show video"), 1);
}

TEST(AdSchedule, FlagDownShowsNothing) {
    AdsFixture f;
    f.ads.ready.insert("video");
    f.manager().setCanShowAd(true);
    f.manager().setCanShowAd(false);
    f.driver->runFor(3);
    EXPECT_EQ(f.ads.count("show video"), 0);
}

// The person's turn holds a due video back and takes down one still showing as it begins.
TEST(AdSchedule, NoVideoOverThePersonsTurn) {
    AdsFixture f;
    bool plays = false;
    f.manager().personPlays = [&plays] { return plays; };
    f.driver->step();
    f.manager().setCanShowAd(true);
    plays = true;
    f.ads.ready.insert("video");
    f.driver->runFor(5);
    EXPECT_EQ(f.ads.count("show video"), 0);
    EXPECT_TRUE(f.manager().canShowAd());  // still due
    EXPECT_EQ(f.ads.count("close video"), 1);  // once, as the turn began
    plays = false;
    f.driver->step();
    EXPECT_EQ(f.ads.count("show video"), 1);
    plays = true;
    f.driver->step();
    EXPECT_EQ(f.calls().back(), "close video");
    EXPECT_EQ(f.ads.count("close video"), 2);
}

// Asked at 0, 0.5, 1.0, ...: ready from 1.2 s on, it is found at the 1.5 s question and shown once.
TEST(AdSchedule, BannerAsksEveryHalfSecondThenShowsOnceAtTopCentre) {
    AdsFixture f;
    f.driver->step();
    f.manager().ShowBanner();
    f.driver->runFor(1.2);
    // the frames' own video questions aside, the banner asked at 0, 0.5 and 1.0
    EXPECT_EQ(f.ads.readyQuestions - int(f.engine->frameCount()), 3);
    EXPECT_EQ(f.ads.count("banner banner"), 0);
    f.ads.ready.insert("banner");
    f.driver->runFor(0.25);
    EXPECT_EQ(f.ads.count("banner banner"), 0);
    f.driver->runFor(0.1);
    ASSERT_EQ(f.ads.count("banner banner"), 1);
    const auto pos = std::find(f.ads.calls.begin(), f.ads.calls.end(), "banner banner");
    EXPECT_EQ(*(pos - 1), "banner-position " + std::to_string(int(BannerPosition::TopCenter)));
    f.driver->runFor(5);
    EXPECT_EQ(f.ads.count("banner banner"), 1);
}

// The whole game: an advert per deal, whatever the privacy choice, the number of players or the
// result; the home control and a new visit arm it again.
TEST(AdSchedule, OneVideoPerDealWhateverPrivacyPlayersOrResult) {
    for (int accepted : {0, 1}) {
        for (int players : {2, 4}) {
            MenuFixture f;
            f.prefs.setInt("privacyPolicyAccepted", accepted);
            f.prefs.setInt("numPlayer", players);
            f.ads.ready.insert("video");
            f.openMenu();
            f.click("BtnPlay");
            f.driver->runFor(1);
            EXPECT_EQ(f.ads.count("show video"), 1) << accepted << " " << players;
            f.click("BtnHome");
            f.click("BtnAbbandonaSi");
            f.click("BtnPlay");
            f.driver->runFor(1);
            EXPECT_EQ(f.ads.count("show video"), 2) << accepted << " " << players;
            // a game's end and the next deal: one more
            f.finishDeal();
            f.mgr().newMano();
            f.driver->runFor(12);
            EXPECT_EQ(f.ads.count("show video"), 3) << accepted << " " << players;
        }
    }
}

// ---- the desktop network ----

TEST(DesktopNetwork, CardAfterLoadingClosesByClickOrByItselfAndReloads) {
    MenuFixture f;
    DesktopAds desktop;
    desktop.attach(*f.engine);
    f.engine->registerScene("Ads", [](Scene& s) { s.create("AdManager")->addComponent<AdManager>(); });
    f.engine->loadScene("Ads");
    desktop.initialize("1", true);
    EXPECT_FALSE(desktop.isReady("video"));
    desktop.show("video");  // nothing loaded: nothing shown
    EXPECT_FALSE(desktop.showing());
    f.driver->runFor(DesktopAds::kFirstLoad);
    ASSERT_TRUE(desktop.isReady("video"));
    desktop.show("video");
    ASSERT_TRUE(desktop.showing());
    EXPECT_FALSE(desktop.isReady("video"));
    EXPECT_TRUE(f.shown("AdvertVideo"));
    EXPECT_EQ(f.find("AdvertKind").text->text, "PUBBLICIT\u00c0 DI PROVA");
    // a click anywhere closes it, and only that: the press goes to the veil, over everything
    f.driver->tapAt({-9, -5});
    f.driver->step();
    EXPECT_FALSE(desktop.showing());
    EXPECT_FALSE(f.scene().find("AdvertVideo"));
    f.driver->runFor(DesktopAds::kReload - 1);
    EXPECT_FALSE(desktop.isReady("video"));
    f.driver->runFor(1.1);
    ASSERT_TRUE(desktop.isReady("video"));

    // the next one closes by itself, on the wall clock even in a sped-up game
    f.engine->setTimeScale(8);
    desktop.show("video");
    f.driver->runFor(DesktopAds::kShownFor - 0.2);
    EXPECT_TRUE(desktop.showing());
    f.driver->runFor(0.3);
    EXPECT_FALSE(desktop.showing());
    EXPECT_EQ(desktop.shownCount(), 2);

    // the game takes the screen back: the card goes at once, and the next one loads as after a click
    f.driver->runFor(DesktopAds::kReload + 0.1);
    desktop.show("video");
    ASSERT_TRUE(desktop.showing());
    desktop.closeVideo();
    f.driver->step();
    EXPECT_FALSE(desktop.showing());
    EXPECT_FALSE(f.scene().find("AdvertVideo"));
    desktop.closeVideo();  // nothing showing: nothing happens
    EXPECT_FALSE(desktop.isReady("video"));
}

TEST(DesktopNetwork, BannerAtTopCentreTakesNoClicks) {
    MenuFixture f;
    DesktopAds desktop;
    desktop.attach(*f.engine);
    f.engine->registerScene("Ads", [](Scene&) {});
    f.engine->loadScene("Ads");
    desktop.initialize("1", false);
    f.driver->runFor(DesktopAds::kBannerLoad);
    ASSERT_TRUE(desktop.isReady("banner"));
    desktop.setBannerPosition(BannerPosition::TopCenter);
    desktop.showBanner("banner");
    GameObject& b = f.find("AdvertBanner");
    const Canvas::Rect r = f.engine->canvas().place(*b.ui);
    EXPECT_NEAR(r.x + r.w / 2, 1920 / 2.0f, 0.5f);
    EXPECT_NEAR(r.y + r.h, 1080, 0.5f);
    EXPECT_FALSE(b.pressable);
}

}  // namespace

// A video over the window holds the deal: the person sees every card go out.
TEST(AdSchedule, TheDealWaitsWhileAVideoCoversTheWindow) {
    MenuFixture f;
    f.prefs.setInt("numPlayer", 2);
    f.openMenu();
    f.ads.showingNow = true;
    f.click("BtnPlay");
    f.driver->runFor(10);
    auto dealt = [&] {
        int n = 0;
        for (int s : {0, 2}) n += f.mgr().players[size_t(s)]->myDeck->getNunCardDeck();
        return n;
    };
    EXPECT_EQ(dealt(), 0);
    EXPECT_FALSE(f.mgr().gameStarted);
    f.ads.showingNow = false;
    f.finishDeal();
    EXPECT_EQ(dealt(), 26);
}
