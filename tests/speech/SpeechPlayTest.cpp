// Spoken play in a game: the turn, the draw and the focused card are said as they happen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/ScriptRunner.hpp"
#include "game/GameFixture.hpp"
#include "platform/Keys.hpp"
#include "platform_services/TempDir.hpp"
#include "platform/I18n.hpp"
#include "ui/Assistant.hpp"
#include "ui/GameStory.hpp"
#include "ui/Speech.hpp"
#include "ui/SpeechPhrases.hpp"

namespace {

// The game's speech as a recording in the test's own folder, before any scene speaks: reading is on
// from the start.
RecordingSpeech* recordSpeech(GameFixture& f) {
    setSpeechLog(*f.engine, f.dir / "said.txt");
    return speechRecording(*f.engine);
}

}  // namespace

TEST(SpeechPlay, TheTurnTheDrawAndTheFocusAreSaid) {
    GameFixture f;
    const RecordingSpeech* recording = recordSpeech(f);
    ASSERT_NE(recording, nullptr);
    f.open(2, {"7c.1", "2a", "3a", "4a", "9c", "Kd", "6b", "Jc", "3d", "8b", "Qa", "5c", "10b"}, {"4d"}, {"Kc"});
    f.finishDeal();
    f.waitTurn();
    f.draw();
    f.frames(2 + 3);  // a move is said a couple of frames later, with what follows it
    const std::vector<std::string>& said = recording->said;
    // an utterance with the sentence s (a move is said together with what the next frames add, the
    // turn with the draw that follows it at once)
    auto has = [&](const std::string& s) {
        return std::any_of(said.begin(), said.end(), [&](const std::string& u) {
            const size_t at = u.find(s);
            return at != std::string::npos && (at == 0 || u.compare(at - 2, 2, ". ") == 0);
        });
    };
    EXPECT_TRUE(has("Tocca a te")) << ::testing::PrintToString(said);
    EXPECT_TRUE(has("Peschi dal tallone")) << ::testing::PrintToString(said);
    // the first arrow shows the focus on the row's first card (sorted by suit: the clubs first)
    f.engine->input().keyDown(*keyFromName("Right"));
    f.frames(2);
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.back().find(" di "), std::string::npos) << said.back();
}

// The assistant's label is read when its judgement changes, and not while the reading is off.
TEST(SpeechPlay, TheAssistantsLabelIsReadWhenItChanges) {
    GameFixture f;
    const RecordingSpeech* recording = recordSpeech(f);
    ASSERT_NE(recording, nullptr);
    f.open(2, {"Qa", "Aa", "5a", "X", "7b", "7c", "7d", "2c", "9d", "Jd", "Kd", "4b", "8c"}, {"6b"}, {"3d"});
    f.waitTurn();
    f.draw();
    const std::vector<std::string>& said = recording->said;
    auto count = [&](const std::string& s) { return std::count(said.begin(), said.end(), s); };
    // three sevens: 21 points, 19 short of the 40 that open
    const std::string sevens = "21 punti \u2014 ne mancano 19 per aprire";
    f.select({"7b", "7c", "7d"});
    f.frames(2);
    EXPECT_EQ(count(sevens), 1) << ::testing::PrintToString(said);
    f.frames(5);
    EXPECT_EQ(count(sevens), 1);  // said once, not every frame
    // (a single seven, on the way to three, was already judged "non forma combinazioni")
    const long alone = count("non forma combinazioni");
    f.select({"Qa"});
    f.frames(2);
    EXPECT_EQ(count("non forma combinazioni"), alone + 1);
    // reading off: the label changes in silence
    f.engine->input().keyDown(*keyFromName("v"));
    f.frames(1);
    const size_t before = said.size();
    f.select({"7b", "7c", "7d"});
    f.frames(2);
    EXPECT_EQ(said.size(), before) << ::testing::PrintToString(said);
}

// A panel is read as it opens: the guard's question with its answers, said once.
TEST(SpeechPlay, TheGuardsQuestionIsReadWhenItOpens) {
    GameFixture f;
    const RecordingSpeech* recording = recordSpeech(f);
    ASSERT_NE(recording, nullptr);
    f.open(2, {"7c.1", "2a", "3a", "4a", "9c", "Kd", "6b", "Jc", "3d", "8b", "Qa", "5c", "10b"}, {"4d"}, {"Kc"});
    f.waitTurn();
    f.engine->input().keyDown(*keyFromName("Escape"));
    f.frames(3);
    const std::vector<std::string>& said = recording->said;
    const auto question = std::count_if(said.begin(), said.end(), [](const std::string& s) {
        return s.find("Vuoi abbandonare la partita?") != std::string::npos && s.find("S\u00ec") != std::string::npos &&
               s.find("No") != std::string::npos;
    });
    EXPECT_EQ(question, 1) << ::testing::PrintToString(said);
}

// A frame's words are one utterance: the opening laid by Enter and the card the focus moves to are
// said together, so neither cuts the other off.
TEST(SpeechPlay, AMoveAndTheFocusItMovesAreOneUtterance) {
    GameFixture f;
    const RecordingSpeech* recording = recordSpeech(f);
    ASSERT_NE(recording, nullptr);
    f.openGame(2);
    std::ifstream in(std::string(SCALA40_TEST_DATA) + "/../game/scripts/keys-game.s40");
    std::stringstream text;
    text << in.rdbuf();
    const ScriptResult r =
        runScript(*f.driver, text.str(), [](const std::string&, std::string&) { return true; });  // no pictures
    ASSERT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
    const std::vector<std::string>& said = recording->said;
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const std::string& s) {
        return s.rfind("Apri con scala di fiori dal dieci al re, 40 punti. ", 0) == 0 && s.find(" di ") != std::string::npos;
    })) << ::testing::PrintToString(said);
}

// The end of a game is read once: the opponents' points as their hands turn face up, then the panel;
// closing the panel says nothing again.
TEST(SpeechPlay, TheEndOfAGameIsReadOnce) {
    GameFixture f;
    const RecordingSpeech* recording = recordSpeech(f);
    ASSERT_NE(recording, nullptr);
    f.openGame(2);
    std::ifstream in(std::string(SCALA40_TEST_DATA) + "/../game/scripts/whole-game.s40");
    std::stringstream text;
    text << in.rdbuf();
    const ScriptResult r = runScript(*f.driver, text.str(), [](const std::string&, std::string&) { return true; });
    ASSERT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
    const std::vector<std::string>& said = recording->said;
    const auto count = [&](const std::regex& part) {
        return std::count_if(said.begin(), said.end(), [&](const std::string& s) { return std::regex_search(s, part); });
    };
    EXPECT_EQ(count(std::regex("Partita a 2 Giocatori - hai Vinto!")), 1) << ::testing::PrintToString(said);
    // alone, then with the panel, the seat by the name its plate shows
    const std::string north = f.mgr().seatNames[2];
    ASSERT_FALSE(north.empty());
    EXPECT_EQ(count(std::regex(north + ", [0-9]+ punt")), 2) << ::testing::PrintToString(said);
}

// Reading off, the table is not watched; on again, only what follows is read: neither a draw made in
// silence nor the turn of a game dealt in silence.
TEST(SpeechPlay, ReadingOnAgainTellsOnlyWhatFollows) {
    for (const bool redeal : {false, true}) {
        SCOPED_TRACE(redeal ? "a new deal" : "a draw");
        GameFixture f;
        const RecordingSpeech* recording = recordSpeech(f);
        ASSERT_NE(recording, nullptr);
        MgrGame& m = f.open(2, {"7c.1", "2a", "3a", "4a", "9c", "Kd", "6b", "Jc", "3d", "8b", "Qa", "5c", "10b"},
                            {"4d"}, {"Kc"});
        f.waitTurn();
        const std::vector<std::string>& said = recording->said;
        f.engine->input().keyDown(*keyFromName("v"));
        f.frames(1);
        if (redeal) {
            m.resetMano();
            m.distribCard();
            f.waitTurn();
        } else {
            f.draw();
        }
        f.frames(5);
        const size_t before = said.size();
        f.engine->input().keyDown(*keyFromName("v"));
        f.frames(5);
        ASSERT_EQ(said.size(), before + 1) << ::testing::PrintToString(said);
        EXPECT_EQ(said.back(), "Lettura ad alta voce attivata");
        f.engine->input().keyDown(*keyFromName("Right"));
        f.frames(2);
        EXPECT_NE(said.back().find(" di "), std::string::npos) << said.back();
    }
}

// Another seat's moves are said in the story's sentences, the log's spoken twins, with the seat's
// name; in English as in Italian.
TEST(SpeechPlay, TheOtherSeatsMovesAreTheStorysSentences) {
    for (const i18n::Lang lang : {i18n::Lang::Italian, i18n::Lang::English}) {
        SCOPED_TRACE(i18n::code(lang));
        ASSERT_TRUE(i18n::bindCatalogs());
        i18n::ScopedLanguage keep(lang);
        GameFixture f;
        const RecordingSpeech* recording = recordSpeech(f);
        ASSERT_NE(recording, nullptr);
        f.open(2, {"7c.1", "2a", "3a", "4a", "9c", "Kd", "6b", "Jc", "3d", "8b", "Qa", "5c", "10b"}, {"4d"}, {"Kc"});
        f.waitTurn();
        f.draw();
        f.tapCard("Kd");
        f.tapPile();
        f.waitTurn();  // north has played its turn
        f.frames(3);
        const GameStory* st = f.scene().find("GameStory")->getComponent<GameStory>();
        const std::string north = f.mgr().seatNames[2];
        std::vector<std::string> northSaid;
        for (const story::Entry& e : st->log())
            if (e.seat == 2) northSaid.push_back(e.spoken);
        ASSERT_GE(northSaid.size(), 2u);  // a draw or a take, a throw
        const std::string& all = ::testing::PrintToString(recording->said);
        for (const std::string& s : northSaid) {
            EXPECT_EQ(s.rfind(north + " ", 0), 0u) << s;
            EXPECT_TRUE(std::any_of(recording->said.begin(), recording->said.end(),
                                    [&](const std::string& u) { return u.find(s) != std::string::npos; }))
                << s << " in " << all;
        }
        // the turn by the seat's name, in the shown language
        const std::string turn = lang == i18n::Lang::English ? north + "'s turn" : speech::turnOf(north);
        EXPECT_NE(all.find(turn), std::string::npos) << all;
        // and in the shown language: its throw's verb
        EXPECT_NE(northSaid.back().find(lang == i18n::Lang::English ? " discards the " : " scarta "), std::string::npos)
            << northSaid.back();
    }
}
