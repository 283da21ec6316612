/*
 * Builds the menu's page of rules and leaves it hidden until a caller activates the object it
 * returns. The rows come from a fixed table of examples, whose Italian texts go through tr while
 * the page is built and whose card tokens become sprites. A small key component on an object of
 * its own closes the page again. The guide button writes its choice to the preferences and rereads
 * it for its own caption.
 */
#include "ui/RulesPage.hpp"

#include <string>
#include <vector>

#include "art/Interface.hpp"
#include "card/CardToken.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/I18n.hpp"
#include "platform/Keys.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "ui/WalkSteps.hpp"
#include "ui/Widgets.hpp"

namespace {

// Cards are 40 wide but stand 30 apart, so neighbours overlap by 10 and the drawing order decides
// which one lies on top.
constexpr Vec2 kCard{40, 56};  // canvas units
constexpr float kCardStep = 30;

// One row of the page. The two texts are kept as the Italian keys, and tr is applied to them when
// the row is built.
struct Example {
    const char* title;
    const char* text;
    std::vector<const char*> cards;  // tokens; "X" a joker
    int raised = -1;                 // the card the example is about, drawn a little higher
};

// The table is made on the first call and kept for the life of the program, so the reference
// returned stays good. Where raised is given it is an index into cards: 1 in the joker's row is
// the X between 9d and Jd, 4 in the last row is the 9c added to a run that ended at 8c.
const std::vector<Example>& examples() {
    static const std::vector<Example> e = {
        {N_("Tris"), N_("tre o quattro carte dello stesso valore, di semi diversi"), {"7a", "7b", "7c"}},
        {N_("Scala"), N_("tre o pi\u00f9 carte in fila dello stesso seme; l'asso va prima del 2 o dopo il re"),
         {"5c", "6c", "7c", "8c"}},
        {N_("Jolly"), N_("sta per la carta che manca, uno per combinazione: qui il 10\u2666"), {"9d", "X", "Jd"}, 1},
        {N_("Apertura"), N_("la prima calata vale almeno 40 punti: K\u2663 K\u2660 K\u2665 e 5 6 7\u2660 fanno 48"),
         {"Ka", "Kb", "Kc", "5b", "6b", "7b"}},
        {N_("Attacco"), N_("dopo l'apertura si aggiungono carte alle combinazioni sul tavolo"),
         {"5c", "6c", "7c", "8c", "9c"}, 4},
    };
    return e;
}

// Keys count here while the page is on screen; with the page hidden, or not yet set, they pass
// without effect.
class RulesKeys : public Component {
public:
    GameObject* page = nullptr;
    void onKey(const KeyPress& k) override {
        if (page && page->activeInHierarchy() && (k.is(KeyPress::Escape) || k.is(KeyPress::Return)))
            page->setActive(false);
    }
};

}  // namespace

GameObject* buildRulesPage(Scene& scene, std::function<void()> houseRules) {
    using namespace ui;
    Assets& assets = scene.engine().assets();
    GameObject* p = element(scene, "PanelComeSiGioca", nullptr, centred({0, 0}, {760, 600}), kOrderPanel + 1);
    p->sprite = assets.load("Png/pannelli", art::PIECE_PANEL);
    veil(scene, "PanelComeSiGiocaVeil", p, kOrderPanelVeil);
    const int order = kOrderPanel + 2;
    label(scene, "PanelComeSiGiocaTitolo", p, centred({0, 254}, {600, 50}), tr("Come si gioca a Scala 40"), 34, kGold, true, order);
    const std::vector<Example>& ex = examples();
    for (size_t i = 0; i < ex.size(); ++i) {
        // Rows go down by 84: five examples stand at 178, 94, 10, -74 and -158. A sixth would fall
        // at -242, among the turn's line at -214 and the buttons at -258.
        const float y = 178 - 84 * float(i);
        const std::string n = std::to_string(i);
        label(scene, "regola" + n, p, centred({120, y + 14}, {440, 26}), tr(ex[i].title), 21, kGold, true, order, -1);
        label(scene, "regolaTesto" + n, p, centred({120, y - 12}, {440, 40}), tr(ex[i].text), 15, kCream, false, order, -1);
        for (size_t k = 0; k < ex[i].cards.size(); ++k) {
            const std::string t = ex[i].cards[k];
            Sprite face;
            // The sheet of faces is counted from 0, thirteen to a suit, while valore counts from
            // 1: valore 7 with seme 1 is sprite 7 + 13 - 1 = 19. A token that does not parse
            // leaves the face as a default Sprite.
            if (t == "X") face = assets.load("Png/ui/jolly_0", 0);
            else if (const auto id = parseCardToken(t)) face = assets.load("Png/ui/cards_big", id->valore + 13 * id->seme - 1);
            // A row without a raised card holds -1, which no index equals, so its cards all stay
            // level.
            const float lift = int(k) == ex[i].raised ? 8 : 0;
            // The first card's left edge is at -330. Six cards, the longest row, end at -140,
            // short of the texts that begin at -100. The order grows with k so that a later card
            // covers the edge of the one before it.
            GameObject* c = element(scene, "regolaCarta" + n + "_" + std::to_string(k), p,
                                    centred({-330 + kCardStep * float(k) + kCard.x / 2, y + lift}, kCard),
                                    order + int(k));
            c->sprite = face;
        }
    }
    label(scene, "regolaTurno", p, centred({0, -214}, {680, 26}),
          tr("Il turno: pesca (dal pozzo solo dopo l'apertura), cala o attacca, poi scarta. Vince chi resta senza carte."),
          15, kCream, false, order);
    textButton(scene, "BtnRegoleCasa", p, centred({-240, -258}, {236, 52}), tr("Regole della casa"), 19, order,
               [p, houseRules] {
                   // The page goes away before houseRules runs, so the two are not up together; an
                   // empty function just closes the page.
                   p->setActive(false);
                   if (houseRules) houseRules();
               });
    textButton(scene, "BtnChiudiComeSiGioca", p, centred({240, -258}, {190, 52}), tr("Chiudi"), 24, order,
               [p] { p->setActive(false); });
    // the guided first turn once more: it walks through the first turn of the next game
    PreferenceStore& prefs = scene.engine().prefs();
    // Looks the choice up at each call, so the same lambda gives the caption for the new button
    // and again after a press.
    auto caption = [&prefs] {
        return tr(walk::choiceOf(prefs) == walk::Choice::AskedAgain ? N_("Guida alla prossima partita")
                                                                     : N_("Guida del primo turno"));
    };
    GameObject* guide = textButton(scene, "BtnGuidaPrimoTurno", p, centred({0, -258}, {236, 52}), caption(), 17,
                                   order, {});
    // The action is set after the button is made because it needs the button's own pointer to
    // rewrite its text. The choice must be stored first, since caption reads it back.
    guide->getComponent<UiButton>()->action = [&prefs, guide, caption] {
        walk::setChoice(prefs, walk::Choice::AskedAgain);
        guide->text->text = caption();
    };
    p->setActive(false);
    scene.create("ComeSiGiocaTasti")->addComponent<RulesKeys>()->page = p;
    return p;
}
