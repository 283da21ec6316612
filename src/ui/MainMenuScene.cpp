/*
 * Builds the main menu: camera, table background, fan of cards, player and game choices, play
 * button, settings and personalisation panels, and privacy banner. buildMainMenuScene creates the
 * objects in order and hands the larger panels to a temporary Menu, whose methods wire buttons to
 * components through small stored actions. After that, MenuCamera and CardLook do the per-frame
 * work, fitting the view to the window and matching card pictures to the stored preferences. Order
 * matters: the MainMenu component comes before the controls that read preferences, the house rules
 * before the settings panel that opens them, and the table's colour is applied after its logo and
 * sample exist.
 */
#include "ui/MainMenuScene.hpp"
#include "ui/MatchChoice.hpp"

#include <utility>
#include "platform/I18n.hpp"

#include "ui/AbandonGuard.hpp"
#include "ui/ControlFocus.hpp"
#include "ui/DeckPanel.hpp"

#include <functional>
#include <string>
#include <vector>

#include "art/Colours.hpp"
#include "card/CardPictures.hpp"
#include "art/Interface.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "ui/ResumeMenu.hpp"
#include "ui/RulesPage.hpp"
#include "ui/SceneFlow.hpp"
#include "ui/Settings.hpp"
#include "ui/SettingsControls.hpp"
#include "ui/Speech.hpp"
#include "ui/SpeechPlay.hpp"
#include "ui/TableBackground.hpp"
#include "ui/Widgets.hpp"

#ifndef SCALA40_PRIVACY_URL
// A fallback: a build that defines the macro itself keeps its own address.
#define SCALA40_PRIVACY_URL "https://scala40.example.org/privacy"
#endif

// Both ways to the privacy notice, the settings panel's button and the banner's, pass this one
// address.
const char* const kPrivacyUrl = SCALA40_PRIVACY_URL;

namespace {

using namespace ui;

// Canvas units per world unit in the menu: the camera follows the interface's scale, so the cards of
// the menu keep their place among the controls on every window.
constexpr float kCanvasPerWorld = 60;

// Keeps the world camera in step with the canvas scale. The fit is repeated every frame because
// the window's height and the interface's scale can change while the menu is open.
class MenuCamera : public Component {
public:
    void start() override { fit(); }
    void update(float, float) override { fit(); }
    void fit() {
        Camera& cam = engine().camera();
        // Pixels divided by the scale give canvas units, then kCanvasPerWorld turns them into
        // world units, and an orthographic size is half the visible height. A window 1080 pixels
        // high at scale 1.5 shows 720 canvas units, that is 12 world units, so the size is 6.
        const float s = engine().canvas().scale();
        // A scale of zero would divide by zero and a height of zero would give an empty view; in
        // either case the camera keeps its last values until a later frame has usable ones.
        if (s <= 0 || cam.pixelHeight <= 0) return;
        cam.orthographicSize = float(cam.pixelHeight) / s / kCanvasPerWorld / 2;
        cam.position = {0, 0, -10};
    }
};

// Pictures that show the card settings (colour and size): read every frame, so a choice in a panel
// shows at once on the menu's cards and the panels' samples.
class CardLook : public Component {
public:
    // One picture to keep up to date. What index means depends on sheet: for "face" a card counted
    // from 0 with 13 to a suit, for "jolly_" which joker, otherwise the picture's place in the
    // sheet. The interface flag picks the variant made for canvas elements rather than for world
    // objects. The object pointer is used without a check, so a registered object must live as
    // long as this component.
    struct View {
        GameObject* object;
        std::string sheet;  // "retro_", "jolly_" (+ colour), or "face" (+ card size)
        int index;
        bool interface;
    };
    std::vector<View> views;
    // Reads the preferences once, then goes through the views and replaces only the pictures that
    // differ. It uses neither time argument, so the scene builder can also call it directly to
    // fill the views registered so far.
    void update(float, float) override {
        const PreferenceStore& p = engine().prefs();
        const std::string colour = std::to_string(settings::cardsColor(p));
        const bool big = p.getString("cardSize") == "cards_big";
        for (View& v : views) {
            if (v.sheet == "face" || v.sheet == "jolly_") {
                // the chosen deck's face (a joker: index 0 the first, 1 the second)
                const bool joker = v.sheet == "jolly_";
                // ours until the chosen deck is read, so that the menu never waits for it
                const std::string deck = cardlook::deckBeingRead(engine()) ? "" : cardlook::chosenDeck(engine());
                // A face index splits into a number from 1 to 13 and a suit counted from 0: index
                // 0 gives 1 and 0, index 26 gives 1 and 2, both aces. A joker goes in as number
                // 14, with 5 or 6 in the place of the suit.
                const Sprite s = cardlook::facePictureOf(engine(), deck, joker ? 14 : v.index % 13 + 1,
                                                         joker ? 5 + v.index : v.index / 13, big, v.interface);
                if (v.object->sprite != s) v.object->sprite = s;
                continue;
            }
            // Only the backs come this far, since faces and jokers have been dealt with above.
            // With colour 1 the path is "Png/ui/retro_1" for an interface element and
            // "Png/retro_1" for a card in the world.
            const std::string path = std::string(v.interface ? "Png/ui/" : "Png/") + v.sheet + colour;
            // The sprite's own path and index tell what is showing, so no separate record of the
            // last colour is needed and the assets are asked only after a change. The null test
            // must come first: a new object has no sprite to look into.
            if (!v.object->sprite || v.object->sprite->path != path || v.object->sprite->index != v.index)
                v.object->sprite = engine().assets().load(path, v.index);
        }
    }
};

// the rows under the fan of cards, in canvas units from the centre
constexpr float kPlayersY = -28, kKindY = -88;

// Holds what the panel builders share. It is a local of buildMainMenuScene and is gone once the
// scene is built, so the button actions capture copies of the pointers they need. An action that
// captured this, or a member by reference, would dangle at the first press.
struct Menu {
    Scene& scene;
    Assets& assets;
    CardLook* look;
    TableBackground* table;

    // While this is null, the rules button in the settings just closes the settings.
    RulesPanel* houseRules = nullptr;  // opened from the settings

    Sprite icon(int i) const { return assets.load("Png/icone", i); }

    // Makes the shell of a modal panel, hidden until something shows it: veil, backing, panel and
    // title, at rising sorting orders. The parts are named from the panel's name plus "Veil",
    // "Fondo" and "Titolo", and personalizePanel looks them up by those names. The title comes in
    // untranslated, because tr is applied here.
    GameObject* panel(const std::string& name, const std::string& title, float height = 600) {
        GameObject* p = element(scene, name, nullptr, centred({0, 0}, {760, height}), kOrderPanel + 1);
        p->sprite = assets.load("Png/pannelli", art::PIECE_PANEL);
        veil(scene, name + "Veil", p, kOrderPanelVeil);
        GameObject* under = element(scene, name + "Fondo", p, centred({0, 0}, {760, height}), kOrderPanel);
        under->sprite = p->sprite;
        // The title's distance from the centre grows with the panel: 254 at the usual height of
        // 600, about 279 at the 660 of the settings.
        label(scene, name + "Titolo", p, centred({0, 254 * height / 600}, {600, 50}), tr(title), 34, kGold, true,
              kOrderPanel + 2);
        p->setActive(false);
        return p;
    }

    GameObject* rowLabel(GameObject* parent, const std::string& name, float y, const std::string& text) {
        return label(scene, name, parent, centred({-110, y}, {420, 40}), text, 25, kCream, true, kOrderPanel + 2, -1);
    }

    // Lays the rows out from the top down, then gives the opener its action, so the opener must
    // already carry a UiButton. At the end the reopen flag is read and cleared in one step: the
    // panel comes back once after a change of language, not on every later visit to the menu.
    void settingsPanel(GameObject* opener) {
        // taller than the others by the row of the language, which comes under the speed's
        GameObject* p = panel("PanelImpostazioni", N_("Impostazioni"), 660);
        const int order = kOrderPanel + 2;
        struct Row {
            const char* type;
            const char* label;
            const char* sheet;
            float y;
        };
        // Rows from under the title's divider down. Without a vibration device (most desktops) its
        // row is left out; its setting stays stored.
        const bool vibration = scene.engine().haptics().present();
        // The zero heights are placeholders; the loop below sets them once it is known which rows
        // are present.
        std::vector<Row> rows{{"audio", N_("Suono"), "Png/suono", 0}};
        if (vibration) rows.push_back({"vibration", N_("Vibrazione"), "Png/vibrazione", 0});
        rows.push_back({"card_size", N_("Carte grandi"), "Png/dimensione", 0});
        constexpr float kToggleRow = 62, kRow = 54;  // round toggles are 64 tall, chips 48
        float y = 196;
        // Leaves y at the first free place under the toggles, from which the remaining rows are
        // counted. Three toggles stand at 196, 134 and 72 and leave 10; without vibration two
        // stand at 196 and 134 and leave 72.
        for (Row& r : rows) {
            r.y = y;
            y -= kToggleRow;
        }
        for (const Row& r : rows) {
            rowLabel(p, std::string("lbl_") + r.type, r.y, tr(r.label));
            GameObject* b = roundButton(scene, std::string("BtnImpostazioni_") + r.type, p,
                                        centred({250, r.y}, {56, 56}), assets.load(r.sheet, 1), order, {});
            // The button is made with an empty action because its handler needs this component,
            // which can only be added once the button exists. The action is filled in last, when
            // the component has its type, textures and label.
            BtnImpostazioni* bi = b->addComponent<BtnImpostazioni>();
            bi->buttonType = r.type;
            bi->button = b;
            bi->arrTexture = {assets.load(r.sheet, 0), assets.load(r.sheet, 1)};
            bi->stateText = label(scene, std::string("stato_") + r.type, p, centred({150, r.y}, {120, 30}), "", 18,
                                  kCream, false, order, 1);
            b->getComponent<UiButton>()->action = [bi] { bi->ChangeState(); };
        }
        // the opening assistant and the reading aloud: chips that say whether they are on
        auto chipRow = [&](const char* type, float y) {
            // The chip starts with no picture and an empty caption; the component gets the
            // pictures and words for both states.
            GameObject* chip =
                element(scene, std::string("BtnImpostazioni_") + type, p, centred({218, y}, {126, 48}), order);
            chip->text = UiText{"", 18, kCream, 0, true};
            chip->pressable = true;
            BtnImpostazioni* bi = chip->addComponent<BtnImpostazioni>();
            bi->buttonType = type;
            bi->button = chip;
            bi->arrTexture = {assets.load("Png/pannelli", art::PIECE_CHOICE),
                              assets.load("Png/pannelli", art::PIECE_CHOSEN)};
            // Same order as arrTexture above, off first and then on, so that one state index fits
            // both.
            bi->captions = {tr("spento"), tr("attivo")};
            chip->addComponent<UiButton>([bi] { bi->ChangeState(); });
        };
        // Everything is measured from y, so a missing vibration row moves the whole block up by 62
        // and leaves no gap. With all three toggles the rows stand at 10, -44, -98, -152 and -206,
        // and the buttons at -268.
        const float assistantY = y, speechY = y - kRow, levelY = y - 2 * kRow, speedY = y - 3 * kRow,
                    languageY = y - 4 * kRow, buttonsY = y - 4 * kRow - 62;
        rowLabel(p, "lbl_assistant", assistantY, tr("Assistente di gioco"));
        chipRow("assistant", assistantY);
        // Either way the chip is built below. With the note, the name moves up 8 and the note sits
        // 16 under the row's middle, so both lines fit in the same 54 units and the later rows
        // stay put.
        if (speechOf(scene.engine()).available()) {
            rowLabel(p, "lbl_speech", speechY, tr("Lettura ad alta voce"));
        } else {
            // without the speech service the switch is kept, and the row says why nothing is heard
            rowLabel(p, "lbl_speech", speechY + 8, tr("Lettura ad alta voce"));
            label(scene, "lbl_speech_nota", p, centred({-110, speechY - 16}, {420, 22}), tr(Speech::kUnavailable), 16,
                  {0.85f, 0.85f, 0.78f, 1}, false, kOrderPanel + 2, -1);
        }
        chipRow("speech", speechY);
        // Each row of choices ends in line with the toggles above it.
        // the computer's level: two choices beside its name
        rowLabel(p, "lbl_livello", levelY, tr("Livello del computer"));
        // A small element without a picture that only carries the component for the group. The
        // chips are children of the panel, and the component reaches them through choices. The
        // speed and the language below are built the same way.
        GameObject* level = element(scene, "BtnLivello", p, centred({0, levelY}, {10, 10}), order);
        BtnLivello* lv = level->addComponent<BtnLivello>();
        lv->off = assets.load("Png/pannelli", art::PIECE_CHOICE);
        lv->on = assets.load("Png/pannelli", art::PIECE_CHOSEN);
        const char* const levelNames[] = {N_("Principiante"), N_("Esperto")};  // as play::levelName
        // The level's integer value is at once the index of its name, its place in the row and the
        // argument of select, so the values must run from 0 in step with levelNames. With two
        // levels the chips stand at 86 and 218, the last one in line with the chips above.
        for (play::Level l : play::kLevels) {
            const int i = int(l);
            GameObject* c = element(scene, std::string("BtnLivello_") + std::to_string(i), p,
                                    centred({218.0f - 132.0f * float(int(std::size(play::kLevels)) - 1 - i), levelY},
                                            {126, 48}),
                                    order);
            c->text = UiText{tr(levelNames[i]), 18, kCream, 0, true};
            c->sprite = lv->off;
            c->pressable = true;
            c->addComponent<UiButton>([lv, i] { lv->select(i); });
            lv->choices.push_back(c);
        }
        // the speed: three choices in a row under its name
        rowLabel(p, "lbl_velocita", speedY, tr("Velocit\u00e0"));
        GameObject* speed = element(scene, "BtnVelocita", p, centred({0, speedY}, {10, 10}), order);
        BtnVelocita* v = speed->addComponent<BtnVelocita>();
        v->off = assets.load("Png/pannelli", art::PIECE_CHOICE);
        v->on = assets.load("Png/pannelli", art::PIECE_CHOSEN);
        // Places are counted back from the right edge: three speeds give -46, 86 and 218. Chips
        // are added in index order, so a chip's position in choices equals the number it passes to
        // select.
        for (int i = 0; i < settings::kSpeeds; ++i) {
            GameObject* c = element(scene, std::string("BtnVelocita_") + std::to_string(i), p,
                                    centred({218.0f - 132.0f * float(settings::kSpeeds - 1 - i), speedY}, {126, 48}),
                                    order);
            c->text = UiText{tr(settings::kSpeedNames[size_t(i)]), 18, kCream, 0, true};
            c->sprite = v->off;
            c->pressable = true;
            c->addComponent<UiButton>([v, i] { v->select(i); });
            v->choices.push_back(c);
        }
        // the language: each name in its own language, so that it reads whatever the panel is in
        rowLabel(p, "lbl_lingua", languageY, tr("Lingua"));
        GameObject* lang = element(scene, "BtnLingua", p, centred({0, languageY}, {10, 10}), order);
        BtnLingua* lingua = lang->addComponent<BtnLingua>();
        lingua->off = v->off;
        lingua->on = v->on;
        // Left out of tr on purpose of the row: a translated name could not be recognised by
        // someone who cannot read the current language. The order is tied to the "it" and "en"
        // suffixes and to the index given to select.
        const char* const names[] = {"Italiano", "English"};
        for (int i = 0; i < 2; ++i) {
            GameObject* c = element(scene, std::string("BtnLingua_") + (i ? "en" : "it"), p,
                                    centred({218.0f - 132.0f * float(1 - i), languageY}, {126, 48}), order);
            c->text = UiText{names[i], 18, kCream, 0, true};
            c->sprite = lingua->off;
            c->pressable = true;
            c->addComponent<UiButton>([lingua, i] { lingua->select(i); });
            lingua->choices.push_back(c);
        }
        GameObject* lnk = textButton(scene, "BtnInformativa", p, centred({-205, buttonsY}, {260, 58}),
                                     tr("Informativa privacy"), 20, order, {});
        // the house rules of the kind chosen on the menu, in their own panel
        textButton(scene, "BtnImpostazioniRegole", p, centred({35, buttonsY}, {190, 58}), tr("Regole"), 22, order,
                   [p, rules = houseRules] {
                       // The settings are hidden first, so that the two panels are not open on top
                       // of each other.
                       BtnImpostazioni::HidePanel(p);
                       if (rules) rules->open();
                   });
        BtnPrivacy* privacy = lnk->addComponent<BtnPrivacy>();
        privacy->note = label(scene, "lblInformativaNota", p, centred({0, -268}, {700, 24}), "", 15, kCream, false, order);
        lnk->getComponent<UiButton>()->action = [privacy] { privacy->VisualPrivacy(kPrivacyUrl); };
        textButton(scene, "BtnChiudiImpostazioni", p, centred({235, buttonsY}, {180, 58}), tr("Chiudi"), 24, order,
                   [p] { BtnImpostazioni::HidePanel(p); });
        label(scene, "lblVelocitaNota", p, centred({0, buttonsY - 48}, {660, 30}),
              tr("Livello e velocit\u00e0 valgono dalla prossima partita."), 17, {0.85f, 0.85f, 0.78f, 1}, false, order);
        opener->getComponent<UiButton>()->action = [p] { BtnImpostazioni::ShowPanel(p); };
        // back from a change of language: the panel as it was left
        if (std::exchange(scene.engine().state<settings::MenuReopen>().settingsPanel, false))
            BtnImpostazioni::ShowPanel(p);
    }

    void personalizePanel(GameObject* opener) {
        GameObject* p = panel("PanelPersonalizza", N_("Personalizza"));
        const int order = kOrderPanel + 2;
        GameObject* mgrObject = element(scene, "OptionsPersonalizeManager", p, centred({0, 0}, {1, 1}), order);
        // One manager serves both groups of colours; colourButton below adds each button to the
        // list of its group.
        OptionsPersonalizeManager* mgr = mgrObject->addComponent<OptionsPersonalizeManager>();
        mgr->table = table;

        // Builds a frame that can be pressed, with a hidden selection mark over its upper right
        // corner. The frame is drawn one order above the sample that the caller puts in the same
        // place, and the mark two orders above the frame. A type other than "table" ends up in the
        // cards' list, so a third group would need its own branch.
        auto colourButton = [&](const std::string& type, int id, Vec2 at) {
            GameObject* b = element(scene, "BtnPersonalizza_" + type + std::to_string(id), p, centred(at, {150, 96}),
                                    order + 1);
            b->sprite = assets.load("Png/pannelli", art::PIECE_FRAME);
            b->pressable = true;
            GameObject* mark = element(scene, "selected_" + type + std::to_string(id), b,
                                       centred({at.x + 66, at.y + 40}, {40, 40}), order + 3);
            mark->sprite = assets.load("Png/bottoni", 2);
            mark->setActive(false);
            BtnPersonalizza* bp = b->addComponent<BtnPersonalizza>();
            bp->buttonType = type;
            bp->id = id;
            bp->selectedText = mark;
            bp->manager = mgr;
            b->addComponent<UiButton>([bp] { bp->selectColor(); });
            (type == "table" ? mgr->tableColorButton : mgr->cardsColorButton).push_back(bp);
            return b;
        };

        label(scene, "lblColoreCarte", p, centred({0, 192}, {600, 34}), tr("Colore delle carte"), 23, kGold, true, order);
        // Start and step are centred for two colours, at -95 and 95; another count needs another
        // start.
        for (int id = 0; id < art::kCardColours; ++id) {
            const float x = -95.0f + 190.0f * float(id);
            colourButton("cards", id, {x, 118});
            // a back and the joker of that colour, fixed to the button's colour
            const std::string c = std::to_string(id);
            // These two are not registered with CardLook: they must go on showing their button's
            // colour whatever the current choice is.
            GameObject* back = element(scene, "sampleBack" + c, p, centred({x - 30, 118}, {56, 78}), order);
            back->sprite = assets.load("Png/ui/retro_" + c, 0);
            GameObject* joker = element(scene, "sampleJolly" + c, p, centred({x + 30, 118}, {56, 78}), order);
            joker->sprite = assets.load("Png/ui/jolly_" + c, 0);
        }
        label(scene, "lblColoreTavolo", p, centred({0, 42}, {600, 34}), tr("Colore del tavolo"), 23, kGold, true, order);
        // Centred for four colours, at -258, -86, 86 and 258. The id also picks the picture in the
        // sheet, so the sheet must follow the order of the colour ids. The swatch is 12 units
        // smaller than its frame each way, which leaves a border of 6 on every side.
        for (int id = 0; id < art::kTableColours; ++id) {
            const float x = -258.0f + 172.0f * float(id);
            colourButton("table", id, {x, -32});
            GameObject* swatch = element(scene, "sampleTavolo" + std::to_string(id), p, centred({x, -32}, {138, 84}), order);
            swatch->sprite = assets.load("Png/ui/tavolo", id);
        }
        // the sample of both choices together: the chosen cloth with the chosen cards on it
        GameObject* sample = element(scene, "tablePanel", p, centred({-110, -170}, {300, 110}), order);
        // The sample gets no picture here; the table background holds it from now on, which is why
        // setColor is called only after this panel is built.
        table->tablePanel = sample;
        GameObject* sampleFrame = element(scene, "tablePanelFrame", p, centred({-110, -170}, {312, 118}), order + 1);
        sampleFrame->sprite = assets.load("Png/pannelli", art::PIECE_SAMPLE_FRAME);
        for (int i = 0; i < 3; ++i) {
            GameObject* c = element(scene, "sampleCard" + std::to_string(i), p,
                                    centred({-170.0f + 60.0f * float(i), -170}, {58, 80}), order + 2);
            // Registered after the builder's direct call to CardLook's update, so these three get
            // their pictures at its next run. From left to right they are a back, a joker and the
            // sheet's second back.
            look->views.push_back({c, i == 1 ? "jolly_" : "retro_", i == 2 ? 1 : 0, true});
        }
        // the cards' faces: a panel of its own, over this one
        GameObject* decks = panel("PanelMazzo", N_("Mazzo"));
        buildDeckPanel(scene, decks, order + 10);
        // Sorting orders are set object by object, so each part of the shell has to be raised.
        // Adding the same 10 keeps their order among themselves and puts the backing above the
        // highest order used in the panel beneath, kOrderPanel + 5. A part renamed in panel()
        // would be skipped here without a sign.
        for (const char* part : {"PanelMazzo", "PanelMazzoFondo", "PanelMazzoTitolo", "PanelMazzoVeil"})
            if (GameObject* o = scene.find(part)) o->sortingOrder += 10;
        textButton(scene, "BtnMazzo", p, centred({200, -136}, {220, 54}), tr("Mazzo"), 24, order,
                   [decks] { BtnPersonalizza::ShowPanel(decks); });
        textButton(scene, "BtnChiudiPersonalizza", p, centred({200, -204}, {220, 54}), tr("Chiudi"), 24, order,
                   [p] { BtnPersonalizza::HidePanel(p); });
        opener->getComponent<UiButton>()->action = [p] { BtnPersonalizza::ShowPanel(p); };
    }

    // Returns the banner hidden; the caller hands it to the MainMenu component. It is anchored to
    // the middle of the window's lower edge, so it stays there at any window size.
    GameObject* privacyBanner() {
        GameObject* b = element(scene, "privacyPolicy", nullptr, UiRect{{0.5f, 0}, {0.5f, 0}, {0, 12}, {1120, 130}},
                                kOrderControls + 10);
        b->sprite = assets.load("Png/pannelli", art::PIECE_BANNER);
        b->pressable = true;  // a press on the banner stops there, not on a control it covers
        const int order = kOrderControls + 11;
        // the banner's own rect anchors its content
        auto at = [](Vec2 offset, Vec2 size) { return UiRect{{0.5f, 0}, {0.5f, 0.5f}, {offset.x, 12 + 65 + offset.y}, size}; };
        // The helper adds 77, the 12 of margin plus half the banner's height of 130, so offsets
        // count from the banner's middle. This title, at 32, lies 109 above the window's lower
        // edge. A new height for the banner means changing the 65 too.
        label(scene, "privacyTitolo", b, at({-250, 32}, {560, 32}), tr("La tua privacy"), 24, kGold, true, order, -1);
        label(scene, "privacyTesto1", b, at({-250, 0}, {560, 28}),
              tr("Il gioco mostra pubblicit\u00e0 e conserva solo su questo computer"), 18, kCream, false, order, -1);
        label(scene, "privacyTesto2", b, at({-250, -26}, {560, 28}),
              tr("le tue impostazioni e le statistiche delle partite."), 18, kCream, false, order, -1);
        GameObject* read = textButton(scene, "BtnLeggiPrivacy", b, at({250, 0}, {230, 60}), tr("Leggi l'informativa"), 18,
                                      order, {});
        GameObject* accept = textButton(scene, "BtnAccettaPrivacy", b, at({454, 0}, {150, 60}), tr("Accetto"), 22, order, {});
        // One component serves both buttons, which were made with empty actions because it did not
        // exist yet.
        BtnPrivacy* bp = b->addComponent<BtnPrivacy>();
        bp->privacyPolicyBanner = b;
        bp->note = label(scene, "privacyNota", b, at({-250, -50}, {560, 22}), "", 15, kGold, false, order, -1);
        read->getComponent<UiButton>()->action = [bp] { bp->VisualPrivacy(kPrivacyUrl); };
        accept->getComponent<UiButton>()->action = [bp] { bp->AcceptPrivacy(); };
        b->setActive(false);
        return b;
    }
};

}  // namespace

void buildMainMenuScene(Scene& scene) {
    Engine& e = scene.engine();
    Assets& assets = e.assets();

    // first, so the defaults are written before any other control reads them
    GameObject* controller = scene.create("MainMenu");
    MainMenu* menu = controller->addComponent<MainMenu>();
    // Fitted at once as well, so the camera is already right before the component's start runs.
    scene.create("Main Camera")->addComponent<MenuCamera>()->fit();
    CardLook* look = controller->addComponent<CardLook>();
    controller->addComponent<ControlPositions>();

    GameObject* surface = scene.create("TableBackground");
    surface->sortingOrder = -100;
    TableBackground* table = surface->addComponent<TableBackground>();
    table->tableColor = assets.loadSheet("Png/tavolo");
    table->logoSheet = "Png/ui/logo_mini_spritesheet";
    table->inGame = false;

    GameObject* logo = element(scene, "logo", nullptr, centred({0, 274}, {480, 160}), 10);
    table->logo = logo;
    label(scene, "Sottotitolo", nullptr, centred({0, 182}, {600, 34}), tr("il ramino italiano"), 24, kCream, false, 10);

    // A fan of cards in the chosen colours: the four aces and a joker, with a back at each end.
    for (int i = 0; i < 5; ++i) {
        // Runs from -2 to 2 with the middle card at 0. The square lowers the outer cards, to 1.36
        // and then 1.06 from 1.46, while the rotation goes from 18 to -18, which together make the
        // arc. Rising sorting orders lay each card over the one on its left.
        const float t = float(i - 2);
        GameObject* c = scene.create("Carta" + std::to_string(i));
        c->localPosition = {1.1f * t, 1.46f - 0.10f * t * t, 0};
        c->localRotation = -9.0f * t;
        c->localScale = {1.0f, 1.0f, 1};
        c->sortingOrder = 10 + i;
        // The joker is in the middle, the two backs are at the ends and the two faces, both aces,
        // stand between them.
        if (i == 2) look->views.push_back({c, "jolly_", 0, false});
        else if (i == 0 || i == 4) look->views.push_back({c, "retro_", i == 0 ? 0 : 1, false});
        else look->views.push_back({c, "face", i == 1 ? 0 : 26, false});
    }
    // Gives the fan its pictures now, so it does not wait for the first frame's update.
    look->update(0, 0);

    // players, the kind of game, and play
    GameObject* choice = scene.create("SelectPlayer");
    SelectPlayer* select = choice->addComponent<SelectPlayer>();
    // Returns the mark, not the chip. The mark has the chip's rectangle and caption, one order
    // higher and in the chosen style, so showing it covers the plain chip and hiding it uncovers
    // it.
    auto playersChip = [&](int n, float x) {
        const std::string caption = trf("{0} giocatori", n);
        GameObject* chip = element(scene, "BtnGiocatori" + std::to_string(n), nullptr, centred({x, kPlayersY}, {190, 52}),
                                   kOrderControls);
        chip->sprite = assets.load("Png/pannelli", art::PIECE_CHOICE);
        chip->text = UiText{caption, 21, kCream, 0, true};
        chip->pressable = true;
        chip->addComponent<UiButton>([select, n] { select->choosePlayers(n); });
        GameObject* mark = element(scene, "sceltaGiocatori" + std::to_string(n), chip,
                                   centred({x, kPlayersY}, {190, 52}), kOrderControls + 1);
        mark->sprite = assets.load("Png/pannelli", art::PIECE_CHOSEN);
        mark->text = UiText{caption, 21, kDarkGreen, 0, true};
        return mark;
    };
    // The marks are indexed by the number of players itself, so slots 2 to 4 are filled here and 0
    // and 1 are left alone. The chips stand at -205, 0 and 205.
    for (int n = 2; n <= 4; ++n) select->marks[size_t(n)] = playersChip(n, 205.0f * float(n - 3));
    RulesPanel* houseRules = buildMatchChoice(scene, kKindY);
    GameObject* play = textButton(scene, "BtnPlay", nullptr, centred({0, -160}, {300, 68}), tr("Gioca"), 32,
                                  kOrderControls, {});
    BtnPlay* bp = play->addComponent<BtnPlay>();
    // a new game replaces the saved one: asked first
    AbandonGuard* guard = buildAbandonGuard(scene, nullptr);
    guard->onMenu = true;
    // The start of the game is handed to the guard as an action to run, so the button does not
    // call play itself.
    play->getComponent<UiButton>()->action = [bp, guard] { guard->ask([bp] { bp->play(); }); };
    addResumeAndDealControls(scene);
    buildControlFocus(scene);

    // the corner: settings and personalisation
    const UiRect corner{{1, 1}, {1, 1}, {-24, -20}, {60, 60}};
    Menu m{scene, assets, look, table};
    GameObject* settingsButton = roundButton(scene, "BtnImpostazioni", nullptr, corner, m.icon(art::ICON_SETTINGS),
                                             kOrderControls, {});
    // The same anchor as the settings button, moved left by its width of 60 and a gap of 14, so
    // the pair stays in the upper right corner.
    UiRect second = corner;
    second.offset.x -= 74;
    GameObject* personalizeButton =
        roundButton(scene, "BtnPersonalizza", nullptr, second, m.icon(art::ICON_PALETTE), kOrderControls, {});
    // the menu's one rules entry, by the kind of game: how to play, with drawn examples; the house
    // rules open from that page and from the settings
    GameObject* rules = buildRulesPage(scene, [houseRules] { houseRules->open(); });
    textButton(scene, "BtnRegole", nullptr, centred({372, kKindY}, {120, 52}), tr("Regole"), 20, kOrderControls,
               [rules] { rules->setActive(true); });
    // Has to come before settingsPanel, whose rules button copies this pointer when it is built;
    // set later, it would not reach that button.
    m.houseRules = houseRules;
    m.settingsPanel(settingsButton);
    m.personalizePanel(personalizeButton);
    menu->privacyPolicy = m.privacyBanner();
    // Comes after the table has received its sheet, its logo and the sample in the personalisation
    // panel, so the colour is applied with all of them in place.
    table->setColor();
    // V switches the reading aloud here too (no game to read: R says nothing)
    buildSpeechPlay(scene, nullptr);
}
