#include <gtest/gtest.h>

#include <optional>

#include "MessagesFixture.hpp"
#include "platform/Scene.hpp"

namespace {

// 60 frames a second: 2.5 s are 150 frames, 1 s is 60.
constexpr int kShownFrames = 150;
constexpr int kOneSecond = 60;

struct Clicks : Component {
    int n = 0;
    void onClick() override { ++n; }
};

}  // namespace

TEST(Message, ShownForTwoAndAHalfSecondsWithTheWarning) {
    MessagesFixture f;
    f.m->displayMessage(0, "Devi prima pescare", false, 305, 50);
    // the first step has run inside the call
    EXPECT_TRUE(f.m->messageShown());
    EXPECT_EQ(f.m->messageText(), "Devi prima pescare");
    EXPECT_EQ(f.boxSize(), (Vec2{305, 50}));
    EXPECT_EQ(f.m->txtMessage->ui->size, (Vec2{305, 50}));
    EXPECT_EQ(f.sounds("warning"), 1);
    EXPECT_EQ(f.audio.played.size(), 1u);

    f.frames(kShownFrames - 1);
    EXPECT_TRUE(f.m->messageShown());
    EXPECT_EQ(f.m->messageText(), "Devi prima pescare");
    f.frames(1);
    EXPECT_FALSE(f.m->messageShown());
    EXPECT_EQ(f.m->messageText(), "");
    EXPECT_EQ(f.scene().tasks().liveCount(), 0u);
    EXPECT_EQ(f.audio.played.size(), 1u);
}

TEST(Message, WarningOnlyWhenTheSoundIsOn) {
    const std::pair<std::optional<int>, int> rows[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {std::nullopt, 0}};
    for (auto [audioState, warnings] : rows) {
        SCOPED_TRACE(audioState ? std::to_string(*audioState) : "unset");
        MessagesFixture f;
        f.prefs = MemoryPrefs{};
        if (audioState) f.prefs.setInt("audioState", *audioState);
        f.m->displayMessageForAll("Giocata non valida", 294, 50);
        EXPECT_EQ(f.sounds("warning"), warnings);
        EXPECT_EQ(f.audio.played.size(), size_t(warnings));
        // shown just as long in silence
        f.frames(kShownFrames - 1);
        EXPECT_TRUE(f.m->messageShown());
        f.frames(1);
        EXPECT_FALSE(f.m->messageShown());
    }
}

TEST(Message, SoundSettingIsReadAtEveryMessage) {
    MessagesFixture f;
    f.m->displayMessageForAll("uno", 294, 50);
    f.prefs.setInt("audioState", 0);
    f.m->displayMessageForAll("due", 294, 50);
    f.prefs.setInt("audioState", 1);
    f.m->displayMessageForAll("tre", 294, 50);
    EXPECT_EQ(f.sounds("warning"), 2);
}

TEST(Message, ComputerTurnShowsNothingUnlessForAll) {
    MessagesFixture f;
    const Vec2 before = f.boxSize();
    f.m->displayMessage(0, "Combinazione non valida, non hai lo scarto", true, 644, 50);
    EXPECT_FALSE(f.m->messageShown());
    EXPECT_EQ(f.m->messageText(), "");
    EXPECT_EQ(f.boxSize(), before);
    EXPECT_TRUE(f.audio.played.empty());
    EXPECT_EQ(f.scene().tasks().liveCount(), 0u);

    // an announcement reaches the person whoever is playing
    f.m->displayMessageForAll("Sto mischiando le carte...", 386, 50);
    EXPECT_TRUE(f.m->messageShown());
    EXPECT_EQ(f.m->messageText(), "Sto mischiando le carte...");
    EXPECT_EQ(f.sounds("warning"), 1);
}

// Messages share the one box without waiting for each other: the first one's end hides whatever
// the box shows by then.
TEST(Message, OverlappingMessagesShareTheBox) {
    MessagesFixture f;
    f.m->displayMessage(0, "Giocata non valida", false, 294, 50);
    f.frames(kOneSecond);
    f.m->displayMessage(0, "Attendi il tuo turno", false, 305, 50);
    EXPECT_EQ(f.m->messageText(), "Attendi il tuo turno");
    EXPECT_EQ(f.boxSize(), (Vec2{305, 50}));
    EXPECT_EQ(f.sounds("warning"), 2);

    // 2.5 s after the first was shown, both go
    f.frames(kShownFrames - kOneSecond - 1);
    EXPECT_TRUE(f.m->messageShown());
    EXPECT_EQ(f.m->messageText(), "Attendi il tuo turno");
    f.frames(1);
    EXPECT_FALSE(f.m->messageShown());
    EXPECT_EQ(f.m->messageText(), "");

    // a third one at 3 s is cut short by the second's end at 3.5 s
    f.frames(30);
    f.m->displayMessage(0, "Devi prima pescare", false, 305, 50);
    EXPECT_TRUE(f.m->messageShown());
    f.frames(kOneSecond - 30 - 1);
    EXPECT_TRUE(f.m->messageShown());
    f.frames(1);
    EXPECT_FALSE(f.m->messageShown());
    EXPECT_EQ(f.m->messageText(), "");
    EXPECT_EQ(f.sounds("warning"), 3);
}

TEST(Panel, TextsAndSoundOfEachEnding) {
    struct Row {
        int plWinner, tipoSt;
        const char* file;  // the mode's statistics as they stand when the panel opens; null: none yet
        const char* sound;
        std::array<std::string, 5> texts;
    };
    const Row rows[] = {
        {0,
         4,
         "5\n2\n2\n0\n0\n",
         "win",
         {"Partita a 4 Giocatori - hai Vinto!", "Partite Vinte: 2", "Partite Perse: 2", "Partite Interrotte: 1",
          "Totale Partite Giocate: 5"}},
        {2,
         2,
         "4\n1\n2\n0\n0\n",
         "lose",
         {"Partita a 2 Giocatori - hai Perso!", "Partite Vinte: 1", "Partite Perse: 2", "Partite Interrotte: 1",
          "Totale Partite Giocate: 4"}},
        {3,
         4,
         "9\n0\n6\n",
         "lose",
         {"Partita a 4 Giocatori - hai Perso!", "Partite Vinte: 0", "Partite Perse: 6", "Partite Interrotte: 3",
          "Totale Partite Giocate: 9"}},
        // the stock ran out: no result, no sound, the game just played among the interrupted
        {-1,
         2,
         "6\n1\n2\n",
         nullptr,
         {"Partita a 2 Giocatori ", "Partite Vinte: 1", "Partite Perse: 2", "Partite Interrotte: 3",
          "Totale Partite Giocate: 6"}},
        {-1,
         4,
         nullptr,
         nullptr,
         {"Partita a 4 Giocatori ", "Partite Vinte: 0", "Partite Perse: 0", "Partite Interrotte: 0",
          "Totale Partite Giocate: 0"}},
        // edited by hand so that won and lost exceed started
        {0,
         2,
         "3\n2\n4\n",
         "win",
         {"Partita a 2 Giocatori - hai Vinto!", "Partite Vinte: 2", "Partite Perse: 4", "Partite Interrotte: -3",
          "Totale Partite Giocate: 3"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.texts[0]);
        MessagesFixture f;
        // the other mode's file holds other counts, so reading the wrong one shows
        const std::string mine = r.tipoSt == 2 ? "stati2" : "stati4", other = r.tipoSt == 2 ? "stati4" : "stati2";
        f.putStats(other, "50\n20\n10\n0\n0\n");
        if (r.file) f.putStats(mine, r.file);
        EXPECT_FALSE(f.m->panelShown());

        f.m->displayStatistics(r.plWinner, 0, 0, r.tipoSt);
        EXPECT_TRUE(f.m->panelShown());
        EXPECT_EQ(f.m->panelTexts(), r.texts);
        ASSERT_EQ(f.audio.played.size(), r.sound ? 1u : 0u);
        if (r.sound) {
            EXPECT_EQ(f.sounds(r.sound), 1);
        }
        EXPECT_EQ(f.dir.names(),
                  r.file ? (std::vector<std::string>{"stati2", "stati4"}) : std::vector<std::string>{other})
            << "the panel wrote a file";
    }
}

TEST(Panel, OpensSilentlyWithTheSoundOff) {
    MessagesFixture f;
    f.prefs.setInt("audioState", 0);
    f.m->displayStatistics(0, 0, 0, 2);
    f.m->displayStatistics(2, 0, 0, 2);
    EXPECT_TRUE(f.m->panelShown());
    EXPECT_TRUE(f.audio.played.empty());
}

// While the panel shows, presses go to its controls and never through it to the table.
TEST(Panel, NewGameControlClosesItAndNothingBelowIsPressed) {
    MessagesFixture f;
    GameObject* below = f.scene().create("carta");
    below->localPosition = {0, 0, 0};
    below->pressable = true;
    below->pressSize = Vec2{30, 30};
    Clicks* clicks = below->addComponent<Clicks>();
    auto click = [&](Vec2 at) {
        f.engine->pressAt(at);
        f.frames(1);
        f.engine->releaseAt(at);
        f.frames(1);
    };

    f.m->displayStatistics(-1, 0, 0, 2);
    click({0, 0});
    click({8, 5});  // far from the panel, on the dimmed table
    EXPECT_EQ(clicks->n, 0);
    EXPECT_TRUE(f.m->panelShown());

    // back to the menu is the game manager's business; with none, the panel just stays
    click(f.engine->pointOf(*f.scene().find("btnMenu")));
    EXPECT_TRUE(f.m->panelShown());

    click(f.engine->pointOf(*f.scene().find("btnNuovaPartita")));
    EXPECT_FALSE(f.m->panelShown());
    click({0, 0});
    EXPECT_EQ(clicks->n, 1);
}

TEST(Panel, ElementsCarryTheirNames) {
    MessagesFixture f;
    const std::pair<const char*, GameObject*> named[] = {
        {"txtMessageBox", f.m->txtMessageBox},
        {"txtMessage", f.m->txtMessage},
        {"panelStatistiche", f.m->panelStatistiche},
        {"txtNumeroGiocatori", f.m->txtNumeroGiocatori},
        {"txtPartiteVinte", f.m->txtPartiteVinte},
        {"txtPartitePerse", f.m->txtPartitePerse},
        {"txtPartiteInterrotte", f.m->txtPartiteInterrotte},
        {"txtPartiteTotali", f.m->txtPartiteTotali},
    };
    for (auto [name, o] : named) {
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(f.scene().find(name), o) << name;
    }
    for (const char* b : {"btnNuovaPartita", "btnMenu"}) {
        GameObject* o = f.scene().find(b);
        ASSERT_NE(o, nullptr) << b;
        EXPECT_TRUE(o->pressable && o->ui) << b;
    }
    // hidden until used
    EXPECT_FALSE(f.m->messageShown());
    EXPECT_FALSE(f.m->panelShown());
}
