// The translations: the catalogs cover every message, the game speaks the language chosen, and every
// text fits its box in both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "art/TextMeasure.hpp"
#include "game/MgrGame.hpp"
#include "menu/MenuFixture.hpp"
#include "platform/I18n.hpp"
#include "ui/MgrMessage.hpp"
#include "ui/Speech.hpp"
#include "ui/SpeechPhrases.hpp"

namespace {

using i18n::Lang;

// ---- the catalogs ----

struct Entry {
    std::string id, text;
    bool fuzzy = false, sameOnPurpose = false;
};

// a .po or .pot file's entries (single-line and continued strings; the header left out)
std::vector<Entry> readPo(const std::string& path) {
    std::ifstream in(path);
    std::vector<Entry> out;
    Entry e;
    std::string line, *into = nullptr;
    bool obsolete = false;
    auto unquote = [](const std::string& s) {
        std::string out;
        for (size_t i = s.find('"') + 1; i + 1 < s.size(); ++i) {
            if (s[i] == '\\' && i + 2 < s.size()) {
                const char c = s[++i];
                out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else out += s[i];
        }
        return out;
    };
    auto flush = [&] {
        if (!e.id.empty() && !obsolete) out.push_back(e);
        e = Entry{};
        into = nullptr;
        obsolete = false;
    };
    while (std::getline(in, line)) {
        if (line.empty()) flush();
        else if (line.rfind("#~", 0) == 0) obsolete = true;
        else if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) e.fuzzy = true;
        else if (line == "# the same in English") e.sameOnPurpose = true;
        else if (line.rfind("msgid ", 0) == 0) e.id = unquote(line), into = &e.id;
        else if (line.rfind("msgstr ", 0) == 0) e.text = unquote(line), into = &e.text;
        else if (line[0] == '"' && into) *into += unquote(line);
    }
    flush();
    return out;
}

std::set<std::string> places(const std::string& s) {
    std::set<std::string> out;
    const std::regex place("\\{[0-9]\\}");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), place); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

const std::string kPo = std::string(SCALA40_SOURCE_DIR) + "/po/";

// Every message of the .pot has its English: not missing, not empty, not fuzzy, not the Italian
// copied unless marked as the same on purpose, with the same {N} places. A failure names the text.
TEST(Catalogs, EveryMessageHasItsEnglish) {
    const std::vector<Entry> pot = readPo(kPo + "scala40.pot");
    ASSERT_GT(pot.size(), 100u);
    std::map<std::string, Entry> en;
    for (const Entry& e : readPo(kPo + "en.po")) en[e.id] = e;
    std::vector<std::string> lacking;
    for (const Entry& m : pot) {
        auto it = en.find(m.id);
        if (it == en.end() || it->second.text.empty() || it->second.fuzzy) {
            lacking.push_back(m.id);
            continue;
        }
        const Entry& t = it->second;
        EXPECT_TRUE(t.text != t.id || t.sameOnPurpose) << "\"" << m.id << "\" is copied, not translated";
        EXPECT_EQ(places(t.id), places(t.text)) << "\"" << m.id << "\" -> \"" << t.text << "\"";
    }
    std::string list;
    for (const std::string& s : lacking) list += "\n  \"" + s + "\"";
    EXPECT_TRUE(lacking.empty()) << lacking.size() << " messages without English (po/en.po):" << list;
}

// ---- the translation call ----

TEST(Translate, FormatFillsNumberedPlacesInAnyOrder) {
    struct Row {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    };
    const Row rows[] = {
        {"{0} di {1}", {"sette", "cuori"}, "sette di cuori"},
        {"{1}'s {0}", {"turn", "North"}, "North's turn"},
        {"{0} e {0}", {"a"}, "a e a"},
        {"no places", {"x"}, "no places"},
        {"{2} missing", {"a"}, "{2} missing"},  // a place without an argument stays as written
        {"{", {}, "{"},
        {"{0", {"a"}, "{0"},
    };
    for (const Row& r : rows) {
        std::vector<std::string_view> v(r.args.begin(), r.args.end());
        std::string got;
        switch (v.size()) {
        case 0: got = i18n::format(r.pattern, {}); break;
        case 1: got = i18n::format(r.pattern, {v[0]}); break;
        default: got = i18n::format(r.pattern, {v[0], v[1]}); break;
        }
        EXPECT_EQ(got, r.expected) << r.pattern;
    }
}

TEST(Translate, ItalianIsTheMessageAndEnglishComesFromTheCatalog) {
    ASSERT_TRUE(i18n::bindCatalogs()) << "no compiled catalog in the build tree";
    {
        i18n::ScopedLanguage it(Lang::Italian);
        EXPECT_STREQ(tr("Devi prima pescare"), "Devi prima pescare");
        EXPECT_EQ(trf("Partite Vinte: {0}", 7), "Partite Vinte: 7");
    }
    i18n::ScopedLanguage en(Lang::English);
    EXPECT_STREQ(tr("Devi prima pescare"), "Draw a card first");
    EXPECT_EQ(trf("Partite Vinte: {0}", 7), "Games Won: 7");
    EXPECT_STREQ(tr("a text no catalog holds"), "a text no catalog holds");
    // spoken play's words, whole
    CardRecord seven;
    seven.valore = 7;
    seven.seme = 2;
    EXPECT_EQ(speech::focusedCard(seven, true), "seven of hearts, selected");
    EXPECT_EQ(speech::turnOf("Giulia"), "Giulia's turn");
}

TEST(Translate, SystemLanguageFromTheEnvironment) {
    struct Row {
        const char *language, *all, *messages, *lang;
        Lang expected;
    };
    const Row rows[] = {
        {"", "", "", "it_IT.UTF-8", Lang::Italian},
        {"", "", "", "en_GB.UTF-8", Lang::English},
        {"", "", "", "de_DE.UTF-8", Lang::Italian},  // neither: Italian
        {"", "", "", "", Lang::Italian},
        {"", "en_US.UTF-8", "", "it_IT.UTF-8", Lang::English},  // LC_ALL first
        {"", "", "en_US.UTF-8", "it_IT.UTF-8", Lang::English},  // then LC_MESSAGES
        {"fr:en_GB:it", "", "", "de_DE.UTF-8", Lang::English},  // the first of LANGUAGE the game speaks
        {"en", "", "", "C", Lang::Italian},                      // LANGUAGE is not read under C
    };
    const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* v : vars) saved[v] = std::getenv(v) ? std::optional<std::string>(std::getenv(v)) : std::nullopt;
    for (const Row& r : rows) {
        const char* values[] = {r.language, r.all, r.messages, r.lang};
        for (int i = 0; i < 4; ++i) {
            if (*values[i]) ::setenv(vars[i], values[i], 1);
            else ::unsetenv(vars[i]);
        }
        EXPECT_EQ(i18n::systemLanguage(), r.expected) << r.language << "|" << r.all << "|" << r.messages << "|" << r.lang;
    }
    for (auto& [k, v] : saved) {
        if (v) ::setenv(k.c_str(), v->c_str(), 1);
        else ::unsetenv(k.c_str());
    }
}

// "Lingua" in the settings panel: the choice is written, the menu comes back in it with the panel
// open, and spoken play speaks it.
TEST(Lingua, TheSettingsChoiceRebuildsTheMenuInTheLanguage) {
    i18n::ScopedLanguage keep(Lang::Italian);
    MenuFixture f;
    f.openMenu();
    EXPECT_EQ(f.find("BtnPlay").text->text, "Gioca");
    f.click("BtnImpostazioni");
    f.click("BtnLingua_en");
    f.driver->step();
    EXPECT_EQ(f.prefs.getString("language"), "en");
    EXPECT_EQ(i18n::language(), Lang::English);
    EXPECT_TRUE(f.shown("PanelImpostazioni"));
    EXPECT_EQ(f.find("lbl_lingua").text->text, "Language");
    EXPECT_EQ(f.find("BtnPlay").text->text, "Play");
    EXPECT_EQ(SpdSayOutput::argv("Your turn"), (std::vector<std::string>{"spd-say", "-l", "en", "-P", "text", "--", "Your turn"}));
    f.click("BtnLingua_it");
    f.driver->step();
    EXPECT_EQ(f.prefs.getString("language"), "it");
    EXPECT_EQ(f.find("BtnPlay").text->text, "Gioca");
    EXPECT_EQ(SpdSayOutput::argv("Tocca a te")[2], "it");
}

// ---- fitting: every text in its box, in both languages ----

// the width a text takes drawn in its element, against the element's
struct Overflow {
    std::string name, text;
    int need;
    float room;
};

// the texts measured, so that a walk that finds none does not pass for one that fits
size_t collect(Scene& scene, std::vector<Overflow>& out) {
    size_t seen = 0;
    scene.forEachLive([&](GameObject& o) {
        if (!o.ui || !o.text || o.text->text.empty()) return;
        ++seen;
        const int need = art::measureText(o.text->text, int(std::lround(o.text->fontSize)), o.text->bold).width;
        // the text's 2-unit shadow margins may lie over the element's edge
        if (float(need) > o.ui->size.x + 2 * art::kUiTextMargin) out.push_back({o.name, o.text->text, need, o.ui->size.x});
    });
    return seen;
}

std::string describe(const std::vector<Overflow>& v) {
    std::string s;
    for (const Overflow& o : v)
        s += "\n  " + o.name + " \"" + o.text + "\" needs " + std::to_string(o.need) + ", has " + std::to_string(int(o.room));
    return s;
}

class Fitting : public ::testing::TestWithParam<Lang> {};

TEST_P(Fitting, MenuPanelsGameAndEndPanelTextsFitTheirBoxes) {
    i18n::ScopedLanguage lang(GetParam());
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        MenuFixture f(w, h);
        f.prefs.setInt("numPlayer", 4);
        f.openMenu();
        std::vector<Overflow> menu;  // every panel of the menu is built at its start, hidden
        EXPECT_GE(collect(f.scene(), menu), 30u);
        EXPECT_TRUE(menu.empty()) << w << "x" << h << " menu:" << describe(menu);

        f.click("BtnPlay");
        f.finishDeal();
        MgrGame& m = f.mgr();
        std::vector<Overflow> game;
        // the texts that come and go, each at its longest
        m.mgrMessage->displayStatistics(1, 0, 0, 4);
        collect(f.scene(), game);
        m.mgrMessage->displayStatistics(0, 0, 0, 4);
        const auto set = [&](const char* name, const std::string& text) {
            f.find(name).text->text = text;
        };
        set("lblAssistente", trf("{0} punti \u2014 ne mancano {1} per aprire", 38, 2));
        set("lblNumeroPartita", trf("Partita n. {0}", 999999));
        collect(f.scene(), game);
        EXPECT_TRUE(game.empty()) << w << "x" << h << " game:" << describe(game);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Fitting, ::testing::Values(Lang::Italian, Lang::English),
                         [](const auto& info) { return std::string(i18n::code(info.param)); });

// The message box: the Italian width each message has, and in English its text's own, which
// holds the text and stays inside the reference canvas.
TEST(MessageBox, ItalianWidthsKeptEnglishCutToTheText) {
    struct Row {
        const char* italian;
        float width;
    };
    const Row rows[] = {{"Devi prima pescare", 300},
                        {"Non hai ancora aperto", 348},
                        {"Giocata non valida", 294},
                        {"Combinazione non valida, non hai lo scarto", 644},
                        {"Appoggio non valido", 320},
                        {"Nessuna carta selezionata", 400},
                        {"Non puoi scartare la carta appena presa dal pozzo", 700},
                        {"Scarto non ammesso", 328},
                        {"Sto mischiando le carte...", 386},
                        {"Attendi il tuo turno", 305},
                        {"Nessuna combinazione da calare", 480}};
    for (const Row& r : rows) {
        {
            i18n::ScopedLanguage it(Lang::Italian);
            EXPECT_EQ(MgrMessage::boxWidth(tr(r.italian), r.width), r.width) << r.italian;
        }
        i18n::ScopedLanguage en(Lang::English);
        const std::string text = tr(r.italian);
        ASSERT_NE(text, r.italian);
        const float w = MgrMessage::boxWidth(text, r.width);
        EXPECT_GT(w, float(art::measureText(text, 24, true).width)) << text;
        EXPECT_LE(w, 760.0f) << text;  // left of the stock and the pile on the 1280 canvas
    }
}

}  // namespace
