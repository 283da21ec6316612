#include "game/GameScene.hpp"

#include "ads/AdManager.hpp"
#include "ui/ControlFocus.hpp"

#include "card/Card.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"
#include "players/Giocatore.hpp"
#include "stats/MgrDbFile.hpp"
#include "table/MyTable.hpp"
#include "ui/Assistant.hpp"
#include "ui/GameControls.hpp"
#include "ui/FirstTurnWalk.hpp"
#include "ui/GameStory.hpp"
#include "ui/TableMarks.hpp"
#include "ui/TurnPrompt.hpp"
#include "ui/HandsShown.hpp"
#include "ui/SeatPlates.hpp"
#include "ui/KeyboardPlay.hpp"
#include "ui/MgrMessage.hpp"
#include "ui/SceneFlow.hpp"
#include "ui/ScreenFit.hpp"
#include "ui/Settings.hpp"
#include "ui/TableBackground.hpp"

namespace {

constexpr float kCardHalfHeight = 0.92f;
constexpr float kCountGap = 0.12f;  // world units between the stock's upper edge and its count
// canvas units right of the stock's centre: where its name ends and where its count begins
constexpr float kNameEnds = 10, kCountBegins = 16;
constexpr Color kPileNameInk{0.93f, 0.90f, 0.80f, 0.9f};

// Keeps the stock's count and name ("Tallone 54") and the pile's name (interface elements) just
// above the stock and the pile, wherever the camera puts them: below them lies the person's row.
class CountOverStock : public Component {
public:
    explicit CountOverStock(MgrGame* mgr) : mgr_(mgr) {}
    void start() override { place(); }
    void update(float, float) override { place(); }

private:
    void place() {
        if (!mgr_->deckGame) return;
        const Camera& cam = engine().camera();
        auto above = [&](float x, float y) {
            const Vec2 s = cam.worldToScreen({x, y + kCardHalfHeight + kCountGap});
            return Vec2{s.x / float(cam.pixelWidth), s.y / float(cam.pixelHeight)};
        };
        const Vec3 p = mgr_->deckGame->myObj->worldPosition();
        for (GameObject* o : {gameObject(), gameObject()->findChild("txtCount"), gameObject()->findChild("lblTallone")})
            if (o && o->ui) o->ui->anchor = above(p.x, p.y);
        // the pile's name over the middle of its fanned cards
        if (GameObject* o = gameObject()->findChild("lblPozzo"); o && o->ui && mgr_->discardArea) {
            const DiscardArea& d = *mgr_->discardArea;
            const size_t fanned = std::clamp<size_t>(d.disCards.size(), 1, DiscardArea::FAN_CARDS);
            o->ui->anchor = above(d.xDiscard - DiscardArea::FAN_STEP * float(fanned - 1) / 2, d.yDiscard);
        }
    }
    MgrGame* mgr_;
};

void registerTemplates(Scene& scene) {
    Assets& assets = scene.engine().assets();
    scene.registerTemplate("TYPE_CARD", [&assets](Scene& s, GameObject* parent) {
        GameObject* o = s.create("Card", parent);
        o->pressable = true;
        Card* c = o->addComponent<Card>();
        c->myObj = o;
        c->myBck = s.create("bck", o);
        c->bckEvi = assets.load("Png/evidenza", 0);
        c->soundCard = "card";
        return o;
    });
    scene.registerTemplate("TYPE_DECK", [](Scene& s, GameObject* parent) {
        GameObject* o = s.create("deck", parent);
        o->addComponent<DeckPl>();
        return o;
    });
    scene.registerTemplate("TYPE_GIOCA", [](Scene& s, GameObject* parent) {
        GameObject* o = s.create("Giocatore", parent);
        o->addComponent<Giocatore>();
        return o;
    });
    scene.registerTemplate("TYPE_DECK_CARD", [&assets](Scene& s, GameObject* parent) {
        GameObject* o = s.create("DeckCard", parent);
        o->pressable = true;
        DeckCard* d = o->addComponent<DeckCard>();
        d->myObj = o;
        d->deck = {assets.load("Png/retro_0", 0), assets.load("Png/retro_0", 1), assets.load("Png/retro_1", 0),
                   assets.load("Png/retro_1", 1)};
        o->sprite = d->deck[0];
        return o;
    });
    scene.registerTemplate("TYPE_DISCARD_AREA", [](Scene& s, GameObject* parent) {
        GameObject* o = s.create("DiscardArea", parent);
        o->addComponent<DiscardArea>();
        return o;
    });
}

}  // namespace

namespace {
void buildGame(Scene& scene, bool deal);
}  // namespace

void buildGameScene(Scene& scene) { buildGame(scene, true); }
void buildGameSceneWithoutDeal(Scene& scene) { buildGame(scene, false); }

namespace {
void buildGame(Scene& scene, bool deal) {
    Engine& e = scene.engine();
    PreferenceStore& prefs = e.prefs();
    // The order toggle of this scene starts by suit every time the scene opens.
    prefs.setInt("tipoOrder", 2);

    // the chosen speed scales every pause and glide of this scene alike
    e.setTimeScale(settings::timeScaleFor(prefs));

    GameObject* camera = scene.create("Main Camera");
    camera->addComponent<ScreenFit>()->fit();
    camera->addComponent<InitScenaGame>()->fit();

    GameObject* surface = scene.create("TableBackground");
    surface->sortingOrder = -100;
    TableBackground* background = surface->addComponent<TableBackground>();
    background->tableColor = e.assets().loadSheet("Png/tavolo");
    background->inGame = true;
    GameObject* logo = scene.create("logo");
    logo->localPosition = {0, 0.1f, 0};
    logo->localScale = {1.6f, 1.6f, 1};
    logo->sortingOrder = -90;
    logo->color = {1, 1, 1, 0.55f};  // printed in the cloth, under every card
    background->logo = logo;
    background->setColor();
    background->fit();

    MyTable* table = scene.create("MyTable")->addComponent<MyTable>();

    // The count of the stock and the box around it, hidden until the deal is over.
    GameObject* box = scene.create("numCardBox");
    box->ui = UiRect{{0.5f, 0.5f}, {0.5f, 0.0f}, {0, 0}, {80, 30}};
    GameObject* count = scene.create("txtCount", box);
    count->ui = box->ui;
    count->ui->offset = {kCountBegins, 0};  // the name left of it
    count->text = UiText{"", 24, {1, 1, 1, 1}, -1, true, 15};
    count->ui->size = {60, 30};
    count->ui->pivot = {0, 0};
    // which pile is which, for a person new to the game: "Tallone" by the count, "Pozzo" over the pile
    GameObject* stockName = scene.create("lblTallone", box);
    stockName->ui = UiRect{{0.5f, 0.5f}, {1.0f, 0.0f}, {kNameEnds, 1}, {110, 28}};
    stockName->text = UiText{tr("Tallone"), 17, kPileNameInk, 1, false, 12};
    GameObject* pileName = scene.create("lblPozzo", box);
    pileName->ui = UiRect{{0.5f, 0.5f}, {0.5f, 0.0f}, {0, 1}, {120, 28}};
    pileName->text = UiText{tr("Pozzo"), 17, kPileNameInk, 0, false, 12};

    registerTemplates(scene);

    GameObject* mgrObject = scene.create("MgrGame");
    MgrGame* mgr = mgrObject->addComponent<MgrGame>();
    mgr->myTable = table;
    mgr->txtCount = count;
    box->addComponent<CountOverStock>(mgr);
    table->myObj = table->gameObject();
    table->mgrGame = mgr;
    table->initTable();
    mgr->mgrMessage = buildMessages(scene, mgr);
    buildGameControls(scene, mgr);
    buildAssistant(scene, mgr);
    GameStory* story = buildGameStory(scene, mgr);
    TurnPrompt* prompt = buildTurnPrompt(scene, mgr);
    prompt->names.assign(story->names.begin(), story->names.end());
    buildKeyboardPlay(scene, mgr);
    buildTableMarks(scene, mgr);
    buildControlFocus(scene);
    buildHandsShown(scene, mgr);
    buildSeatPlates(scene, mgr);
    AdManager* ads = scene.create("AdManager")->addComponent<AdManager>();
    mgr->links.setCanShowAd = [ads](bool state) { ads->setCanShowAd(state); };
    mgr->links.advertShowing = [ads] { return ads->videoShowing(); };
    // nor over the deal, which the person watches to see the game begin
    ads->personPlays = [mgr] { return mgr->personPlays() || mgr->dealUnderway(); };
    // an engine without a files service (some tests) counts nothing, nor does a record's viewer
    DataFiles* files = deal ? e.services().files : nullptr;
    if (files) {
        Log* log = &e.log();
        mgr->links.incrStatistiche = [files, log](int numeroPl, int key) {
            MgrDbFile::incrStatistiche(*files, numeroPl, key, log);
        };
        mgr->links.getStatistiche = [files](int numeroPl, int key) {
            return MgrDbFile::getStatistiche(*files, numeroPl, key);
        };
    }
    // read before the deal counts this game and the resume is taken
    buildFirstTurnWalk(scene, mgr, files);
    mgr->dealOnStart = deal;
    mgr->initScene();
}
}  // namespace
