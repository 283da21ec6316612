/*
 * Plays text scripts against a headless game and checks what they do to the cards, the interface
 * and the clock. A script is first parsed whole into commands that remember their line; a runner
 * then carries them out frame by frame and reports success, or the line and message of the first
 * failure, along with the dumps made so far. Most tests go through runScript, while those that
 * must look in the middle of a command or change a setting tick a ScriptRunner themselves. Nearly
 * every case opens its own game or bare scene, since commands leave lasting changes behind.
 * Messages are compared by fragment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ScriptRunner.hpp"
#include "card/CardToken.hpp"
#include "cards/CardsFixture.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DiscardArea.hpp"
#include "game/Durations.hpp"
#include "table/MyTable.hpp"

namespace {

// counts what the input hands an object
struct PressSpy : Component {
    // Kept apart because a press that is released elsewhere need not become a click.
    int presses = 0, clicks = 0;
    void onPress() override { ++presses; }
    void onClick() override { ++clicks; }
};

bool has(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }

// A two-player game after its deal, with the person's hand as it was dealt.
struct DealtGame : CardsFixture {
    // The fixture is the base class, so it is fully built before openGame is called for this
    // reference.
    MgrGame& m;
    std::vector<Card*> hand;
    DealtGame() : m(openGame(2)) {
        // The deal of 26 cards lasts 19.1 seconds of game time, so 20 is enough for all of them to
        // be in place and for seat 0 to have the turn.
        const ScriptResult r = runScript(*driver, "wait 20");
        EXPECT_TRUE(r.ok) << r.message;
        // A copy of the list, not a reference: it keeps the dealt order even after a script moves
        // cards, which lets tests compare before and after. The second player of a two-player game
        // sits at index 2.
        hand = m.players[0]->myDeck->myDeck;
    }
    ScriptResult run(const std::string& text) { return runScript(*driver, text); }
};

// Size on the scene after scaling, used to place a cover over an exact part of a card.
Vec2 sizeOf(const GameObject& o) {
    const Vec2 s = o.worldScale();
    return {o.sprite->worldWidth * s.x, o.sprite->worldHeight * s.y};
}

}  // namespace

TEST(ScriptParse, ABadLineIsReportedWithItsNumberAndNothingRuns) {
    struct Row {
        const char* text;
        int line;
        const char* says;
    };
    const Row rows[] = {
        {"tap 7a\nfly away", 2, "comando sconosciuto: 'fly'"},
        {"# the deal\n\n  tap Zz", 3, "carta sconosciuta: 'Zz'"},
        {"tap 1a", 1, "carta sconosciuta"},
        {"tap", 1, "tap vuole"},
        {"tap stock pile", 1, "troppi argomenti"},
        {"tap col", 1, "numero della colonna"},
        {"tap col x", 1, "numero di colonna"},
        {"tap col -1", 1, "numero di colonna"},
        {"tap ui", 1, "nome di un elemento"},
        {"drag 7a", 1, "drag vuole"},
        {"drag 7a -2", 1, "posto della fila"},
        {"drag 7z 2", 1, "carta sconosciuta"},
        {"wait", 1, "wait vuole"},
        {"wait -1", 1, "secondi"},
        {"wait soon", 1, "secondi"},
        {"wait 1e9", 1, "secondi"},
        {"wait 2 turn", 1, "wait vuole"},
        {"screenshot", 1, "nome di file"},
        {"dump now", 1, "dump non vuole"},
        {"wait 5\r\ndump\r\nDUMP", 3, "comando sconosciuto: 'DUMP'"},
    };
    for (const Row& r : rows) {
        CardsFixture f;
        f.openGame(2);
        const ScriptResult res = runScript(*f.driver, r.text);
        EXPECT_FALSE(res.ok) << r.text;
        EXPECT_EQ(res.line, r.line) << r.text;
        EXPECT_TRUE(has(res.message, r.says)) << r.text << " -> " << res.message;
        // In the first row "tap 7a" is well formed and comes before the bad line, yet no frame may
        // run: the whole text is parsed before any command starts.
        EXPECT_EQ(f.engine->frameCount(), 0u) << r.text << ": a bad script runs no frame";
    }
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ((ScriptError{7, "carta sconosciuta"}).text(), "script:7: carta sconosciuta");
}

TEST(ScriptParse, CommentsBlankLinesAndWindowsLineEndsKeepTheLineNumbers) {
    const ParsedScript p =
        parseScript("\n# the deal\nwait 20   # all 26 cards\r\n\n\ttap Qd.1\nwait turn\r\ntap col 3\n");
    ASSERT_FALSE(p.error);
    // Fatal, because the checks below index the commands directly.
    ASSERT_EQ(p.commands.size(), 4u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(p.commands[0].kind, K::Wait);
    EXPECT_DOUBLE_EQ(p.commands[0].seconds, 20);
    // Qd.1 reads as value 12, suit 3 (a is 0) and copy 1, the one from the second pack.
    EXPECT_EQ(p.commands[1].card, (CardId{12, 3, 1}));
    EXPECT_EQ(p.commands[2].kind, K::WaitTurn);
    EXPECT_EQ(p.commands[3].number, 3);
    std::vector<int> lines;
    for (const ScriptCommand& c : p.commands) lines.push_back(c.line);
    EXPECT_EQ(lines, (std::vector<int>{3, 5, 6, 7}));
}

// The tap goes where a click on the card would: at a point of the card that nothing covers.
TEST(ScriptTap, SelectsAndLiftsTheCardNamedWhereverItShows) {
    enum class Cover { None, LeftHalf, Whole };
    for (Cover cover : {Cover::None, Cover::LeftHalf, Cover::Whole}) {
        DealtGame f;
        ASSERT_EQ(f.m.idxCurrPl, 0);
        Card* c = f.hand[5];
        // Taken before the tap, since selecting the card lifts it and the height is compared with
        // this one later.
        const Vec3 at = c->myObj->worldPosition();
        const Vec2 size = sizeOf(*c->myObj);
        if (cover != Cover::None) {
            // something pressable drawn above the card
            GameObject* o = f.scene().create("cover");
            o->pressable = true;
            // High enough to be drawn over the hand, so the cover and not the card receives a
            // press where they overlap.
            o->sortingOrder = 900;
            const bool whole = cover == Cover::Whole;
            // The half cover is centred a quarter of the width to the left and is half a width
            // plus 0.05 wide, so its right edge ends 0.025 past the middle of the card. A tap
            // aimed at the centre would hit the cover; the runner has to find another point. The
            // whole cover sticks out 0.1 on each side and leaves none.
            o->localPosition = {whole ? at.x : at.x - size.x / 4, at.y, 0};
            o->pressSize = Vec2{whole ? size.x + 0.2f : size.x / 2 + 0.05f, size.y + 0.2f};
        }
        const ScriptResult r = f.run("tap " + cardToken(*c));
        if (cover == Cover::Whole) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.line, 1);
            EXPECT_TRUE(has(r.message, "nessun punto visibile di " + cardToken(*c))) << r.message;
            EXPECT_FALSE(c->isSelect());
            continue;
        }
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(c->isSelect());
        EXPECT_FLOAT_EQ(c->myObj->localPosition.y, at.y + 0.5f) << "lifted toward the table centre";
        // Checks the whole hand, so a tap that landed on a neighbour is caught too.
        for (Card* k : f.hand) EXPECT_EQ(k->isSelect(), k == c) << cardToken(*k);
    }
}

TEST(ScriptTap, TheCardActsAsATapOnlyOnceTheDragTimeIsOver) {
    DealtGame f;
    Card* c = f.hand[0];
    // the press is handed out in the first frame of the script; the card acts HOLD_TO_DRAG later
    const std::string token = cardToken(*c);
    // Ticked by hand because runScript would return only after the tap is over, and the moment of
    // selection would be lost.
    ScriptRunner runner(*f.engine, parseScript("tap " + token).commands);
    const double start = f.engine->time();
    // The tick comes first in the condition, so it runs on every evaluation. The loop ends when
    // the card is selected, when the script ends or when the limit of 2 is reached; the check that
    // follows tells the first case from the others.
    f.driver->runUntil([&] { return runner.tick() != ScriptRunner::Status::Running || c->isSelect(); }, 2);
    EXPECT_TRUE(c->isSelect());
    // One frame to hand out the press plus the hold time. Acting earlier would mean selecting a
    // card that might still turn out to be dragged.
    EXPECT_NEAR(f.engine->time() - start, HeadlessBackend::kDefaultFrame + durations::HOLD_TO_DRAG, 1e-6);
}

TEST(ScriptTap, StockPileAndTableGetThePressAndTheClick) {
    struct Row {
        const char* command;
        // A plain function pointer, so that each row looks up its target in the game opened for it
        // and not in an earlier one.
        GameObject* (*target)(MgrGame&);
    };
    const Row rows[] = {
        {"tap stock", [](MgrGame& m) { return m.deckGame->myObj; }},
        {"tap pile", [](MgrGame& m) { return m.discardArea->lookDiscardCard()->myObj; }},
        {"tap table", [](MgrGame& m) { return m.myTable->myObj; }},
    };
    for (const Row& row : rows) {
        DealtGame f;
        GameObject* target = row.target(f.m);
        if (!target->pressable) {
            // Skipping leaves the whole test, not just this row. The table is the last row, so the
            // stock and the pile have been checked by then; a row added after it would not run.
            GTEST_SKIP() << "the table has no press area yet";
        }
        PressSpy* spy = target->addComponent<PressSpy>();
        const ScriptResult r = f.run(row.command);
        ASSERT_TRUE(r.ok) << row.command << ": " << r.message;
        EXPECT_EQ(spy->presses, 1) << row.command;
        EXPECT_EQ(spy->clicks, 1) << row.command << ": released where it was pressed";
        // The press must stop at its target: a card of the hand selected here would mean it was
        // hit as well.
        for (Card* k : f.hand) EXPECT_FALSE(k->isSelect()) << row.command << " reached " << cardToken(*k);
    }
}

TEST(ScriptTap, WhatIsNotThereIsAnErrorAtItsLine) {
    struct Row {
        // The command is built from the live game, because which cards a player holds is known
        // only after the deal.
        std::string (*command)(DealtGame&);
        const char* says;
    };
    // These lines all parse, and fail only when run. A hand has 13 cards with places 0 to 12, so
    // place 13 is the first that does not exist. The screenshot fails because no saver was passed
    // to the run.
    const Row rows[] = {
        {[](DealtGame& f) { return "tap " + cardToken(*f.m.players[2]->myDeck->myDeck[0]); }, "non è nella mano"},
        {[](DealtGame& f) { return "drag " + cardToken(*f.m.players[2]->myDeck->myDeck[0]) + " 0"; },
         "non è nella mano"},
        {[](DealtGame&) { return std::string("tap col 0"); }, "la colonna 0 non c'è"},
        {[](DealtGame& f) { return "drag " + cardToken(*f.hand[0]) + " 13"; }, "il posto 13 non c'è"},
        {[](DealtGame&) { return std::string("tap ui btnNessuno"); }, "nessun elemento 'btnNessuno'"},
        {[](DealtGame&) { return std::string("screenshot x.png"); }, "screenshot non disponibile"},
    };
    for (const Row& row : rows) {
        DealtGame f;
        const std::string cmd = row.command(f);
        // A dump on either side shows where the script stopped: one dump means the first line ran
        // and the third did not.
        const ScriptResult r = f.run("dump\n" + cmd + "\ndump");
        EXPECT_FALSE(r.ok) << cmd;
        EXPECT_EQ(r.line, 2) << cmd;
        EXPECT_TRUE(has(r.message, row.says)) << cmd << " -> " << r.message;
        EXPECT_EQ(r.dumps.size(), 1u) << cmd << ": the script stops at the bad line";
    }
}

// --script-lenient: random input appended to a script must play on whatever the game has become, so a
// missing target is skipped and the script goes on; a command that fails for itself still fails.
TEST(ScriptTap, LenientSkipsWhatIsNotThereAndGoesOn) {
    // The bound must match the number of entries in the commands array, which is built inside the
    // loop because it needs the cards of the new game.
    for (int row = 0; row < 6; ++row) {
        DealtGame f;
        const std::string stranger = cardToken(*f.m.players[2]->myDeck->myDeck[0]);
        const std::string commands[] = {"tap " + stranger,   "drag " + stranger + " 0",
                                        "tap col 0",         "drag " + cardToken(*f.hand[0]) + " 13",
                                        "tap ui btnNessuno", "screenshot x.png"};
        const std::string& cmd = commands[row];
        ScriptRunner runner(*f.engine, parseScript("dump\n" + cmd + "\ndump").commands);
        // Set before the first tick, so it holds for the whole script.
        runner.lenient = true;
        f.driver->drive([&] { return runner.tick() == ScriptRunner::Status::Running; });
        // A missing saver is a failure of the command itself, not a missing target, so lenient
        // mode does not forgive it.
        if (cmd.starts_with("screenshot")) {
            EXPECT_EQ(runner.status(), ScriptRunner::Status::Failed) << cmd;
            continue;
        }
        EXPECT_EQ(runner.status(), ScriptRunner::Status::Finished) << cmd;
        // The second dump proves that the line after the skipped one was carried out.
        EXPECT_EQ(runner.dumps().size(), 2u) << cmd;
        // A skipped drag must leave the hand in its dealt order.
        EXPECT_EQ(f.m.players[0]->myDeck->myDeck, f.hand) << cmd;
    }
}

TEST(ScriptTap, AnInterfaceElementByName) {
    enum class State { Shown, Hidden, Covered };
    for (State s : {State::Shown, State::Hidden, State::Covered}) {
        CardsFixture f;
        f.openBare();
        GameObject* panel = f.scene().create("pannello");
        GameObject* b = f.scene().create("btnProva", panel);
        b->ui = UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 40}};
        b->pressable = true;
        PressSpy* spy = b->addComponent<PressSpy>();
        // The parent is switched off, not the button, so the command has to take the whole chain
        // above the element into account.
        if (s == State::Hidden) panel->setActive(false);
        if (s == State::Covered) {
            GameObject* over = f.scene().create("over");
            // Same centre as the button and larger, 200 by 80 over 120 by 40, so no point of the
            // button is left free.
            over->ui = UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80}};
            over->pressable = true;
        }
        const ScriptResult r = runScript(*f.driver, "tap ui btnProva");
        EXPECT_EQ(r.ok, s == State::Shown) << r.message;
        // When the tap is refused, no click may reach the button at all.
        EXPECT_EQ(spy->clicks, s == State::Shown ? 1 : 0);
        if (s == State::Hidden) {
            EXPECT_TRUE(has(r.message, "non è visibile")) << r.message;
        }
        if (s == State::Covered) {
            EXPECT_TRUE(has(r.message, "non si può premere")) << r.message;
        }
    }
}

// The row after a drag: the other cards in their order with the moved one at the place named,
// laid out from the south anchor at the 1920-pixel step.
TEST(ScriptDrag, PutsTheCardAtThePlaceNamed) {
    struct Row {
        size_t from, to;
    };
    // Covers a move to the right, moves to both ends, a card dropped on its own place and a move
    // by a single step.
    for (const Row& r : {Row{0, 3}, Row{12, 0}, Row{4, 12}, Row{6, 6}, Row{7, 6}}) {
        DealtGame f;
        Card* moved = f.hand[r.from];
        std::vector<Card*> expected = f.hand;
        expected.erase(expected.begin() + long(r.from));
        // The place is counted after the card has been taken out. For 0 to 3 the row becomes cards
        // 1, 2, 3, the moved one, then 4 and the rest, so the card really ends at index 3.
        expected.insert(expected.begin() + long(r.to), moved);
        const ScriptResult res = f.run("drag " + cardToken(*moved) + " " + std::to_string(r.to));
        ASSERT_TRUE(res.ok) << res.message;
        EXPECT_FALSE(moved->isDrag);
        // Holds for the row from 6 to 6 too: a drag that changes nothing still switches the hand
        // to the manual order.
        EXPECT_EQ(f.prefs.getInt("tipoOrder"), 3) << "the hand keeps the order made by hand";
        EXPECT_EQ(f.m.players[0]->myDeck->myDeck, expected) << r.from << " -> " << r.to;
        // Card 0 lies at -8.5 and card 12 at -8.5 + 1.4 * 12 = 8.3. Checking every card shows that
        // the others closed the gap and made room.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(expected[i]->myObj->localPosition.x, -8.5f + 1.4f * float(i), 1e-4f);
        EXPECT_FALSE(moved->isSelect()) << "a drag selects nothing";
    }
}

// 26 cards, one every 0.6 s after the first half second, then the three pauses of a second: seat 0
// may draw from then on.
TEST(ScriptWait, TurnEndsWhenThePersonMayDraw) {
    // The plain fixture is used instead of DealtGame, which would already have spent 20 seconds
    // and hidden the time the deal takes.
    CardsFixture f;
    MgrGame& m = f.openGame(2);
    const ScriptResult r = runScript(*f.driver, "wait turn\ndump");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(m.gameStarted);
    EXPECT_EQ(m.idxCurrPl, 0);
    // The turn has come but nothing has been drawn yet, so the wait ended at the start of the
    // turn.
    EXPECT_FALSE(m.players[0]->pescaOK);
    // 0.5 + 26 * 0.6 + 3 * 1 = 19.1 seconds, the time the dump shows. The clock is read one frame
    // later, because the dump takes a frame of its own.
    const double dealt = durations::DEAL_FIRST_CARD + 26 * durations::DEAL_EACH_CARD + 3 * durations::DEAL_AFTER;
    EXPECT_NEAR(f.engine->time(), dealt + HeadlessBackend::kDefaultFrame, 1e-6) << "one frame for the dump";
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_TRUE(has(r.dumps[0], R"("time":19.1,)")) << r.dumps[0];
}

TEST(ScriptWait, GivesUpAfterTenMinutesOfGameTime) {
    for (const char* what : {"turn", "panel"}) {
        CardsFixture f;
        f.openBare();
        const ScriptResult r = runScript(*f.driver, std::string("# nothing will come\nwait ") + what);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.line, 2);
        EXPECT_TRUE(has(r.message, "600")) << r.message;
        EXPECT_NEAR(f.engine->time(), 600, 1e-6) << what;
    }
}

TEST(ScriptWait, SecondsAreGameSecondsAndEveryDumpIsOneJsonLine) {
    CardsFixture f;
    f.openGame(2);
    // The closing "wait 0" is valid and adds no dump.
    const ScriptResult r = runScript(*f.driver, "wait 1\ndump\nwait 0.5\ndump\nwait 0");
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.dumps.size(), 2u);
    for (const std::string& d : r.dumps) {
        EXPECT_EQ(d.find('\n'), std::string::npos);
        EXPECT_EQ(d.front(), '{');
        EXPECT_EQ(d.back(), '}');
    }
    // The comma after the number is part of the fragment, so a time such as 1.5 would not pass for
    // 1. The second dump is at 1 + 1/60 + 0.5, printed as 1.5167.
    EXPECT_TRUE(has(r.dumps[0], R"("scene":"Game","time":1,)")) << r.dumps[0];
    // the first dump's own frame, then half a second
    EXPECT_TRUE(has(r.dumps[1], R"("time":1.5167,)")) << r.dumps[1];
}

TEST(ScriptScreenshot, SavesThroughTheFrontEndsSaver) {
    CardsFixture f;
    f.openBare();
    std::vector<std::string> saved;
    // The saver receives the file name as written in the script, and returning true lets the
    // script go on to the next line.
    const ScriptResult ok =
        runScript(*f.driver, "screenshot a.png\nscreenshot b.png", [&](const std::string& file, std::string&) {
            saved.push_back(file);
            return true;
        });
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(saved, (std::vector<std::string>{"a.png", "b.png"}));
    // A saver that returns false ends the script, and the text it puts in its second argument must
    // reach the result's message. The dump in front makes sure the line reported is that of the
    // screenshot.
    const ScriptResult bad =
        runScript(*f.driver, "dump\nscreenshot /no/such/x.png", [](const std::string&, std::string& e) {
            e = "impossibile scrivere";
            return false;
        });
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.line, 2);
    EXPECT_TRUE(has(bad.message, "impossibile scrivere")) << bad.message;
}
