// The menu's start, the settings controls, the colours, the privacy banner, the scene flow, the
// game's speed and the fitting of both scenes to the window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "card/Card.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "game/GameDump.hpp"
#include "ui/HandsShown.hpp"
#include "ui/AbandonGuard.hpp"
#include "ui/ControlFocus.hpp"
#include "game/SaveGame.hpp"
#include "menu/MenuFixture.hpp"
#include "platform/Canvas.hpp"
#include "platform/Input.hpp"
#include "platform/Keys.hpp"
#include "platform_services/TempDir.hpp"
#include "players/Giocatore.hpp"
#include "ui/GameControls.hpp"
#include "ui/SceneFlow.hpp"
#include "ui/Settings.hpp"
#include "ui/SettingsControls.hpp"
#include "ui/Speech.hpp"
#include "ui/TableBackground.hpp"
#include "ui/Widgets.hpp"

namespace {

// ---- the menu's start ----

TEST(MenuStart, FreshInstallationGetsTheDefaultsAndTheBanner) {
    MenuFixture f;
    f.openMenu();
    EXPECT_EQ(f.prefs.getInt("audioState"), 1);
    EXPECT_EQ(f.prefs.getInt("vibrateState"), 1);
    EXPECT_EQ(f.prefs.getString("cardSize"), "cards");
    EXPECT_EQ(f.prefs.getInt("selectedTableColor"), 0);
    EXPECT_EQ(f.prefs.getInt("selectedCardsColor"), 0);
    EXPECT_EQ(f.prefs.getInt("privacyPolicyAccepted"), 0);
    EXPECT_TRUE(f.prefs.hasKey("privacyPolicyAccepted"));
    EXPECT_EQ(f.prefs.getInt("numPlayer"), 2);
    EXPECT_TRUE(f.shown("privacyPolicy"));
}

TEST(MenuStart, NumPlayerOtherThanTwoThreeOrFourBecomesTwo) {
    struct Row {
        bool present;
        int stored, expected;
    };
    for (Row r : {Row{false, 0, 2}, {true, 0, 2}, {true, 3, 3}, {true, 5, 2}, {true, -7, 2}, {true, 2, 2}, {true, 4, 4}}) {
        MenuFixture f;
        if (r.present) f.prefs.setInt("numPlayer", r.stored);
        f.openMenu();
        EXPECT_EQ(f.prefs.getInt("numPlayer"), r.expected) << "stored " << r.stored;
    }
}

// What the person chose stays; what no picture or choice stands for goes back to the default.
TEST(MenuStart, BadStoredValuesFallBackAndTheGameStarts) {
    MenuFixture f;
    f.prefs.setInt("selectedTableColor", 9);
    f.prefs.setInt("selectedCardsColor", -1);
    f.prefs.setString("cardSize", "cards_huge");
    f.prefs.setInt(settings::kGameSpeed, 7);
    f.prefs.setInt("audioState", 5);   // off, as any value but 1: kept
    f.prefs.setInt("vibrateState", 0);  // off: kept
    f.openMenu();
    EXPECT_EQ(f.prefs.getInt("selectedTableColor"), 0);
    EXPECT_EQ(f.prefs.getInt("selectedCardsColor"), 0);
    EXPECT_EQ(f.prefs.getString("cardSize"), "cards");
    EXPECT_EQ(f.prefs.getInt(settings::kGameSpeed), 0);
    EXPECT_EQ(f.prefs.getInt("audioState"), 5);
    EXPECT_EQ(f.prefs.getInt("vibrateState"), 0);

    // even a game opened straight away, past the menu, shows real pictures
    f.prefs.setInt("selectedTableColor", 40);
    f.engine->loadScene("Game");
    f.driver->step();
    const Sprite& surface = f.find("TableBackground").sprite;
    ASSERT_TRUE(surface);
    EXPECT_FALSE(surface->fallback);
    EXPECT_EQ(surface->index, 0);
    f.finishDeal();
}

// The menu's choice of the kind of game and the rules panel write the settings the game starts with.
TEST(MatchSettings, TheMenuChoosesTheKindTheLimitAndTheRules) {
    MenuFixture f;
    f.openMenu();
    EXPECT_TRUE(f.shown("sceltaPartitaSingola"));
    EXPECT_FALSE(f.find("BtnLimite").pressable);  // no limit to a single hand
    f.click("BtnPartitaPunti");
    EXPECT_TRUE(settings::matchMode(f.prefs));
    EXPECT_TRUE(f.shown("sceltaPartitaPunti"));
    EXPECT_FALSE(f.shown("sceltaPartitaSingola"));
    EXPECT_EQ(f.find("BtnLimite").text->text, "101 punti");
    f.click("BtnLimite");
    EXPECT_EQ(settings::matchLimit(f.prefs), 201);
    EXPECT_EQ(f.find("BtnLimite").text->text, "201 punti");
    f.click("BtnLimite");
    EXPECT_EQ(settings::matchLimit(f.prefs), 101);

    // the rules of a match: the federation's, each switched on its own, and put back (the house rules
    // open from the settings, whose panel gives way to them)
    f.click("BtnImpostazioni");
    f.click("BtnImpostazioniRegole");
    ASSERT_TRUE(f.shown("PanelRegole"));
    EXPECT_FALSE(f.shown("PanelImpostazioni"));
    EXPECT_EQ(f.find("lblRegolePer").text->text, "Per la partita a punti");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.find("BtnRegola" + std::to_string(i)).text->text, "attivo") << i;
    f.click("BtnRegola1");
    EXPECT_EQ(f.find("BtnRegola1").text->text, "spento");
    EXPECT_FALSE(settings::houseRules(f.prefs, true).scartoDaCalare);
    EXPECT_TRUE(settings::houseRules(f.prefs, true).chiusuraInMano);
    f.click("BtnRegolePredefinite");
    EXPECT_EQ(settings::houseRules(f.prefs, true), play::kFederationRules);
    f.click("BtnChiudiRegole");
    EXPECT_FALSE(f.shown("PanelRegole"));

    // the single hand has its own, all off, and a rule switched there stays there
    f.click("BtnPartitaSingola");
    EXPECT_FALSE(settings::matchMode(f.prefs));
    // and from the rules page
    f.click("BtnRegole");
    ASSERT_TRUE(f.shown("PanelComeSiGioca"));
    f.click("BtnRegoleCasa");
    EXPECT_FALSE(f.shown("PanelComeSiGioca"));
    ASSERT_TRUE(f.shown("PanelRegole"));
    EXPECT_EQ(f.find("lblRegolePer").text->text, "Per la partita singola");
    EXPECT_EQ(f.find("BtnRegola2").text->text, "spento");
    f.click("BtnRegola2");
    EXPECT_TRUE(settings::houseRules(f.prefs, false).noScartoCheAttacca);
    EXPECT_EQ(settings::houseRules(f.prefs, true), play::kFederationRules);
    // kept across a new menu
    f.openMenu();
    EXPECT_TRUE(f.shown("sceltaPartitaSingola"));
    f.click("BtnImpostazioni");
    f.click("BtnImpostazioniRegole");
    EXPECT_EQ(f.find("BtnRegola2").text->text, "attivo");
}

TEST(MatchSettings, KindLimitAndHouseRulesPerKind) {
    MenuFixture f;
    EXPECT_FALSE(settings::matchMode(f.prefs));
    EXPECT_EQ(settings::matchLimit(f.prefs), 101);
    EXPECT_EQ(settings::houseRules(f.prefs, false), play::HouseRules{});       // the single hand as ever
    EXPECT_EQ(settings::houseRules(f.prefs, true), play::kFederationRules);
    for (int bad : {-1, 16, 999}) {
        f.prefs.setInt(settings::kHouseRulesMatch, bad);
        f.prefs.setInt(settings::kMatchLimit, bad);
        EXPECT_EQ(settings::houseRules(f.prefs, true), play::kFederationRules) << bad;
        EXPECT_EQ(settings::matchLimit(f.prefs), 101);
    }
    play::HouseRules only{};
    only.scartoDaCalare = true;
    settings::setHouseRules(f.prefs, false, only);
    EXPECT_EQ(settings::houseRules(f.prefs, false), only);
    EXPECT_EQ(settings::houseRules(f.prefs, true), play::kFederationRules);  // the other kind keeps its own
    f.prefs.setInt(settings::kMatchLimit, 201);
    f.prefs.setInt(settings::kMatchMode, 1);
    EXPECT_TRUE(settings::matchMode(f.prefs));
    EXPECT_EQ(settings::matchLimit(f.prefs), 201);
}

// ---- the privacy policy ----

TEST(Privacy, BannerShownUntilAcceptedAndReadingChangesNothing) {
    MenuFixture f;
    f.openMenu();
    ASSERT_TRUE(f.shown("privacyPolicy"));
    f.click("BtnLeggiPrivacy");
    ASSERT_EQ(f.launcher.launched.size(), 1u);
    EXPECT_EQ(f.launcher.launched[0], (std::vector<std::string>{"xdg-open", kPrivacyUrl}));
    EXPECT_EQ(f.prefs.getInt("privacyPolicyAccepted"), 0);
    EXPECT_TRUE(f.shown("privacyPolicy"));
    // the press is answered on the banner: the browser opening, or the address when none opens
    EXPECT_EQ(f.scene().find("privacyNota")->text->text, "Apertura dell'informativa nel browser\u2026");
    f.launcher.fails = true;
    f.click("BtnLeggiPrivacy");
    EXPECT_EQ(f.scene().find("privacyNota")->text->text,
              std::string("Nessun browser disponibile: l'informativa \u00e8 su ") + kPrivacyUrl);
    EXPECT_TRUE(f.shown("privacyNota"));
    f.launcher.fails = false;

    // the menu works the same with the banner up: what it would cover stands above it, and the deal
    // picker stays where it is when the banner goes
    const Canvas::Rect picker = f.engine->canvas().place(*f.find("BtnGiocaNumero").ui);
    f.click("BtnGiocatori4");
    EXPECT_EQ(f.prefs.getInt("numPlayer"), 4);
    const std::string number = f.scene().find("txtNumeroPartita")->text->text;
    f.click("BtnNumeroPiu");
    EXPECT_NE(f.scene().find("txtNumeroPartita")->text->text, number);
    // a press on the banner itself stops there
    GameObject& banner = f.find("privacyPolicy");
    const Canvas::Rect r = f.engine->canvas().place(*banner.ui);
    EXPECT_EQ(Input::hitTest(f.scene(), f.engine->camera(), f.engine->canvas(), {r.x + 20, r.y + 20}), &banner);

    f.openMenu();  // a new start: still not accepted
    EXPECT_TRUE(f.shown("privacyPolicy"));
    f.click("BtnAccettaPrivacy");
    EXPECT_EQ(f.prefs.getInt("privacyPolicyAccepted"), 1);
    EXPECT_FALSE(f.shown("privacyPolicy"));
    f.driver->step();
    const Canvas::Rect after = f.engine->canvas().place(*f.find("BtnGiocaNumero").ui);
    EXPECT_EQ(after.y, picker.y) << "the deal picker does not jump";
    EXPECT_EQ(f.find("BtnGiocaNumero").text->text, "Vai") << "one Gioca on the menu";
    f.openMenu();
    EXPECT_FALSE(f.shown("privacyPolicy"));
}

// ---- the settings controls ----

TEST(SettingsPanel, VibrationButtonVibratesTheToggleDoesNot) {
    MenuFixture f;
    f.prefs.setInt("vibrateState", 0);
    f.openMenu();
    f.click("BtnImpostazioni");
    ASSERT_TRUE(f.shown("PanelImpostazioni"));
    f.click("BtnImpostazioni_vibration");
    EXPECT_EQ(f.prefs.getInt("vibrateState"), 1);
    EXPECT_EQ(f.haptics.count, 1);
    EXPECT_EQ(f.find("BtnImpostazioni_vibration").sprite, f.assets.load("Png/vibrazione", 1));
    f.click("BtnImpostazioni_vibration");  // off again: no rumble for switching off
    EXPECT_EQ(f.prefs.getInt("vibrateState"), 0);
    EXPECT_EQ(f.haptics.count, 1);

    // the toggle, from the same state
    GameObject* o = f.scene().create("toggle");
    BtnVibration* t = o->addComponent<BtnVibration>();
    f.driver->step();
    EXPECT_FALSE(t->isVibrating);
    t->toggle();
    EXPECT_EQ(f.prefs.getInt("vibrateState"), 1);
    EXPECT_EQ(f.haptics.count, 1);
    EXPECT_EQ(o->sprite, f.assets.load("Png/vibrazione", 1));
}

TEST(ComputerLevelSetting, MissingOrUnknownIsEsperto) {
    struct Case {
        std::optional<int> stored;
        play::Level level;
    } cases[] = {{std::nullopt, play::Level::Esperto}, {0, play::Level::Principiante}, {1, play::Level::Esperto},
                 {7, play::Level::Esperto}, {-1, play::Level::Esperto}};
    for (const Case& c : cases) {
        MemoryPrefs prefs;
        if (c.stored) prefs.setInt(settings::kComputerLevel, *c.stored);
        EXPECT_EQ(settings::computerLevel(prefs), c.level) << c.stored.value_or(-99);
        settings::writeMenuDefaults(prefs);
        EXPECT_EQ(prefs.getInt(settings::kComputerLevel), int(c.level)) << "the menu writes what it reads";
    }
}

TEST(SettingsPanel, SoundCardSizeAndSpeedButtons) {
    MenuFixture f;
    f.openMenu();
    f.click("BtnImpostazioni");
    f.click("BtnImpostazioni_audio");
    EXPECT_EQ(f.prefs.getInt("audioState"), 0);
    EXPECT_EQ(f.find("BtnImpostazioni_audio").sprite, f.assets.load("Png/suono", 0));
    f.click("BtnImpostazioni_card_size");
    EXPECT_EQ(f.prefs.getString("cardSize"), "cards_big");
    EXPECT_EQ(f.find("BtnImpostazioni_card_size").sprite, f.assets.load("Png/dimensione", 1));
    // a value that is neither size: the next press writes the normal one
    f.prefs.setString("cardSize", "xyz");
    f.click("BtnImpostazioni_card_size");
    EXPECT_EQ(f.prefs.getString("cardSize"), "cards");
    f.click("BtnVelocita_2");
    EXPECT_EQ(f.prefs.getInt(settings::kGameSpeed), 2);
    EXPECT_EQ(f.find("BtnVelocita_2").sprite, f.assets.load("Png/pannelli", 4));
    EXPECT_EQ(f.find("BtnVelocita_0").sprite, f.assets.load("Png/pannelli", 3));
    // the computer's level: Esperto lit at first, as the menu's default writes it
    EXPECT_EQ(f.prefs.getInt(settings::kComputerLevel), int(play::Level::Esperto));
    EXPECT_EQ(f.find("BtnLivello_1").sprite, f.assets.load("Png/pannelli", 4));
    f.click("BtnLivello_0");
    EXPECT_EQ(f.prefs.getInt(settings::kComputerLevel), int(play::Level::Principiante));
    EXPECT_EQ(f.find("BtnLivello_0").sprite, f.assets.load("Png/pannelli", 4));
    EXPECT_EQ(f.find("BtnLivello_1").sprite, f.assets.load("Png/pannelli", 3));
    f.click("BtnChiudiImpostazioni");
    EXPECT_FALSE(f.shown("PanelImpostazioni"));

    // a new start shows what is stored
    f.openMenu();
    f.click("BtnImpostazioni");
    EXPECT_EQ(f.find("BtnLivello_0").sprite, f.assets.load("Png/pannelli", 4));
    EXPECT_EQ(f.find("BtnImpostazioni_audio").sprite, f.assets.load("Png/suono", 0));
    EXPECT_EQ(f.find("BtnImpostazioni_card_size").sprite, f.assets.load("Png/dimensione", 0));
}

// ---- reading aloud ----

// The chip of "Lettura ad alta voce" flips the stored choice and what the run's speech does; without
// spd-say the row says that nothing can be heard.
TEST(SpeechSetting, TheChipTogglesTheChoiceAndTheRowTellsTheServiceIsMissing) {
    unsetenv("SCALA40_SPEECH_LOG");
    MenuFixture f;
    f.openMenu();
    f.click("BtnImpostazioni");
    EXPECT_EQ(f.find("BtnImpostazioni_speech").text->text, "spento");
    f.click("BtnImpostazioni_speech");
    EXPECT_EQ(f.prefs.getInt(settings::kSpeech), 1);
    EXPECT_EQ(f.find("BtnImpostazioni_speech").text->text, "attivo");
    EXPECT_TRUE(speechOf(*f.engine).enabled());
    f.click("BtnImpostazioni_speech");
    EXPECT_EQ(f.prefs.getInt(settings::kSpeech), 0);
    EXPECT_FALSE(speechOf(*f.engine).enabled());
    // the other chip is left alone
    EXPECT_TRUE(settings::assistantOn(f.prefs));
    if (speechOf(*f.engine).available()) {
        EXPECT_FALSE(f.shown("lbl_speech_nota"));
    } else {
        ASSERT_TRUE(f.shown("lbl_speech_nota"));
        EXPECT_EQ(f.find("lbl_speech_nota").text->text, "sintesi vocale non disponibile");
    }
}

// V on the menu switches the reading and says so, the switching off included.
TEST(SpeechSetting, TheVKeyOnTheMenuSwitchesTheReadingAndSaysSo) {
    TempDir dir;
    MenuFixture f;
    setSpeechLog(*f.engine, dir / "said.txt");
    ASSERT_NE(speechRecording(*f.engine), nullptr);
    f.openMenu();
    // a recording reads from the start: the first V switches it off
    ASSERT_TRUE(speechOf(*f.engine).enabled());
    const std::vector<std::string>& said = speechRecording(*f.engine)->said;
    for (const auto& [on, words] : {std::pair{false, "Lettura ad alta voce disattivata"},
                                    std::pair{true, "Lettura ad alta voce attivata"}}) {
        f.engine->input().keyDown(*keyFromName("v"));
        f.driver->step();
        EXPECT_EQ(speechOf(*f.engine).enabled(), on);
        EXPECT_EQ(f.prefs.getInt(settings::kSpeech), on ? 1 : 0);
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back(), words);
    }
    // R has no game to read on the menu
    const size_t before = said.size();
    f.engine->input().keyDown(*keyFromName("r"));
    f.driver->step();
    EXPECT_EQ(said.size(), before);
}

// ---- colours ----

TEST(Personalize, ChoosingColoursRecoloursTableLogoBacksAndJokersAtOnce) {
    MenuFixture f;
    f.openMenu();
    f.click("BtnPersonalizza");
    f.click("BtnPersonalizza_table2");
    EXPECT_EQ(f.prefs.getInt("selectedTableColor"), 2);
    for (int id = 0; id < 4; ++id) EXPECT_EQ(f.shown("selected_table" + std::to_string(id)), id == 2) << id;
    EXPECT_EQ(f.find("TableBackground").sprite->index, 2);
    EXPECT_EQ(f.find("logo").sprite->index, 2);
    EXPECT_EQ(f.find("tablePanel").sprite, f.assets.load("Png/ui/tavolo", 2));

    f.click("BtnPersonalizza_cards1");
    EXPECT_EQ(f.prefs.getInt("selectedCardsColor"), 1);
    EXPECT_TRUE(f.shown("selected_cards1"));
    EXPECT_FALSE(f.shown("selected_cards0"));
    EXPECT_EQ(f.find("Carta2").sprite->path, "Png/jolly_1");  // the menu's joker
    EXPECT_EQ(f.find("Carta0").sprite->path, "Png/retro_1");
    EXPECT_EQ(f.find("sampleCard0").sprite->path, "Png/ui/retro_1");

    // the game shows the same
    f.click("BtnChiudiPersonalizza");
    f.click("BtnPlay");
    ASSERT_EQ(f.engine->sceneName(), "Game");
    f.finishDeal();
    EXPECT_EQ(f.find("TableBackground").sprite->index, 2);
    EXPECT_EQ(f.find("logo").sprite->index, 2);
    EXPECT_EQ(f.find("logo").sprite->path, "Png/logo_mini_spritesheet");
    int backs = 0;
    f.scene().forEachLive([&](GameObject& o) {
        Card* c = o.getComponent<Card>();
        if (!c) return;
        if (!c->showsFace()) {
            ++backs;
            EXPECT_EQ(o.sprite->path, "Png/retro_1");
        } else if (c->valore == Card::VAL_JOLLY) {
            EXPECT_EQ(o.sprite->path, "Png/jolly_1");
        }
    });
    EXPECT_EQ(backs, 13);  // the north hand
}

// "Gioca la partita n.": digits typed replace the number, Backspace rubs them out, Enter plays them;
// - and + step round the range; an empty field plays nothing.
TEST(DealPicker, TypedRubbedOutSteppedAndPlayed) {
    MenuFixture f;
    f.prefs.setInt("privacyPolicyAccepted", 1);
    f.openMenu();
    const auto field = [&f] { return f.scene().find("txtNumeroPartita")->text->text; };
    const auto press = [&f](const char* name) {
        f.engine->input().keyDown(*keyFromName(name));
        f.driver->step();
    };
    for (const char* k : {"4", "8", "2", "1", "3", "9", "7"}) press(k);  // a seventh digit starts again
    EXPECT_EQ(field(), "7");
    press("BackSpace");
    EXPECT_EQ(field(), "");
    press("Return");
    EXPECT_EQ(f.engine->sceneName(), "MainMenu");
    f.click("BtnGiocaNumero");
    EXPECT_EQ(f.engine->sceneName(), "MainMenu");
    press("1");
    f.click("BtnNumeroMeno");  // round to the top
    EXPECT_EQ(field(), "999999");
    for (const char* k : {"BackSpace", "BackSpace", "BackSpace", "0", "5"}) press(k);
    EXPECT_EQ(field(), "99905");
    press("Return");
    ASSERT_EQ(f.engine->sceneName(), "Game");
    EXPECT_EQ(f.mgr().dealNumber, 99905);
}

// With a game to resume, "Gioca" and the numbered "Gioca" ask first, since the new game replaces the
// saved one: "No" and Escape keep it, "Sì" starts. Without one they start at once.
TEST(SceneFlow, ANewGameOverTheSavedOneAsksFirst) {
    TempDir dir;
    Log filesLog;
    DataFiles files(dir.path + "/files", filesLog);
    MenuFixture f;
    f.files = &files;
    f.build(1920, 1080);
    f.prefs.setInt("privacyPolicyAccepted", 1);
    f.openMenu();
    f.click("BtnPlay");  // no save yet: at once
    ASSERT_EQ(f.engine->sceneName(), "Game");
    f.finishDeal();
    const int deal = f.mgr().dealNumber;
    f.click("BtnHome");
    f.click("BtnAbbandonaSi");
    ASSERT_TRUE(SaveGame::exists(files));
    f.openMenu();
    ASSERT_FALSE(f.shown("PanelAbbandona"));
    f.click("BtnPlay");
    ASSERT_TRUE(f.shown("PanelAbbandona"));
    EXPECT_EQ(f.find("lblAbbandonaSalvata").text->text, AbandonGuard::kLost);
    f.click("BtnAbbandonaNo");
    EXPECT_EQ(f.engine->sceneName(), "MainMenu");
    EXPECT_TRUE(SaveGame::exists(files));
    f.click("BtnGiocaNumero");
    ASSERT_TRUE(f.shown("PanelAbbandona"));
    f.engine->input().keyDown(*keyFromName("Escape"));
    f.driver->step();
    EXPECT_FALSE(f.shown("PanelAbbandona"));
    EXPECT_EQ(f.engine->sceneName(), "MainMenu");
    f.click("BtnPlay");
    f.click("BtnAbbandonaSi");
    ASSERT_EQ(f.engine->sceneName(), "Game");
    f.finishDeal();
    EXPECT_NE(f.mgr().dealNumber, deal);
}

// The controls by the keyboard: Tab visits each control of the menu once, top to bottom and left to
// right, Shift+Tab goes back, Enter presses; with a panel open only its controls take the focus, and the
// focused one is read aloud.
TEST(ControlFocus, TabWalksTheControlsEnterPressesAndAPanelKeepsTheFocus) {
    TempDir dir;
    MenuFixture f;
    setSpeechLog(*f.engine, dir / "said.txt");
    ASSERT_NE(speechRecording(*f.engine), nullptr);
    f.prefs.setInt("privacyPolicyAccepted", 1);
    f.openMenu();
    const auto press = [&f](const char* name) {
        f.engine->input().keyDown(*keyFromName(name));
        f.driver->step();
    };
    const auto focused = [&f]() -> std::string {
        const GameObject* o = f.find("ControlFocus").getComponent<ControlFocus>()->focused();
        return o ? o->name : "";
    };
    std::vector<std::string> seen;
    float lastY = 1e9f;
    for (int i = 0; i < 40; ++i) {
        press("Tab");
        const std::string name = focused();
        ASSERT_FALSE(name.empty());
        if (!seen.empty() && name == seen.front()) break;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << name;
        const Canvas::Rect r = f.engine->canvas().place(*f.find(name).ui);
        EXPECT_LE(r.y + r.h / 2, lastY + 24 * f.engine->canvas().scale()) << name << " comes after a lower one";
        lastY = r.y + r.h / 2;
        seen.push_back(name);
        EXPECT_TRUE(f.shown("ControlFocusFrame"));
    }
    for (const char* c : {"BtnImpostazioni", "BtnPersonalizza", "BtnGiocatori2", "BtnGiocatori4", "BtnPlay",
                          "BtnNumeroMeno", "BtnNumeroPiu", "BtnGiocaNumero"})
        EXPECT_EQ(std::count(seen.begin(), seen.end(), c), 1) << c << " in " << ::testing::PrintToString(seen);
    press("shift+Tab");
    EXPECT_EQ(focused(), seen.back());

    while (focused() != "BtnGiocatori4") press("Tab");
    press("Return");
    EXPECT_EQ(f.prefs.getInt("numPlayer"), 4);
    while (focused() != "BtnImpostazioni") press("Tab");
    const std::vector<std::string>& said = speechRecording(*f.engine)->said;
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "Impostazioni");
    press("space");
    ASSERT_TRUE(f.shown("PanelImpostazioni"));
    EXPECT_EQ(focused(), "");  // what it had lies under the panel now
    for (int i = 0; i < 12; ++i) {
        press("Tab");
        const GameObject* o = f.scene().find(focused());
        ASSERT_NE(o, nullptr);
        EXPECT_GT(o->sortingOrder, ui::kOrderPanelVeil) << o->name;
    }
    while (focused() != "BtnImpostazioni_assistant") press("Tab");
    EXPECT_EQ(said.back(), "Assistente di gioco: attivo");
    press("Left");
    EXPECT_EQ(focused(), "");
    EXPECT_FALSE(f.shown("ControlFocusFrame"));
}

// ---- the flow between the scenes ----

TEST(SceneFlow, PlayHomeAndTheChoiceOfPlayers) {
    MenuFixture f;
    f.openMenu();
    EXPECT_TRUE(f.shown("sceltaGiocatori2"));
    f.click("BtnGiocatori4");
    EXPECT_EQ(f.prefs.getInt("numPlayer"), 4);
    EXPECT_TRUE(f.shown("sceltaGiocatori4"));
    EXPECT_FALSE(f.shown("sceltaGiocatori2"));
    f.click("BtnPlay");
    ASSERT_EQ(f.engine->sceneName(), "Game");
    EXPECT_EQ(f.mgr().numeroPl, 4);
    f.driver->runFor(3);
    f.click("BtnHome");
    f.click("BtnAbbandonaSi");  // the deal is under way: asked first
    EXPECT_EQ(f.engine->sceneName(), "MainMenu");
    EXPECT_TRUE(f.shown("sceltaGiocatori4"));  // the choice is kept

    // three players: chosen and marked
    f.openMenu();
    f.click("BtnGiocatori3");
    EXPECT_EQ(f.prefs.getInt("numPlayer"), 3);
    EXPECT_TRUE(f.shown("sceltaGiocatori3"));
    EXPECT_FALSE(f.shown("sceltaGiocatori4"));
    f.click("BtnGiocatori4");

    // playGame: 2 gives 2, anything but 3 else 4
    for (auto [asked, stored] : {std::pair{2, 2}, {4, 4}, {7, 4}}) {
        f.openMenu();
        f.scene().find("SelectPlayer")->getComponent<SelectPlayer>()->playGame(asked);
        f.driver->step();
        EXPECT_EQ(f.prefs.getInt("numPlayer"), stored) << asked;
        EXPECT_EQ(f.engine->sceneName(), "Game");
    }
}

// The first press of the order toggle orders by value, the second by suit; the game scene always
// starts by suit.
TEST(OrderToggle, AlternatesValueAndSuit) {
    MenuFixture f;
    f.prefs.setInt("tipoOrder", 3);
    f.openMenu();
    f.click("BtnPlay");
    f.finishDeal();
    EXPECT_EQ(f.prefs.getInt("tipoOrder"), 2);
    auto hand = [&] { return f.mgr().players[0]->getDeckPl()->getAllCards(); };
    auto sortedBy = [](const std::vector<Card*>& h, bool byValue) {
        return std::is_sorted(h.begin(), h.end(), [byValue](const Card* a, const Card* b) {
            return byValue ? std::pair(a->valore, a->seme) < std::pair(b->valore, b->seme)
                           : std::pair(a->seme, a->valore) < std::pair(b->seme, b->valore);
        });
    };
    f.click("BtnOrdina");
    EXPECT_EQ(f.prefs.getInt("tipoOrder"), 1);
    EXPECT_TRUE(sortedBy(hand(), true));
    EXPECT_EQ(f.find("BtnOrdina").sprite, f.assets.load("Png/ordinamento", 1));
    f.click("BtnOrdina");
    EXPECT_EQ(f.prefs.getInt("tipoOrder"), 2);
    EXPECT_TRUE(sortedBy(hand(), false));
    EXPECT_EQ(f.find("BtnOrdina").sprite, f.assets.load("Png/ordinamento", 0));

    // the sound toggle of the game writes the key the sounds read
    f.click("BtnSound");
    EXPECT_EQ(f.prefs.getInt("audioState"), 0);
}

// ---- fitting the scenes to the window ----

TEST(ScreenFitting, CameraFitKeepsTheSizeWhenAspectsAgree) {
    struct Row {
        int w, h;
    };
    // the reference screen, 4:3, 16:9, 21:9
    for (Row r : {Row{1080, 1920}, {1024, 768}, {1920, 1080}, {2560, 1080}}) {
        const float aspect = float(r.w) / float(r.h);
        EXPECT_NEAR(InitScenaGame::fittedSize(5, 1920, 1080, 0.5625f, aspect, float(r.w), float(r.h)), 5.0f, 1e-5f)
            << r.w << "x" << r.h;
    }
    // a square camera on a 16:9 screen: 5 * 1 * 1080 / 1920
    EXPECT_NEAR(InitScenaGame::fittedSize(5, 1920, 1080, 0.5625f, 1.0f, 1920, 1080), 2.8125f, 1e-5f);
}

struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(float w, float h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
};

Box screenBox(Engine& e, GameObject& o) {
    if (o.ui) {
        const Canvas::Rect r = e.canvas().place(*o.ui);
        return {r.x, r.y, r.x + r.w, r.y + r.h};
    }
    const Vec2 c = e.camera().worldToScreen(o.worldPosition().xy());
    const Vec2 s = o.worldScale();
    const float ppu = e.camera().pixelsPerUnit();
    float w = o.sprite->worldWidth * s.x * ppu / 2, h = o.sprite->worldHeight * s.y * ppu / 2;
    if (int(std::lround(o.worldRotation() / 90)) % 2) std::swap(w, h);
    return {c.x - w, c.y - h, c.x + w, c.y + h};
}

const int kSizes[][2] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {2560, 1440}};

// a four-player game from the menu, its deal over
void dealFour(MenuFixture& f) {
    f.prefs.setInt("numPlayer", 4);
    f.openMenu();
    f.click("BtnPlay");
    f.finishDeal();
    f.driver->step();
}

// At every window size: every card of a four-player deal in view, and the game's controls in view,
// clear of every card and of each other.
TEST(ScreenFitting, GameControlsClearOfEveryHandAtEverySize) {
    for (auto [w, h] : kSizes) {
        for (int resolution : {1920, 1280}) {
            MenuFixture f(w, h, resolution);
            dealFour(f);
            std::vector<Box> cards;
            f.scene().forEachLive([&](GameObject& o) {
                if (o.getComponent<Card>() && o.activeInHierarchy()) cards.push_back(screenBox(*f.engine, o));
            });
            ASSERT_EQ(cards.size(), 53u);  // four hands and the first discard
            for (const Box& b : cards) EXPECT_TRUE(b.inside(float(w), float(h))) << w << "x" << h;
            std::vector<Box> controls;
            for (const char* n : {"BtnHome", "BtnOrdina", "BtnSound", "BtnSuggerimento", "BtnAnnulla", "BtnPunteggio"})
                controls.push_back(screenBox(*f.engine, f.find(n)));
            controls.push_back(screenBox(*f.engine, *f.mgr().deckGame->myObj));
            for (size_t i = 0; i < controls.size(); ++i) {
                EXPECT_TRUE(controls[i].inside(float(w), float(h))) << i << " at " << w << "x" << h;
                for (const Box& c : cards)
                    EXPECT_FALSE(controls[i].overlaps(c)) << i << " at " << w << "x" << h << " res " << resolution
                                                          << " control " << controls[i].x0 << "," << controls[i].y0
                                                          << "-" << controls[i].x1 << "," << controls[i].y1 << " card "
                                                          << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1;
                for (size_t k = 0; k < i; ++k) EXPECT_FALSE(controls[i].overlaps(controls[k])) << i << "/" << k;
            }
            const Vec2 home = f.engine->camera().screenToWorld(
                {(controls[0].x0 + controls[0].x1) / 2, (controls[0].y0 + controls[0].y1) / 2, 0}).xy();
            EXPECT_NEAR(home.x, resolution == 1280 ? gamecontrols::kColumnX1280 : gamecontrols::kColumnX, 0.01f);
        }
    }
}

// At every window size a card of the person's row, selected and so standing out of it, leaves the
// pile's cards and the stock in view: none of them lies under it.
TEST(ScreenFitting, ASelectedCardOfTheHandClearsThePileAndTheStock) {
    for (auto [w, h] : kSizes) {
        for (int resolution : {1920, 1280}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " res " + std::to_string(resolution));
            MenuFixture f(w, h, resolution);
            dealFour(f);
            MgrGame& m = f.mgr();
            std::vector<Box> piles{screenBox(*f.engine, *m.deckGame->myObj)};
            for (Card* c : m.discardArea->disCards) piles.push_back(screenBox(*f.engine, *c->myObj));
            ASSERT_GE(piles.size(), 2u);
            for (Card* c : m.players[0]->myDeck->myDeck) {
                c->setSelect();
                const Box b = screenBox(*f.engine, *c->myObj);
                for (const Box& p : piles)
                    EXPECT_FALSE(b.overlaps(p)) << "a selected card reaches " << b.y1 << " over a pile card from " << p.y0;
                c->setSelect();
            }
        }
    }
}

// The person's plate by the row, not on it: right of its last card, or above its right end where the
// row is as wide as the window, clear of a selected card too.
TEST(ScreenFitting, ThePersonsPlateClearsTheRowAtEverySize) {
    for (auto [w, h] : kSizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        MenuFixture f(w, h);
        dealFour(f);
        f.driver->step(2);
        MgrGame& m = f.mgr();
        const Box plate = screenBox(*f.engine, f.find("Posto0"));
        EXPECT_TRUE(plate.inside(float(w), float(h)));
        for (Card* c : m.players[0]->myDeck->myDeck) {
            c->setSelect();
            const Box b = screenBox(*f.engine, *c->myObj);
            EXPECT_FALSE(b.overlaps(plate)) << "a card of the row under the plate at x " << b.x0;
            c->setSelect();
        }
    }
}

// The menu's controls at every size: in the window and apart, the banner included (the controls on
// it aside), with a game to resume and without.
TEST(ScreenFitting, MenuControlsInViewAndApartAtEverySize) {
    const auto within = [](const GameObject* o, const GameObject* holder) {
        for (; o; o = o->parent())
            if (o == holder) return true;
        return false;
    };
    for (bool saved : {false, true})
    for (auto [w, h] : kSizes) {
        MenuFixture f(w, h);
        TempDir dir;
        Log filesLog;
        DataFiles files(dir.path + "/files", filesLog);
        if (saved) {  // a game left at its first turn
            f.files = &files;
            f.build(w, h);
            f.openMenu();
            f.click("BtnPlay");
            f.finishDeal();
            f.click("BtnHome");
            f.click("BtnAbbandonaSi");
        }
        f.openMenu();
        ASSERT_TRUE(f.shown("privacyPolicy"));
        ASSERT_EQ(f.scene().find("BtnRiprendi") != nullptr, saved);
        std::vector<std::pair<GameObject*, Box>> boxes;
        f.scene().forEachLive([&](GameObject& o) {
            if (o.pressable && o.activeInHierarchy()) boxes.push_back({&o, screenBox(*f.engine, o)});
        });
        ASSERT_GE(boxes.size(), 7u);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const std::string& name = boxes[i].first->name;
            EXPECT_TRUE(boxes[i].second.inside(float(w), float(h))) << name << " at " << w << "x" << h;
            for (size_t k = 0; k < i; ++k) {
                if (within(boxes[i].first, boxes[k].first) || within(boxes[k].first, boxes[i].first)) continue;
                EXPECT_FALSE(boxes[i].second.overlaps(boxes[k].second))
                    << name << " / " << boxes[k].first->name << " at " << w << "x" << h << (saved ? " saved" : "");
            }
        }
        // the table surface covers the view exactly
        const Box t = screenBox(*f.engine, f.find("TableBackground"));
        EXPECT_NEAR(t.x0, 0, 0.5f);
        EXPECT_NEAR(t.y1, float(h), 0.5f);
        EXPECT_NEAR(t.x1, float(w), 0.5f);
    }
}

// ---- the game's speed ----

// A game played by the computer on every seat: the same moves, in the same order, at every speed;
// the fastest deals four hands in a few seconds.
TEST(GameSpeed, SameGameFasterAtEverySpeed) {
    // the cards thrown, in order, as the dump lists the pile
    auto thrown = [](const std::string& dump) {
        std::vector<std::string> out;
        const std::string pile = dump.substr(dump.find("\"discard\""), dump.find("\"table\"") - dump.find("\"discard\""));
        const std::regex token("\"token\":\"([^\"]+)\"");
        for (auto it = std::sregex_iterator(pile.begin(), pile.end(), token); it != std::sregex_iterator(); ++it)
            out.push_back((*it)[1]);
        return out;
    };
    auto play = [&](int speed, double& dealSeconds) {
        MenuFixture f;
        f.prefs.setInt("numPlayer", 4);
        f.prefs.setInt(settings::kGameSpeed, speed);
        f.prefs.setInt(settings::kComputerLevel, int(play::Level::Principiante));  // the deal's throws counted below
        f.openMenu();
        f.click("BtnPlay");
        f.mgr().players[0]->setAutomatic(true);
        const double start = f.engine->realTime();
        f.finishDeal();
        dealSeconds = f.engine->realTime() - start;
        const double gameStart = f.engine->time();
        f.driver->runUntil([&] { return f.engine->time() >= gameStart + 200; }, 400);
        return thrown(dumpGameScene(*f.engine));
    };
    double normal = 0, fast = 0, fastest = 0;
    const std::vector<std::string> a = play(0, normal), b = play(1, fast), c = play(2, fastest);
    ASSERT_GE(a.size(), 20u);  // the deal of the fixture's seed throws 20 in the 200 s
    // The same throws in the same order. A faster run gets a little less far in the same game time:
    // each pause ends at the first frame past it, and its frames are longer.
    for (const auto* other : {&b, &c}) {
        const size_t n = std::min(a.size(), other->size());
        EXPECT_GE(n * 10, a.size() * 8);
        EXPECT_TRUE(std::equal(a.begin(), a.begin() + long(n), other->begin()));
    }
    EXPECT_GT(normal, 30);  // 0.5 + 52 cards every 0.6 s + the pauses after
    EXPECT_LT(fastest, normal / 7);
    EXPECT_LT(fastest, 5.0);
}

}  // namespace

// "Come si gioca": the rules with drawn cards, opened by the menu's one rules entry "Regole", closed
// by "Chiudi" or Escape.
TEST(HowToPlay, OpensWithItsExamplesAndCloses) {
    MenuFixture f;
    f.prefs.setInt("privacyPolicyAccepted", 1);
    f.openMenu();
    EXPECT_FALSE(f.shown("PanelComeSiGioca"));
    EXPECT_EQ(f.scene().find("BtnComeSiGioca"), nullptr) << "one rules entry on the menu";
    f.click("BtnRegole");
    EXPECT_FALSE(f.shown("PanelRegole"));
    ASSERT_TRUE(f.shown("PanelComeSiGioca"));
    for (const char* title : {"Tris", "Scala", "Jolly", "Apertura", "Attacco"}) {
        bool found = false;
        for (int i = 0; i < 5; ++i)
            found = found || f.scene().find("regola" + std::to_string(i))->text->text == title;
        EXPECT_TRUE(found) << title;
    }
    // every example card has its picture
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 3; ++k) {
            const GameObject* c = f.scene().find("regolaCarta" + std::to_string(i) + "_" + std::to_string(k));
            ASSERT_NE(c, nullptr);
            EXPECT_TRUE(bool(c->sprite)) << i << " " << k;
        }
    f.click("BtnChiudiComeSiGioca");
    EXPECT_FALSE(f.shown("PanelComeSiGioca"));
    f.click("BtnRegole");
    f.engine->input().keyDown(*keyFromName("Escape"));
    f.driver->step();
    EXPECT_FALSE(f.shown("PanelComeSiGioca"));
}

// A four-player deal at every window size (the window's first, 1024x576, too) and both layouts.
template <class Check>
void atEverySizeDealt(Check&& check) {
    const int sizes[][2] = {{800, 600}, {1024, 576}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {2560, 1440}};
    for (const auto& [w, h] : sizes)
        for (int resolution : {1920, 1280}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " res " + std::to_string(resolution));
            MenuFixture f(w, h, resolution);
            dealFour(f);
            f.driver->step(2);
            check(f, w, h);
        }
}

// Once the hands show their faces at the game's end, north's plate leaves its row where the window
// has room left of it (clear of west's plate and of the moves' control), and then hides no card.
TEST(ScreenFitting, NorthsPlateLeavesTheShownRow) {
    atEverySizeDealt([](MenuFixture& f, int w, int h) {
        MgrGame& m = f.mgr();
        const Box before = screenBox(*f.engine, f.find("Posto2"));
        for (Card* c : m.players[2]->myDeck->myDeck) c->setVisible(true);
        f.driver->step(2);
        const Box plate = screenBox(*f.engine, f.find("Posto2"));
        EXPECT_TRUE(plate.inside(float(w), float(h)));
        bool covers = false;
        for (Card* c : m.players[2]->myDeck->myDeck) covers = covers || screenBox(*f.engine, *c->myObj).overlaps(plate);
        const bool moved = plate.x0 != before.x0;
        // a wide window has the room; a narrower one, or one so small that the moves' control reaches
        // the row, keeps the plate on the row's left end
        if (w >= 1280 && w * 3 > h * 4) {
            EXPECT_TRUE(moved);
        }
        if (w * 3 <= h * 4) {
            EXPECT_FALSE(moved);
        }
        EXPECT_EQ(covers, !moved);
        EXPECT_FALSE(plate.overlaps(screenBox(*f.engine, f.find("Posto1"))));
        EXPECT_FALSE(plate.overlaps(screenBox(*f.engine, f.find("BtnMosse"))));
    });
}

// At the game's end north's points stand right of its row, clear of east's plate above east's column.
TEST(ScreenFitting, NorthsPointsClearEastsPlate) {
    atEverySizeDealt([](MenuFixture& f, int w, int h) {
        showHandsThenPanel(f.mgr(), 1);
        f.driver->step(2);
        const Box points = screenBox(*f.engine, f.find("lblPuntiMano2"));
        EXPECT_TRUE(points.inside(float(w), float(h)));
        EXPECT_FALSE(points.overlaps(screenBox(*f.engine, f.find("Posto3"))))
            << "points " << points.x0 << "-" << points.x1;
    });
}
