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

// Keeps the stock's count (an interface element) just above the stock, wherever the camera puts it:
// below it lies the person's row.
class CountOverStock : public Component {
public:
    explicit CountOverStock(MgrGame* mgr) : mgr_(mgr) {}
    void start() override { place(); }
    void update(float, float) override { place(); }

private:
    void place() {
        if (!mgr_->deckGame) return;
        const Vec3 p = mgr_->deckGame->myObj->worldPosition();
        const Camera& cam = engine().camera();
        const Vec2 s = cam.worldToScreen({p.x, p.y + kCardHalfHeight + kCountGap});
        const Vec2 anchor{s.x / float(cam.pixelWidth), s.y / float(cam.pixelHeight)};
        for (GameObject* o : {gameObject(), gameObject()->findChild("txtCount")})
            if (o && o->ui) o->ui->anchor = anchor;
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
    count->text = UiText{"", 24, {1, 1, 1, 1}, 0, true, 15};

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
