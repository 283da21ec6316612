// Keys: their names, their way through the engine's input, and the game played by them.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ScriptRunner.hpp"
#include "game/GameFixture.hpp"
#include "platform/Keys.hpp"
#include "platform/Scene.hpp"
#include "ui/ControlFocus.hpp"
#include "ui/KeyboardPlay.hpp"

namespace {

std::string readScript(const std::string& name) {
    std::ifstream in(std::string(SCALA40_TEST_DATA) + "/../game/scripts/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Listener : Component {
    std::vector<std::string> heard;
    void onKey(const KeyPress& k) override { heard.push_back(keyName(k)); }
};

}  // namespace

TEST(Keys, NamesAsTheScriptsWriteThem) {
    struct Row {
        const char* name;
        int key;
        bool shift;
    };
    const Row rows[] = {{"p", 'p', false},
                        {"P", 'p', false},
                        {"Right", KeyPress::Right, false},
                        {"shift+Right", KeyPress::Right, true},
                        {"Shift+left", KeyPress::Left, true},
                        {"space", ' ', false},
                        {"1", '1', false},
                        {"Return", KeyPress::Return, false},
                        {"Escape", KeyPress::Escape, false},
                        {"F1", KeyPress::F1, false}};
    for (const Row& r : rows) {
        const auto k = keyFromName(r.name);
        ASSERT_TRUE(k) << r.name;
        EXPECT_EQ(k->key, r.key) << r.name;
        EXPECT_EQ(k->shift, r.shift) << r.name;
        EXPECT_EQ(keyFromName(keyName(*k))->key, r.key) << r.name;
    }
    for (const char* bad : {"", "pp", "shift+", "ctrl+x", "F13", "!"}) EXPECT_FALSE(keyFromName(bad)) << bad;
}

// A key is handed out at the start of the next frame, after the pointer, to active objects only.
TEST(Keys, HandedOutNextFrameToActiveObjects) {
    CardsFixture f;
    f.openBare();
    Listener* on = f.scene().create("on")->addComponent<Listener>();
    GameObject* offObject = f.scene().create("off");
    Listener* off = offObject->addComponent<Listener>();
    offObject->setActive(false);
    f.engine->input().keyDown(*keyFromName("shift+Right"));
    f.engine->input().keyDown(*keyFromName("p"));
    EXPECT_TRUE(on->heard.empty());
    EXPECT_TRUE(f.engine->input().pending());
    f.frames(1);
    EXPECT_EQ(on->heard, std::vector<std::string>({"shift+Right", "p"}));
    EXPECT_TRUE(off->heard.empty());
    EXPECT_FALSE(f.engine->input().pending());
}

// The keys go through the presses' own paths: the same refusals, the same gating.
TEST(KeyboardPlay, FocusSelectMoveAndTheRefusals) {
    GameFixture f;
    f.engine->registerScene("MainMenu", [](Scene&) {});
    f.open(2, {"2a", "3a", "4a", "9c", "Kd", "6b", "Jc", "3d", "8b", "Qa", "5c", "7d", "10b"}, {"4d"}, {"Kc"});
    auto key = [&](const char* name) {
        f.engine->input().keyDown(*keyFromName(name));
        f.frames(1);
    };
    KeyboardPlay& k = *f.scene().find("KeyboardPlay")->getComponent<KeyboardPlay>();
    // the deal is nobody's turn: the draw key does nothing, as a press on the stock
    key("p");
    f.waitTurn();
    EXPECT_FALSE(f.person().pescaOK);
    EXPECT_EQ(k.focused(), nullptr);

    // suit order: 2a 3a 4a Qa 6b 8b 10b 5c 9c Jc 3d 7d Kd; the first arrow only shows the focus
    key("Right");
    ASSERT_NE(k.focused(), nullptr);
    EXPECT_EQ(cardToken(*k.focused()), "2a");
    key("Left");
    EXPECT_EQ(cardToken(*k.focused()), "2a");
    key("Right");
    key("space");
    EXPECT_TRUE(f.inHand("3a")->isSelect());
    key("s");
    EXPECT_EQ(f.message(), "Non hai ancora aperto");
    f.advance(3);
    key("Return");
    EXPECT_EQ(f.message(), "Devi prima pescare");
    key("p");
    f.advance(3);
    EXPECT_TRUE(f.person().pescaOK);
    // the row laid out again for the drawn card lowers the selection, as after a click on the stock
    EXPECT_FALSE(f.inHand("3a")->isSelect());
    key("1");  // no column on the table: nothing to press
    EXPECT_EQ(f.message(), "");

    // Shift moves the card along the row as a drag does
    key("shift+Right");
    EXPECT_EQ(f.prefs.getInt("tipoOrder"), 3);
    EXPECT_EQ(cardToken(*f.hand()[2]), "3a");
    EXPECT_EQ(cardToken(*k.focused()), "3a");
    key("o");
    EXPECT_EQ(f.prefs.getInt("tipoOrder"), 1);

    // the throw on the pile
    key("space");
    key("s");
    EXPECT_EQ(cardToken(*f.mgr().lookDiscardCard()), "3a");
    EXPECT_EQ(f.hand().size(), 13u);
    EXPECT_EQ(f.mgr().idxCurrPl, 2);

    key("F1");
    EXPECT_TRUE(k.keysShown());
    key("p");  // the list takes the keys while it shows
    key("Escape");
    EXPECT_FALSE(k.keysShown());
    EXPECT_EQ(f.engine->sceneName(), "Game");
    key("Escape");
    key("Return");  // "Sì" to leaving the game
    EXPECT_EQ(f.engine->sceneName(), "MainMenu");
}

// The focus is a card of the row or none: after a reset (the next game, going home) it never names
// a card that is gone, which the spoken play and the dump would read after its end.
TEST(KeyboardPlay, TheFocusNeverOutlivesTheRowsCards) {
    GameFixture f;
    f.open(2, {"2a", "3a", "4a", "9c", "Kd", "6b", "Jc", "3d", "8b", "Qa", "5c", "7d", "10b"}, {"4d"}, {"Kc"});
    KeyboardPlay& k = *f.scene().find("KeyboardPlay")->getComponent<KeyboardPlay>();
    f.waitTurn();
    f.engine->input().keyDown(*keyFromName("Right"));
    f.frames(1);
    ASSERT_NE(k.focused(), nullptr);
    f.mgr().resetMano();
    EXPECT_EQ(k.focused(), nullptr);
    f.frames(1);
    EXPECT_EQ(k.focused(), nullptr);
}

// The whole game by keys: the deal, the opening, a lay-off, the throws, the hint, the win.
TEST(KeyboardPlay, AWholeGameByKeysAlone) {
    GameFixture f;
    f.openGame(2);
    int shots = 0;
    const ScriptResult r = runScript(*f.driver, readScript("keys-game.s40"), [&](const std::string&, std::string&) {
        ++shots;
        return true;
    });
    ASSERT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
    EXPECT_EQ(shots, 3);
    ASSERT_EQ(r.dumps.size(), 5u);
    auto has = [&](size_t dump, const std::string& what) {
        EXPECT_NE(r.dumps[dump].find(what), std::string::npos) << "dump " << dump << " lacks " << what;
    };
    // the run selected by keys, 40 as the assistant counts it
    has(0, "\"assistant\":\"40 punti: puoi aprire\",\"focus\":\"Ka\"");
    // the opening, the nine laid off under the ten, the king thrown
    has(1, "{\"column\":0,\"cards\":[");
    has(1, "\"token\":\"9a\"");
    has(1, "\"discard\":[{\"token\":\"7d.1\"");
    has(1, "{\"token\":\"Kc\"");
    has(3, "\"panel\":null");
    has(4, "\"title\":\"Partita a 2 Giocatori - hai Vinto!\"");
    EXPECT_EQ(f.stat(2), 1);
}

// In the game, Tab takes the focus to the controls: Enter or Space presses the focused one and not the
// hand's card or the table; an arrow gives the keys back to the hand.
TEST(KeyboardPlay, TabFocusesTheControlsAndAnArrowGivesTheKeysBack) {
    GameFixture f;
    f.engine->registerScene("MainMenu", [](Scene&) {});
    f.open(2, {"2a", "3a", "4a", "9c", "Kd", "6b", "Jc", "3d", "8b", "Qa", "5c", "7d", "10b"}, {"4d"}, {"Kc"});
    auto key = [&](const char* name) {
        f.engine->input().keyDown(*keyFromName(name));
        f.frames(1);
    };
    f.waitTurn();
    KeyboardPlay& k = *f.scene().find("KeyboardPlay")->getComponent<KeyboardPlay>();
    key("Right");
    ASSERT_NE(k.focused(), nullptr);
    const ControlFocus& cf = *f.scene().find("ControlFocus")->getComponent<ControlFocus>();
    // from the top: the moves of the game in the upper left corner, then the column of round
    // controls: home, order, ...
    key("Tab");
    ASSERT_NE(cf.focused(), nullptr);
    EXPECT_EQ(cf.focused()->name, "BtnMosse");
    key("Tab");
    EXPECT_EQ(cf.focused()->name, "BtnHome");
    key("Tab");
    ASSERT_EQ(cf.focused()->name, "BtnOrdina");
    const int order = f.prefs.getInt("tipoOrder");
    key("space");
    EXPECT_NE(f.prefs.getInt("tipoOrder"), order);  // the toggle, not the hand's card
    EXPECT_FALSE(k.focused()->isSelect());
    key("Return");
    EXPECT_EQ(f.prefs.getInt("tipoOrder"), order);
    EXPECT_EQ(f.message(), "");  // not the table's "Devi prima pescare"
    key("Right");
    EXPECT_EQ(cf.focused(), nullptr);
    key("space");
    EXPECT_TRUE(k.focused()->isSelect());
}
