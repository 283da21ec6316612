// Spoken play: the Italian names of the cards and the moves, the newest utterance cutting the last,
// and a desktop without the speech service.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <fstream>

#include "card/CardRecord.hpp"
#include "platform/Browser.hpp"
#include "platform_services/TempDir.hpp"
#include "ui/Speech.hpp"
#include "play/Story.hpp"
#include "ui/SpeechPhrases.hpp"

namespace {

// The tables below fix the numbering: seme 0 to 3 are fiori, picche, cuori, quadri, valore runs
// from 1 (asso) to 13 (re), and dorso 1 is what the names call "secondo mazzo".
CardRecord card(int valore, int seme, int dorso = 0) {
    CardRecord c;
    c.valore = valore;
    c.seme = seme;
    c.dorso = dorso;
    return c;
}
// standsFor goes into valoreOrd, the value the joker takes in its meld, so joker(0, 4) fills the
// place of a four. inSet marks a joker laid in a set rather than in a run.
CardRecord joker(int dorso = 0, int standsFor = -1, bool inSet = false) {
    CardRecord c = card(CardRecord::VAL_JOLLY, 5, dorso);
    c.valoreOrd = standsFor;
    c.isJollyTris = inSet;
    return c;
}

// The pointers lead into the caller's vector, which has to outlive them and must not grow
// meanwhile. That is why the tests keep each meld in a named local.
std::vector<const CardRecord*> ptrs(const std::vector<CardRecord>& cs) {
    std::vector<const CardRecord*> out;
    for (const CardRecord& c : cs) out.push_back(&c);
    return out;
}

// Stands in for the process launcher: it keeps each argument vector and reports success without
// starting a process, so a test can count and read the launches.
struct Launches : ProcessLauncher {
    std::vector<std::vector<std::string>> argvs;
    bool launch(const std::vector<std::string>& argv) override {
        argvs.push_back(argv);
        return true;
    }
};

// PATH for the length of a test
struct PathAs {
    std::string old;
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned. The null test is needed because a std::string cannot be built from a null pointer.
    explicit PathAs(const std::string& p) : old(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", p.c_str(), 1);
    }
    // Runs at the end of the enclosing block, also when a failed ASSERT leaves the test early, so
    // later tests do not inherit the changed PATH.
    ~PathAs() { setenv("PATH", old.c_str(), 1); }
};

}  // namespace

TEST(SpeechPhrases, EveryRankAndSuitJokersAndTheSecondPack) {
    struct Row {
        CardRecord c;
        const char* name;
        const char* withArticle;
    };
    // The article follows the spoken word: "l'" before asso and otto, "la" for donna, "il" for the
    // rest. The second pack is named after a comma, and the first pack is not named at all.
    const Row rows[] = {
        {card(1, 0), "asso di fiori", "l'asso di fiori"},
        {card(2, 1), "due di picche", "il due di picche"},
        {card(3, 2), "tre di cuori", "il tre di cuori"},
        {card(4, 3), "quattro di quadri", "il quattro di quadri"},
        {card(5, 0), "cinque di fiori", "il cinque di fiori"},
        {card(6, 1), "sei di picche", "il sei di picche"},
        {card(7, 2, 1), "sette di cuori, secondo mazzo", "il sette di cuori, secondo mazzo"},
        {card(8, 3), "otto di quadri", "l'otto di quadri"},
        {card(9, 0), "nove di fiori", "il nove di fiori"},
        {card(10, 1), "dieci di picche", "il dieci di picche"},
        {card(11, 2), "fante di cuori", "il fante di cuori"},
        {card(12, 1), "donna di picche", "la donna di picche"},
        {card(13, 3, 1), "re di quadri, secondo mazzo", "il re di quadri, secondo mazzo"},
        {joker(), "jolly", "il jolly"},
        {joker(1), "jolly, secondo mazzo", "il jolly, secondo mazzo"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(speech::cardName(r.c), r.name);
        EXPECT_EQ(speech::cardWithArticle(r.c), r.withArticle);
    }
    EXPECT_EQ(speech::focusedCard(card(7, 2, 1), true), "sette di cuori, secondo mazzo, selezionata");
    EXPECT_EQ(speech::focusedCard(card(7, 2), false), "sette di cuori");
}

TEST(SpeechPhrases, MeldsTheTurnAndTheSituation) {
    // as the table lists them, top card first (high to low), and as a hand may hold them
    const std::vector<CardRecord> kings{card(13, 0), card(13, 2), card(13, 3, 1)};
    // The joker stands for the missing four, so the run is named from three to six and counts 6 +
    // 5 + 4 + 3 = 18 points.
    const std::vector<CardRecord> run{card(6, 0), card(5, 0), joker(0, 4), card(3, 0)};
    const std::vector<CardRecord> upwards{card(10, 2), card(11, 2), card(12, 2), card(13, 2), card(1, 2)};
    const std::vector<CardRecord> low{card(1, 3), card(2, 3), card(3, 3)};
    // The joker counts as a nine here, which gives 3 x 9 = 27 points and lets the set keep the
    // name of its natural cards.
    const std::vector<CardRecord> jokerSet{card(9, 1), joker(0, 9, true), card(9, 2)};
    const std::vector<CardRecord> queens{card(12, 1), card(12, 2), card(12, 3), card(12, 0)};
    EXPECT_EQ(play::meldName(ptrs(kings)), "tris di re");
    EXPECT_EQ(play::meldName(ptrs(run)), "scala di fiori dal tre al sei");
    EXPECT_EQ(play::meldName(ptrs(upwards)), "scala di cuori dal dieci all'asso");
    EXPECT_EQ(play::meldName(ptrs(low)), "scala di quadri dall'asso al tre");
    EXPECT_EQ(play::meldName(ptrs(jokerSet)), "tris di nove");
    EXPECT_EQ(play::meldName(ptrs(queens)), "poker di donna");

    EXPECT_EQ(play::meldPoints(ptrs(kings)), 30);
    EXPECT_EQ(play::meldPoints(ptrs(run)), 18);
    EXPECT_EQ(play::meldPoints(ptrs(upwards)), 50);  // the ace after the king counts 10 in a run
    EXPECT_EQ(play::meldPoints(ptrs(low)), 6);       // 1 + 2 + 3
    EXPECT_EQ(play::meldPoints(ptrs(jokerSet)), 27);
    EXPECT_EQ(speech::turnOf(""), "Tocca a te");
    EXPECT_EQ(speech::turnOf("Giulia"), "Tocca a Giulia");
    EXPECT_EQ(speech::turnOf("Anna"), "Tocca ad Anna");

    speech::Situation s;
    // The situation holds pointers to these cards, so they are named locals that live until the
    // text has been built.
    const CardRecord a = card(1, 0), j = joker(1), queen = card(12, 1);
    s.hand = {&a, &j};
    s.pileTop = &queen;
    s.columns = {ptrs(kings)};
    s.opponents = {{"Marco", 11}};
    s.stock = 60;
    EXPECT_EQ(speech::situation(s),
              "In mano hai 2 carte: asso di fiori e jolly, secondo mazzo. In cima agli scarti la donna di picche. "
              "Colonna 1: tris di re. Marco ha 11 carte. Nel mazzo restano 60 carte.");
}

TEST(Speech, OffByDefaultAndANewerUtteranceCutsTheLast) {
    RecordingSpeech rec;
    Speech sp(rec);
    sp.say("Tocca a te");
    EXPECT_TRUE(rec.said.empty()) << "off by default";
    sp.setEnabled(true);
    sp.say("Ovest pesca dal mazzo");
    sp.say("Ovest scarta il re di quadri");
    sp.say("Tocca a te");
    // Three utterances were made while speech was on; the second and the third each cut the one
    // before. The sentence given while it was off was dropped and interrupts nothing.
    EXPECT_EQ(rec.interrupted, 2);
    EXPECT_EQ(rec.last(2), (std::vector<std::string>{"Ovest scarta il re di quadri", "Tocca a te"}));
}

TEST(Speech, TheServiceThroughSpdSayOrItsAbsence) {
    TempDir dir;
    Launches launches;
    {
        // no spd-say on PATH: nothing spawned, and the setting says so
        PathAs path(dir.path);
        // Built after PathAs, so whenever it looks for spd-say it meets the empty test folder as
        // the whole PATH.
        SpdSayOutput out(launches);
        Speech sp(out);
        sp.setEnabled(true);
        EXPECT_FALSE(sp.available());
        EXPECT_EQ(sp.status(), "sintesi vocale non disponibile");
        sp.say("Tocca a te");
        EXPECT_TRUE(launches.argvs.empty());
    }
    {
        // a stand-in spd-say: one argument vector per utterance, the text one argument, no shell
        const std::string fake = dir.path + "/spd-say";
        // The temporary stream closes at the end of this statement, so the file exists before its
        // mode is changed. Its content does not matter, since Launches starts nothing; it only has
        // to be found as an executable.
        std::ofstream(fake) << "#!/bin/sh\n";
        ::chmod(fake.c_str(), 0755);
        PathAs path(dir.path);
        SpdSayOutput out(launches);
        Speech sp(out);
        sp.setEnabled(true);
        EXPECT_EQ(sp.status(), "attiva");
        // A shell would end the command at the semicolon and expand $HOME. Finding the same
        // characters in the last argument shows that the sentence is passed on whole.
        sp.say("Est scarta la donna di picche; rm -rf $HOME");
        ASSERT_EQ(launches.argvs.size(), 1u);
        EXPECT_EQ(launches.argvs[0].front(), "spd-say");
        EXPECT_EQ(launches.argvs[0].back(), "Est scarta la donna di picche; rm -rf $HOME");
    }
}
