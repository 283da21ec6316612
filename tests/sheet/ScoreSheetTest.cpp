// The match's score sheet in the game: hidden outside a match, opened by its control and by T, the
// table's rows and the seats out, the chart's data, the reading, and closing by Escape.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "game/GameFixture.hpp"
#include "platform/Keys.hpp"
#include "ui/ScoreSheet.hpp"
#include "ui/Speech.hpp"

namespace {

struct SheetFixture : GameFixture {
    play::MatchSheet match;
    ScoreSheet* sheet = nullptr;
    RecordingSpeech* said = nullptr;

    void start(int players) {
        setSpeechLog(*engine, dir / "said.txt");
        said = speechRecording(*engine);
        match.players = players;
        open(players);
        finishDeal();
        sheet = scoreSheetOf(&scene());
        ASSERT_NE(sheet, nullptr);
    }
    void inAMatch() {
        sheet->source = [this] { return &match; };
        frames(1);
    }
    void key(const char* name) {
        engine->input().keyDown(*keyFromName(name));
        frames(2);
    }
    GameObject& find(const std::string& name) {
        GameObject* o = scene().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool shown(const std::string& name) {
        GameObject* o = scene().find(name);
        return o && o->activeInHierarchy();
    }
    void click(const std::string& name) { driver->tap(find(name)); }
    std::string text(const std::string& name) { return find(name).text->text; }
};

}  // namespace

TEST(ScoreSheet, OutsideAMatchThereIsNoSheetAndTSaysWhy) {
    SheetFixture f;
    f.start(2);
    EXPECT_FALSE(f.shown("BtnPunteggio"));
    f.key("T");
    EXPECT_FALSE(f.sheet->shown());
    EXPECT_EQ(f.message(), "Il punteggio c'\u00e8 solo nella partita a punti");
}

TEST(ScoreSheet, RowsTotalsSeatsOutChartAndReading) {
    SheetFixture f;
    f.start(4);
    f.match.limit = 101;
    play::addHand(f.match, {0, 60, 25, 40}, 0, false);
    play::addHand(f.match, {30, 50, 0, 14}, 2, true);  // west goes out: 60 + 100
    play::addHand(f.match, {0, 0, 11, 9}, 0, false);
    f.inAMatch();
    EXPECT_TRUE(f.shown("BtnPunteggio"));
    f.click("BtnPunteggio");
    ASSERT_TRUE(f.sheet->shown());

    const std::vector<std::vector<std::string>> rows = f.sheet->rows();
    // the seats by the names their plates show
    const std::array<std::string, 4>& names = f.mgr().seatNames;
    ASSERT_FALSE(names[1].empty());
    const std::vector<std::vector<std::string>> expected = {
        {"Mano", "Tu", names[1], names[2], names[3]},
        {"1", "chiude", "60", "25", "40"},
        {"2 \u00d72", "60", "100", "chiude", "28"},
        {"3", "chiude", "\u2013", "11", "9"},
        {"Totale", "60", "160", "36", "77"},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(f.text("PunteggioCella2_1"), "100");
    EXPECT_EQ(f.text("PunteggioFuori1"), "fuori");
    EXPECT_FALSE(f.scene().find("PunteggioFuori0"));
    // the seat out: its head faded, its total and the hands after it went out grey
    EXPECT_LT(f.find("PunteggioNome1").text->color.a, 0.6f);
    EXPECT_EQ(f.find("PunteggioNome0").text->color.a, 1.0f);
    const Color grey = f.find("PunteggioTotale1").text->color;
    EXPECT_LT(grey.b, 0.7f);
    EXPECT_EQ(f.find("PunteggioCella3_1").text->color.b, grey.b);
    EXPECT_NE(f.find("PunteggioTotale0").text->color.b, grey.b);
    // the chart: every seat's running totals, west's stopping where it went out
    EXPECT_EQ(f.find("PunteggioGrafico").sprite->path, "Png/grafico/101/0:0,60,60;1:60,160x;2:25,25,36;3:40,68,77");
    // read aloud as it opens
    ASSERT_FALSE(f.said->said.empty());
    EXPECT_EQ(f.said->said.back(),
              "Punteggio dopo 3 mani, si esce oltre 101. Tu 60 punti. " + names[1] + " 160 punti, fuori. " + names[2] +
                  " 36 punti. " + names[3] + " 77 punti.");
    // a hand ending under the open sheet shows at once
    play::addHand(f.match, {12, 0, 0, 0}, 3, false);
    f.frames(1);
    EXPECT_EQ(f.sheet->rows().size(), 6u);
    EXPECT_EQ(f.text("PunteggioTotale0"), "72");
    // Escape closes it and goes nowhere else
    f.key("Escape");
    EXPECT_FALSE(f.sheet->shown());
    EXPECT_EQ(f.engine->scene()->name(), "Game");
    f.key("T");
    EXPECT_TRUE(f.sheet->shown());
    f.key("T");
    EXPECT_FALSE(f.sheet->shown());
}

TEST(ScoreSheet, ThreePlayersAndALongMatchShowTheLastHands) {
    SheetFixture f;
    f.start(2);
    f.match.players = 3;
    f.match.limit = 201;
    for (int h = 0; h < 13; ++h) play::addHand(f.match, {0, 5, 0, 7}, 0, false);
    f.inAMatch();
    f.key("T");
    const std::vector<std::vector<std::string>> rows = f.sheet->rows();
    ASSERT_EQ(rows.size(), size_t(ScoreSheet::kRowsShown) + 2);
    EXPECT_EQ(rows.front(), (std::vector<std::string>{"Mano", "Tu", f.mgr().seatNames[1], f.mgr().seatNames[3]}));
    EXPECT_EQ(rows[1][0], "4");  // hands 1 to 3 are left to the chart
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"Totale", "0", "65", "91"}));
    EXPECT_FALSE(f.scene().find("PunteggioNome2"));
    // the match over (no sheet any more): the panel and the control go
    f.sheet->source = [] { return nullptr; };
    f.frames(1);
    EXPECT_FALSE(f.sheet->shown());
    EXPECT_FALSE(f.shown("BtnPunteggio"));
}
