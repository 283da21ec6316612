/*
 * Plays the part of an advert network with objects built in the current scene. initialize sets the
 * times from which isReady answers yes; show builds a card and keeps it in overlay_, which blocks
 * another video while it is up. The card ends by click, timeout, closeVideo or the end of its
 * scene, and reports back through closed, which frees overlay_ and starts the next wait. The card
 * and the network point at each other, so whichever goes first has to clear the other's pointer.
 */
#include "ads/DesktopAds.hpp"
#include "platform/I18n.hpp"

#include <cmath>
#include <string>

#include "art/Interface.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "ui/Settings.hpp"
#include "ui/Widgets.hpp"

namespace {

// The texts stay in the source language here and go through tr only when a card is built. spotFor
// keeps them in statics made once, so translating them there would fix the language of the first
// card.
struct Spot {
    const char* headline;
    const char* line1;
    const char* line2;
};

// What the card says, in turn: the other table size first, then tips about the rules.
Spot spotFor(int shown, int numPlayer) {
    static const Spot four{N_("Prova la partita a 4 giocatori!"), N_("Tre avversari intorno al tavolo, una sola mano da chiudere."),
                           N_("Nel menu scegli \u00ab4 giocatori\u00bb e premi Gioca.")};
    static const Spot two{N_("Prova la partita a 2 giocatori!"), N_("Un testa a testa veloce contro il computer."),
                          N_("Nel menu scegli \u00ab2 giocatori\u00bb e premi Gioca.")};
    static const Spot tips[] = {
        {N_("Lo sapevi?"), N_("La prima calata, l'apertura, deve valere almeno 40 punti."),
         N_("Tris e scale, con al massimo un jolly ciascuno.")},
        {N_("Lo sapevi?"), N_("Dopo l'apertura puoi riprendere un jolly dal tavolo"),
         N_("mettendo al suo posto la carta che sostituisce.")},
        {N_("Un consiglio"), N_("Tieni premuta una carta e trascinala per riordinare la mano,"),
         N_("oppure usa il pulsante dell'ordinamento.")},
    };
    // One turn for the table size plus one for each tip, 4 in all: shown 0 gives the other table,
    // 1 to 3 give tips[0] to tips[2], and 4 starts over. A tip added to the array lengthens the
    // cycle by itself.
    const int n = int(std::size(tips)) + 1;
    const int k = shown % n;
    if (k == 0) return numPlayer == 4 ? two : four;
    return tips[k - 1];
}

// The full-screen card: closes at a click anywhere on it, or by itself; counts on the wall clock, so
// the game's speed does not shorten it.
class AdCard : public Component {
public:
    AdCard(DesktopAds* ads, GameObject* countdown) : ads_(ads), countdown_(countdown) {}
    // Covers a card destroyed without close(), as when its scene ends. After close() ads_ is
    // already null, so the network is not told twice.
    ~AdCard() override {
        if (ads_) ads_->closed(gameObject());
    }
    void update(float, float) override {
        left_ -= engine().realDeltaTime();
        if (left_ <= 0) {
            close();
            return;
        }
        if (countdown_ && countdown_->text) {
            // Rounded up, so 5.98 s left reads 6 and the last second reads 1; 0 is never shown,
            // because the card has closed by then.
            const int s = int(std::ceil(left_));
            countdown_->text->text = trf("Si chiude tra {0} s  \u00b7  clic per chiudere", s);
        }
    }
    // The network is told before the object is destroyed, so overlay_ is cleared at once. closing_
    // makes further calls do nothing.
    void close() {
        if (closing_) return;
        closing_ = true;
        if (ads_) ads_->closed(gameObject());
        ads_ = nullptr;
        gameObject()->destroy();
    }
    // Called when the network is destroyed first, so that the card's destructor does not call into
    // it.
    void forget() { ads_ = nullptr; }

private:
    DesktopAds* ads_;
    GameObject* countdown_;
    double left_ = DesktopAds::kShownFor;
    bool closing_ = false;
};

GameObject* buildCard(Scene& scene, DesktopAds* ads, bool testMode, int shown) {
    using namespace ui;
    Engine& e = scene.engine();
    Assets& assets = e.assets();
    const PreferenceStore& prefs = e.prefs();
    const int order = kOrderAdvert;
    const Spot spot = spotFor(shown, prefs.getInt("numPlayer"));

    GameObject* root = element(scene, "AdvertVideo", nullptr, centred({0, 0}, {760, 560}), order + 2);
    root->sprite = assets.load("Png/pannelli", art::PIECE_PANEL);
    root->pressable = true;
    GameObject* v = veil(scene, "AdvertVeil", root, order, 0.72f);
    (void)v;
    GameObject* under = element(scene, "AdvertUnder", root, centred({0, 0}, {760, 560}), order + 1);
    under->sprite = root->sprite;

    // Drawing orders from the bottom: veil at order, second panel at +1, root at +2, contents from
    // +3 upwards.
    const int top = order + 3;
    label(scene, "AdvertKind", root, centred({0, 244}, {600, 30}), testMode ? tr("PUBBLICIT\u00c0 DI PROVA") : tr("PUBBLICIT\u00c0"),
          16, {0.85f, 0.8f, 0.65f, 1}, true, top);
    GameObject* logo = element(scene, "AdvertLogo", root, centred({0, 168}, {390, 130}), top);
    logo->sprite = assets.load("Png/ui/logo_mini_spritesheet", settings::tableColor(prefs));

    // a fan of the chosen card colour: a back, the joker, a back of the other pack
    const std::string colour = std::to_string(settings::cardsColor(prefs));
    const char* sheets[3] = {"Png/ui/retro_", "Png/ui/jolly_", "Png/ui/retro_"};
    const int pics[3] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        // Centres fall at x = -84, 0 and 84. Cards 92 wide on a step of 84 overlap by 8, so the
        // joker in the middle gets a higher order than its neighbours; it also sits 10 lower, at y
        // = 20.
        GameObject* c = element(scene, "AdvertCard" + std::to_string(i), root,
                                centred({-84.0f + 84.0f * float(i), 30.0f - (i == 1 ? 10.0f : 0.0f)}, {92, 128}),
                                top + (i == 1 ? 2 : 1));
        c->sprite = assets.load(sheets[i] + colour, pics[i]);
    }
    label(scene, "AdvertHeadline", root, centred({0, -72}, {700, 44}), tr(spot.headline), 32, kGold, true, top);
    label(scene, "AdvertLine1", root, centred({0, -118}, {700, 32}), tr(spot.line1), 21, kCream, false, top);
    label(scene, "AdvertLine2", root, centred({0, -150}, {700, 32}), tr(spot.line2), 21, kCream, false, top);
    GameObject* countdown =
        label(scene, "AdvertCountdown", root, centred({0, -222}, {700, 28}), "", 17, {0.8f, 0.86f, 0.8f, 1}, false, top);
    GameObject* close = element(scene, "AdvertClose", root, centred({336, 236}, {52, 52}), top);
    close->sprite = assets.load("Png/icone", art::ICON_CLOSE);
    close->pressable = true;

    AdCard* card = root->addComponent<AdCard>(ads, countdown);
    // All three lead to the same close(), so a click that reached more than one of them would
    // still close the card once.
    for (GameObject* o : {root, v, close}) o->addComponent<UiButton>([card] { card->close(); });
    return root;
}

UiRect bannerRect(BannerPosition p) {
    Vec2 anchor{0.5f, 1.0f};
    switch (p) {
    case BannerPosition::TopLeft: anchor = {0, 1}; break;
    case BannerPosition::TopCenter: anchor = {0.5f, 1}; break;
    case BannerPosition::TopRight: anchor = {1, 1}; break;
    case BannerPosition::Center: anchor = {0.5f, 0.5f}; break;
    case BannerPosition::BottomLeft: anchor = {0, 0}; break;
    case BannerPosition::BottomCenter: anchor = {0.5f, 0}; break;
    case BannerPosition::BottomRight: anchor = {1, 0}; break;
    }
    return UiRect{anchor, anchor, {0, 0}, {560, 75}};
}

}  // namespace

DesktopAds::~DesktopAds() {
    if (overlay_)
        if (auto* c = overlay_->getComponent<AdCard>()) c->forget();
}

double DesktopAds::now() const { return engine_ ? engine_->realTime() : 0.0; }

void DesktopAds::initialize(std::string_view, bool testMode) {
    // Taken before the early return, so a later call can still change the test mode without
    // restarting the waits.
    testMode_ = testMode;
    if (initialized_) return;  // each visit to the game initialises; the loading goes on
    initialized_ = true;
    videoReadyAt_ = now() + kFirstLoad;
    bannerReadyAt_ = now() + kBannerLoad;
}

bool DesktopAds::isReady(std::string_view placementId) {
    if (!initialized_ || !engine_ || !engine_->scene()) return false;
    // a whole number of frames adds up to a hair under the second it stands for
    constexpr double kEps = 1e-6;
    // An open card keeps the video unready whatever the clock says. For a card closed at 100 s,
    // the next is ready from 160 s.
    if (placementId == "video") return !overlay_ && now() + kEps >= videoReadyAt_;
    if (placementId == "banner") return now() + kEps >= bannerReadyAt_;
    return false;
}

void DesktopAds::show(std::string_view placementId) {
    // a network with nothing loaded shows nothing
    if (placementId != "video" || !isReady(placementId)) {
        if (engine_) engine_->log().write("ads: nothing to show for " + printable(placementId));
        return;
    }
    // isReady has already ruled out a null engine or scene, which the lines from here on rely on.
    // shown_ is passed before it is raised, so the first card gets 0, the table-size text.
    overlay_ = buildCard(*engine_->scene(), this, testMode_, shown_);
    ++shown_;
    engine_->log().write("ads: video shown");
}

void DesktopAds::closed(GameObject* overlay) {
    // Only the card now held counts: a late call from another object must neither clear overlay_
    // nor push back the next video.
    if (overlay != overlay_ || !overlay_) return;
    overlay_ = nullptr;
    videoReadyAt_ = now() + kReload;
    if (engine_) engine_->log().write("ads: video closed");
}

void DesktopAds::closeVideo() {
    if (!overlay_) return;
    // The card's own close() does the work and comes back through closed(), so overlay_ is null
    // and the reload wait is running when this returns.
    if (auto* c = overlay_->getComponent<AdCard>()) c->close();
}

void DesktopAds::showBanner(std::string_view placementId) {
    if (placementId != "banner" || !isReady(placementId)) return;
    Scene& scene = *engine_->scene();
    // Looked up by name in the current scene, so a new scene can get its own banner. The position
    // is read only when the banner is built; setBannerPosition has to come before this call and
    // does not move a banner already there.
    if (scene.find("AdvertBanner")) return;  // one banner, it stays
    Assets& assets = engine_->assets();
    GameObject* b = ui::element(scene, "AdvertBanner", nullptr, bannerRect(bannerPosition_), ui::kOrderAdvert - 10);
    b->sprite = assets.load("Png/pannelli", art::PIECE_BANNER);
    GameObject* t = ui::label(scene, "AdvertBannerText", b, bannerRect(bannerPosition_),
                              tr("Scala 40  \u00b7  il ramino italiano, anche a 4 giocatori"), 20, ui::kCream, true,
                              ui::kOrderAdvert - 9);
    // the text sits in the strip, whose rect it shares
    (void)t;
}
