// The table that tells the story: drags that make moves, the prompt of the turn, the Cala and Scarta
// controls, the warning before a fitting throw, and the sentences by the seats and in the log.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/ScriptRunner.hpp"
#include "card/Card.hpp"
#include "platform/Camera.hpp"
#include "platform/Canvas.hpp"
#include "table/MyTable.hpp"
#include "card/CardToken.hpp"
#include "game/GameFixture.hpp"
#include "platform/I18n.hpp"
#include "platform/Prefs.hpp"
#include "play/Random.hpp"
#include "players/Giocatore.hpp"
#include "play/CardCodes.hpp"
#include "play/Story.hpp"
#include "ui/GameStory.hpp"
#include "ui/Hint.hpp"
#include "ui/Settings.hpp"
#include "ui/SpeechPhrases.hpp"
#include "ui/KeyboardPlay.hpp"
#include "ui/TableMarks.hpp"
#include "ui/TurnPrompt.hpp"

namespace {

// The person begins with an opening in hand (a run with a joker for the queen, a set of fives), a
// set of nines and a low run; the table has a run of picche and a run of cuori with a joker for
// the nine. The first draw is the six of fiori.
constexpr const char* kDeal = R"(deal south 10a Ja X Ka 5b 5c 5d 9b 9c 9d 2a 3a 4a
deal pile 7d.1
deal stock 6a Kd.1 Qa Jd 2b.1 8a
deal table 6b 7b 8b
deal table 7c 8c X6 10c
wait turn
wait 0.1
)";
constexpr const char* kOpening = "tap stock\nwait 1\ntap 10a\ntap Ja\ntap X\ntap Ka\ntap 5b\ntap 5c\ntap 5d\ntap table\nwait 3\n";

struct StoryGame : GameFixture {
    MgrGame& m;
    StoryGame() : m(openGame(2)) { run(kDeal); }
    void run(const std::string& text) {
        const ScriptResult r = runScript(*driver, text);
        ASSERT_TRUE(r.ok) << "line " << r.line << ": " << r.message << "\n" << text;
    }
    std::vector<std::string> hand() const {
        std::vector<std::string> out;
        for (const Card* c : m.players[0]->myDeck->myDeck) out.push_back(cardToken(*c));
        return out;
    }
    bool holds(const std::string& t) const {
        const auto h = hand();
        return std::find(h.begin(), h.end(), t) != h.end();
    }
    std::string pileTop() const {
        const Card* c = m.lookDiscardCard();
        return c ? cardToken(*c) : "";
    }
    std::string message() const { return m.mgrMessage->messageShown() ? m.mgrMessage->messageText() : ""; }
    int columns() const { return int(m.myTable->colAppo.size()); }
    std::string column(int k) const {
        std::string out;
        for (const Card* c : m.myTable->colAppo.at(k)) out += (out.empty() ? "" : " ") + cardToken(*c);
        return out;
    }
    TurnPrompt& prompt() { return *scene().find("TurnPrompt")->getComponent<TurnPrompt>(); }
    GameStory& story() { return *scene().find("GameStory")->getComponent<GameStory>(); }
};

}  // namespace

// Each drop asks for what a press there asks for; a refused one leaves the card where it was, with
// the press's message.
TEST(StoryDrag, EachDropMakesThePressesMoveOrGoesBackWithItsMessage) {
    struct Row {
        const char* name;
        std::string before, drop;
        const char* card;
        bool leavesHand;
        const char* says;
    };
    const std::vector<Row> rows = {
        {"onto the pile before the draw", "", "drag 9b pile\nwait 0.2\n", "9b", false, "Devi prima pescare"},
        {"onto the pile after the draw: thrown", "tap stock\nwait 1\n", "drag 2a pile\nwait 0.2\n", "2a", true, ""},
        {"onto the table, a set under 40 before the opening", "tap stock\nwait 1\ntap 9b\ntap 9c\n",
         "drag 9d table\nwait 0.2\n", "9d", false, "Giocata non valida"},
        {"onto a meld before the opening", "tap stock\nwait 1\n", "drag 9b col 0\nwait 0.2\n", "9b", false,
         "Non hai ancora aperto"},
        {"onto a meld it does not fit", kOpening, "drag 2a col 0\nwait 0.2\n", "2a", false, "Appoggio non valido"},
        {"onto a meld it fits: laid off", kOpening, "drag 9b col 0\nwait 1\n", "9b", true, ""},
        {"onto the meld whose joker it frees", kOpening, "drag 9c col 1\nwait 3\n", "9c", true, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StoryGame g;
        g.run(r.before);
        const std::vector<std::string> order = g.hand();
        const Card* c = nullptr;
        for (const Card* k : g.m.players[0]->myDeck->myDeck)
            if (cardToken(*k) == r.card) c = k;
        ASSERT_NE(c, nullptr);
        const float x = c->myObj->localPosition.x;
        g.run(r.drop);
        EXPECT_EQ(g.message(), r.says);
        EXPECT_EQ(g.holds(r.card), !r.leavesHand);
        if (!r.leavesHand) {
            EXPECT_EQ(g.hand(), order) << "a refused drop is no new place in the row";
            g.run("wait 1\n");
            EXPECT_FLOAT_EQ(c->myObj->localPosition.x, x);
        }
    }
}

TEST(StoryDrag, TheCardsOfADropLandWhereThePressPutsThem) {
    StoryGame g;
    g.run(std::string(kOpening) + "drag 9b col 0\nwait 1\ndrag 9c col 1\nwait 3\n");
    EXPECT_EQ(g.column(0), "9b 8b 7b 6b");
    EXPECT_TRUE(g.holds("X6")) << "the freed joker comes to the hand";
    g.run("tap 2a\ntap 3a\ndrag 4a table\nwait 2.5\n");
    EXPECT_EQ(g.columns(), 5);
    g.run("drag 6a pile\nwait 0.5\n");
    EXPECT_EQ(g.pileTop(), "6a");
    EXPECT_NE(g.m.idxCurrPl, 0);
}

// The prompt follows the turn: draw (only the stock before the opening), then lay or throw; the
// opponent's name while it plays.
TEST(StoryPrompt, TheLineFollowsTheTurn) {
    StoryGame g;
    EXPECT_EQ(g.prompt().text(), "Tocca a te: pesca dal tallone");
    g.run("tap stock\nwait 1\n");
    EXPECT_EQ(g.prompt().text(), "Cala almeno 40 punti per aprire, o scarta una carta");
    g.run("tap 10a\ntap Ja\ntap X\ntap Ka\ntap 5b\ntap 5c\ntap 5d\ntap table\nwait 3\n");
    EXPECT_EQ(g.prompt().text(), "Cala, attacca o scarta una carta");
    g.run("tap 2a\ntap pile\nwait 0.2\n");
    EXPECT_EQ(g.prompt().text(), speech::turnOf(g.story().names[2]));
    g.run("wait turn\nwait 0.1\n");
    EXPECT_EQ(g.prompt().text(), "Tocca a te: pesca dal tallone o prendi dal pozzo");
}

// A refusal's message stands where the prompt is: the prompt waits under it and comes back after.
TEST(StoryPrompt, AMessageTakesThePromptsPlaceWhileItShows) {
    StoryGame g;
    g.run("tap pile\nwait 0.2\n");  // the pile before the opening
    EXPECT_EQ(g.message(), "Non hai ancora aperto");
    EXPECT_EQ(g.prompt().text(), "");
    g.run("wait 5\n");
    EXPECT_EQ(g.message(), "");
    EXPECT_EQ(g.prompt().text(), "Tocca a te: pesca dal tallone");
}

TEST(StoryPrompt, TheTextsOfEachState) {
    struct Row {
        int current;
        bool mine, drawn, opened;
        const char* text;
    };
    const Row rows[] = {
        {-1, false, false, false, ""},
        {2, false, false, false, "Tocca a Lucia"},
        {0, false, false, false, "Tocca a te"},  // the person's seat played by the computer
        {0, true, false, false, "Tocca a te: pesca dal tallone"},
        {0, true, false, true, "Tocca a te: pesca dal tallone o prendi dal pozzo"},
        {0, true, true, false, "Cala almeno 40 punti per aprire, o scarta una carta"},
        {0, true, true, true, "Cala, attacca o scarta una carta"},
    };
    for (const Row& r : rows) EXPECT_EQ(prompt::textFor(r.current, r.mine, r.drawn, r.opened, "Lucia"), r.text);
    EXPECT_EQ(prompt::textFor(3, false, false, false, "Anna"), "Tocca ad Anna");
}

// "Cala" and "Scarta" are lit only when the game would take the move, and do what the presses do.
TEST(StoryControls, LitWhenTheMoveWouldBeTakenAndPressedAsTheTableAndThePile) {
    StoryGame g;
    g.run("tap 9b\n");
    EXPECT_FALSE(g.prompt().scartaLit()) << "before the draw";
    g.run("tap 9b\ntap stock\nwait 1\ntap 9b\ntap 9c\ntap 9d\n");
    EXPECT_FALSE(g.prompt().calaLit()) << "27 points do not open";
    EXPECT_FALSE(g.prompt().scartaLit()) << "three cards are no throw";
    g.run("tap 9b\ntap 9c\ntap 9d\ntap 10a\ntap Ja\ntap X\ntap Ka\ntap 5b\ntap 5c\ntap 5d\n");
    EXPECT_TRUE(g.prompt().calaLit());
    g.run("tap ui BtnCala\nwait 3\n");
    EXPECT_EQ(g.columns(), 4);
    g.run("tap 2a\n");
    EXPECT_TRUE(g.prompt().scartaLit());
    g.run("tap ui BtnScarta\nwait 0.2\n");
    EXPECT_EQ(g.pileTop(), "2a");
}

// A card a meld would take is not thrown at the first press: the assistant says so, and the second
// press throws it. With the house rule that forbids it, it is never thrown.
TEST(StoryWarning, AFittingThrowIsWarnedThenThrownAtTheSecondPress) {
    enum class Rule { None, ByHand, InTheSettings };
    for (Rule rule : {Rule::None, Rule::ByHand, Rule::InTheSettings}) {
        const bool forbidden = rule != Rule::None;
        SCOPED_TRACE(int(rule));
        StoryGame g;
        g.m.forbidFittingThrow = rule == Rule::ByHand;
        // "Vietato scartare una carta che attacca" among the single game's house rules
        if (rule == Rule::InTheSettings) settings::setHouseRules(g.prefs, false, play::HouseRules{false, false, true, false});
        g.run(kOpening);
        g.run("tap 9b\ntap pile\nwait 0.2\n");
        EXPECT_EQ(g.message(), MgrGame::kFittingThrow);
        EXPECT_TRUE(g.holds("9b"));
        g.run("wait 3\ntap pile\nwait 0.2\n");
        EXPECT_EQ(g.holds("9b"), forbidden);
        EXPECT_EQ(g.message(), forbidden ? MgrGame::kFittingThrow : "");
    }
    // a card no meld takes goes at once
    StoryGame g;
    g.run(kOpening);
    g.run("tap 2a\ntap pile\nwait 0.2\n");
    EXPECT_EQ(g.pileTop(), "2a");
}

// The opponent's moves are told by its seat and kept in the log with the person's own.
TEST(StoryLog, TheOpponentsMovesAreToldByItsSeatAndKeptInTheLog) {
    StoryGame g;
    g.run(std::string(kOpening) + "tap 2a\ntap pile\nwait 0.5\n");
    const std::vector<story::Entry>& log = g.story().log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0].written, "Peschi dal tallone");
    EXPECT_EQ(log[1].written, "Apri con 55 punti");
    EXPECT_EQ(log.back().written, "Scarti il 2\u2663");
    g.run("wait turn\n");
    const std::string name = g.story().names[2];
    // the opponent drew (or took the two) and threw the card now on the pile
    std::vector<std::string> theirs;
    for (const story::Entry& e : g.story().log())
        if (e.seat == 2) theirs.push_back(e.written);
    ASSERT_GE(theirs.size(), 2u);
    EXPECT_TRUE(theirs.front() == name + " pesca dal tallone" || theirs.front() == name + " prende il 2\u2663 dal pozzo")
        << theirs.front();
    const Card* top = g.m.lookDiscardCard();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(theirs.back().rfind(name + " scarta ", 0), 0u) << theirs.back();
    EXPECT_EQ(g.story().bubble(2), theirs.back()) << "the last move shows by the seat";
    g.run("wait 4\n");
    EXPECT_EQ(g.story().bubble(2), "") << "the bubble goes after a while";
    // key L opens and closes the log; a new game starts it again
    EXPECT_FALSE(g.story().logShown());
    g.run("key l\nwait 0.1\n");
    EXPECT_TRUE(g.story().logShown());
    g.run("key l\nwait 0.1\n");
    EXPECT_FALSE(g.story().logShown());
}

TEST(StoryNames, KeptInTheSettingsAndChosenAgainWhenTheyDoNotRead) {
    struct Row {
        const char* stored;
        bool kept;
    };
    const Row rows[] = {{"0,3,5", true}, {"7,1,2", true}, {"", false}, {"1,1,2", false}, {"0,3", false},
                        {"0,3,9", false}, {"a,b,c", false}, {"0,3,5,6", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        MemoryPrefs prefs;
        if (*r.stored) prefs.setString(story::kSeatNamesKey, r.stored);
        Random random(3);
        const std::array<int, 4> n = story::seatNames(prefs, random);
        EXPECT_EQ(n[0], -1);
        std::set<int> distinct{n[1], n[2], n[3]};
        EXPECT_EQ(distinct.size(), 3u);
        for (int s = 1; s < 4; ++s) EXPECT_TRUE(n[size_t(s)] >= 0 && n[size_t(s)] < int(story::kNames.size()));
        const std::string again = prefs.getString(story::kSeatNamesKey);
        if (r.kept) EXPECT_EQ(again, r.stored);
        else EXPECT_EQ(again, std::to_string(n[1]) + "," + std::to_string(n[2]) + "," + std::to_string(n[3]));
    }
}

// A joker on the table says what it stands for; a set's only by value.
TEST(StoryMarks, AJokerOnTheTableShowsTheCardItStandsFor) {
    struct Row {
        int valoreOrdFreez, mySemeOrderFreez;
        bool set;
        const char* label;
    };
    const Row rows[] = {
        {7, 2, false, "7\u2665"}, {14, 0, false, "A\u2663"}, {1, 3, false, "A\u2666"}, {12, 1, false, "Q\u2660"},
        {9, 5, true, "9"},        {10, 0, true, "10"},       {-1, -1, false, ""},
    };
    for (const Row& r : rows) {
        CardRecord j(CardRecord::VAL_JOLLY, 5, 0);
        j.valoreOrdFreez = r.valoreOrdFreez;
        j.mySemeOrderFreez = r.mySemeOrderFreez;
        j.isJollyTris = r.set;
        EXPECT_EQ(marks::jokerLabel(j), r.label) << r.valoreOrdFreez << " " << r.mySemeOrderFreez;
    }
    EXPECT_EQ(marks::jokerLabel(CardRecord(7, 2, 0)), "") << "not a joker";
    StoryGame g;
    g.run("wait 0.1\n");
    const TableMarks& t = *g.scene().find("TableMarks")->getComponent<TableMarks>();
    EXPECT_EQ(t.jokerTexts(), (std::vector<std::string>{"9\u2665"}));
}

// The keyboard reaches every column: Up takes the focus onto the table, numbered while it is there;
// Right goes along, Enter lays off there; 0 is the tenth column.
TEST(StoryKeys, TheFocusOnTheTableReachesEveryColumn) {
    StoryGame g;
    const TableMarks& t = *g.scene().find("TableMarks")->getComponent<TableMarks>();
    g.run(std::string(kOpening) + "wait 0.1\n");
    EXPECT_FALSE(t.numbersShown());
    // the nine of picche onto the run of picche (column 1), by the arrows
    g.run("tap 9b\nkey Up\nwait 0.1\n");
    EXPECT_TRUE(t.numbersShown());
    g.run("key Right\nkey Left\nkey Return\nwait 1\n");
    EXPECT_EQ(g.column(0), "9b 8b 7b 6b");
    g.run("key Down\nwait 0.1\n");
    EXPECT_FALSE(t.numbersShown());
    // no tenth column yet: 0 does nothing
    g.run("tap 2a\nkey 0\nwait 0.2\n");
    EXPECT_EQ(g.message(), "");
}

TEST(StoryKeys, ACrowdedTableIsReachedByTheArrowsAndTheTenthByZero) {
    GameFixture f;
    MgrGame& m = f.openGame(2);
    const ScriptResult r = runScript(*f.driver, R"(deal south 10a Ja X Ka 5b 5c 5d 9b 9c 9d 2a 3a 4a
deal pile 7d
deal stock 6a Kd.1 Qa
deal table 2b.1 3b.1 4b.1
deal table 2c.1 3c.1 4c.1
deal table 6c.1 7c.1 8c.1
deal table 10b.1 Jb.1 Qb.1
deal table 6d.1 7d.1 8d.1
deal table Jc Qc Kc
deal table 2d 3d 4d
deal table 8b 8c 8d
wait turn
)" + std::string(kOpening) + "wait 0.1\n");
    ASSERT_TRUE(r.ok) << r.line << ": " << r.message;
    ASSERT_EQ(m.myTable->colAppo.size(), 10u);
    const KeyboardPlay& k = *f.scene().find("KeyboardPlay")->getComponent<KeyboardPlay>();
    std::string keys = "key Up\n";
    for (int i = 0; i < 12; ++i) keys += "key Right\n";
    ASSERT_TRUE(runScript(*f.driver, keys + "wait 0.1\n").ok);
    EXPECT_EQ(k.focusedColumn(), 9) << "the arrows stop at the last column";
    ASSERT_TRUE(runScript(*f.driver, "key Down\ntap 2a\nkey 0\nwait 0.2\n").ok);
    EXPECT_EQ(m.mgrMessage->messageText(), "Appoggio non valido") << "0 pressed the tenth column";
}

// Nobody waits for the deal: a press on the table sends the rest of the cards at once.
TEST(StoryDeal, APressOnTheTableDealsTheRestAtOnce) {
    for (const char* press : {"tap table", "key Return"}) {
        SCOPED_TRACE(press);
        GameFixture f;
        MgrGame& m = f.openGame(4);
        f.advance(2);
        TurnPrompt& p = *f.scene().find("TurnPrompt")->getComponent<TurnPrompt>();
        EXPECT_EQ(p.text(), TurnPrompt::kDealing);
        const double before = f.engine->time();
        ASSERT_TRUE(runScript(*f.driver, std::string(press) + "\n").ok);
        f.finishDeal(10);
        // the cards' glides and three short pauses, against 0.6 s a card and three 1 s pauses
        EXPECT_LT(f.engine->time() - before, 3.0);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(m.players[size_t(s)]->myDeck->getNunCardDeck(), 13);
        EXPECT_EQ(m.deckGame->count(), 55);
    }
}

// With nothing to lay, the hint picks the card the computer would throw, and says it.
TEST(StoryHint, WithNothingToLayTheHintSuggestsTheThrow) {
    GameFixture f;
    MgrGame& m = f.openGame(2);
    ASSERT_TRUE(runScript(*f.driver, "deal south 2a 5b 9c Kd 7a Jb 4c 8d Qa 3b 6c 10d Ac\nwait turn\n").ok);
    EXPECT_EQ(hint::throwHint(m.position(), 0), 0) << "before the draw there is no throw";
    EXPECT_EQ(hint::throwHint(m.position(), 2), 0) << "not that seat's turn";
    ASSERT_TRUE(runScript(*f.driver, "tap stock\nwait 1\nkey a\nwait 0.1\n").ok);
    std::vector<const Card*> chosen;
    for (const Card* c : m.players[0]->myDeck->myDeck)
        if (c->isSelect()) chosen.push_back(c);
    ASSERT_EQ(chosen.size(), 1u);
    const int code = hint::throwHint(m.position(), 0);
    EXPECT_EQ(play::codeOf(chosen[0]->valore, chosen[0]->seme, chosen[0]->dorso), code);
    EXPECT_EQ(m.mgrMessage->messageText(), "Nessuna combinazione da calare: scarta " +
                                               play::cardWithArticle(play::recordOf(code), play::Voice::Written));
    // in English the card is named as English names it, with English words around it
    {
        i18n::ScopedLanguage en(i18n::Lang::English);
        ASSERT_TRUE(i18n::bindCatalogs());
        ASSERT_TRUE(runScript(*f.driver, "key a\nwait 0.1\nkey a\nwait 0.1\n").ok);  // lowered, then asked again
        const std::string said = m.mgrMessage->messageText();
        const std::string card = play::cardText(play::recordOf(code), play::Voice::Written);
        EXPECT_EQ(said, "No meld to lay: throw the " + (card == "jolly" ? std::string("joker") : card)) << said;
    }
    // the throw goes as the hint says
    ASSERT_TRUE(runScript(*f.driver, "tap pile\nwait 0.3\n").ok);
    const Card* top = m.lookDiscardCard();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(play::codeOf(top->valore, top->seme, top->dorso), code);
}

// The hint's throw is the best level's: it keeps a made run and throws a lone card (the old computer
// threw the run's lowest card first).
TEST(StoryHint, TheThrowKeepsAMadeRun) {
    GameFixture f;
    MgrGame& m = f.openGame(2);
    ASSERT_TRUE(runScript(*f.driver, "deal south 2a 3a 4a 9b Jc 5d Kb 7c Qd 6b 10c 8d 2d\ndeal stock 4b\n"
                                     "wait turn\ntap stock\nwait 1\n").ok);
    const int code = hint::throwHint(m.position(), 0);
    ASSERT_NE(code, 0);
    const std::string token = cardToken(play::recordOf(code));
    const std::string base = token.substr(0, token.find('.'));
    for (const char* run : {"2a", "3a", "4a"}) EXPECT_NE(base, run) << "the hint breaks the run: " << token;
}

// A seat's bubble covers none of the table's melds, tall columns on the left included, nor another
// seat's bubble, nor the game's controls.
TEST(StoryBubbles, ClearOfTheMeldsAndOfEachOther) {
    GameFixture f;
    MgrGame& m = f.openGame(4);
    const ScriptResult r = runScript(*f.driver, R"(deal south 10a Ja X Ka 5b 5c 5d 9b 9c 9d 2a 3a 4a
deal pile 7d
deal stock 6a Kd.1 Qa Jd 2b.1 8a Qd 4c
deal table 2b 3b 4b 5b 6b 7b 8b
deal table 2c.1 3c.1 4c.1 5c.1 6c.1 7c.1
deal table Jc Qc Kc
wait turn
tap stock
wait 1
tap 2a
tap pile
wait 0.2
)");
    ASSERT_TRUE(r.ok) << r.line << ": " << r.message;
    const Camera& cam = f.engine->camera();
    auto cardBox = [&](const Card* c) {
        const GameObject& o = *c->myObj;
        const Vec2 s = o.worldScale(), p = cam.worldToScreen(o.worldPosition().xy());
        const float w = o.sprite->worldWidth * s.x * cam.pixelsPerUnit(), h = o.sprite->worldHeight * s.y * cam.pixelsPerUnit();
        return Canvas::Rect{p.x - w / 2, p.y - h / 2, w, h};
    };
    auto overlap = [](const Canvas::Rect& a, const Canvas::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    std::set<int> seen;
    for (int frame = 0; frame < 60 * 120 && !(m.idxCurrPl == 0 && m.gameStarted && !m.players[0]->pescaOK); ++frame) {
        f.frames(1);
        std::vector<Canvas::Rect> shown;
        for (int s = 1; s < 4; ++s) {
            const GameObject* b = f.scene().find("Fumetto" + std::to_string(s));
            if (!b || !b->activeInHierarchy()) continue;
            seen.insert(s);
            const Canvas::Rect box = f.engine->canvas().place(*b->ui);
            for (const auto& [k, col] : m.myTable->colAppo)
                for (const Card* c : col)
                    if (!c->isMoveOn()) {  // a card on its way passes under
                        ASSERT_FALSE(overlap(box, cardBox(c)))
                            << "seat " << s << "'s bubble over column " << k + 1 << " frame " << frame << " box "
                            << box.x << "," << box.y << " " << box.w << "x" << box.h << " card " << cardBox(c).x
                            << "," << cardBox(c).y << " " << b->text->text;
                    }
            for (const Canvas::Rect& o : shown) EXPECT_FALSE(overlap(box, o)) << "seat " << s;
            for (const char* n : {"BtnHome", "BtnOrdina", "BtnSound", "BtnSuggerimento"})
                EXPECT_FALSE(overlap(box, f.engine->canvas().place(*f.scene().find(n)->ui))) << "seat " << s << " over " << n;
            shown.push_back(box);
        }
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3})) << "each seat told a move";
}
