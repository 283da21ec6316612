#include "ui/TurnPrompt.hpp"
#include "ui/MgrMessage.hpp"

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/I18n.hpp"
#include "platform/Scene.hpp"
#include "play/CardCodes.hpp"
#include "players/Giocatore.hpp"
#include "ui/SpeechPhrases.hpp"
#include "ui/Widgets.hpp"

namespace prompt {

std::string textFor(int current, bool personTurn, bool drawn, bool opened, const std::string& who) {
    if (current < 0) return {};
    // the person's own seat played for it (self-play in a window) is still "te"
    if (!personTurn) return speech::turnOf(current == 0 ? std::string() : who);
    if (!drawn) return opened ? tr("Tocca a te: pesca dal tallone o prendi dal pozzo") : tr("Tocca a te: pesca dal tallone");
    return opened ? tr("Cala, attacca o scarta una carta") : tr("Cala almeno 40 punti per aprire, o scarta una carta");
}

}  // namespace prompt

namespace {

// the line stands over the table above a lifted card of the row, left of the pile; the two controls
// under it, right of the assistant's label
constexpr Vec2 kLineAt{0.3f, -1.92f};
constexpr Vec2 kCalaAt{0.75f, -2.55f};
constexpr Vec2 kScartaAt{2.55f, -2.55f};
constexpr Vec2 kButtonSize{104, 40};

void light(GameObject* b, bool on) {
    if (!b) return;
    b->pressable = on;
    const ui::UiButton* u = b->getComponent<ui::UiButton>();
    if (!(u && u->pushed())) b->color = on ? Color{1, 1, 1, 1} : Color{0.55f, 0.55f, 0.55f, 0.55f};
}

std::vector<int> selectedCodes(const Giocatore& p) {
    std::vector<int> out;
    for (const Card* c : p.myDeck->myDeck)
        if (c->isSelect()) out.push_back(play::codeOf(c->valore, c->seme, c->dorso));
    return out;
}

}  // namespace

std::string TurnPrompt::text() const { return line && line->activeInHierarchy() && line->text ? line->text->text : ""; }

void TurnPrompt::update(float, float) {
    if (!mgr || !mgr->players[0] || !line) return;
    const Giocatore* person = mgr->players[0];
    const int s = mgr->gameStarted ? mgr->idxCurrPl : -1;
    const bool mine = mgr->personPlays();
    const std::string who = s >= 0 && size_t(s) < names.size() ? names[size_t(s)] : "";
    std::string t = prompt::textFor(s, mine, person->pescaOK, person->aperturaOk, who);
    if (mgr->dealUnderway() && !mgr->dealHurried()) t = tr(kDealing);
    line->text->text = t;
    // a message (a refusal, the assistant's word) stands where the prompt is: the prompt waits under it
    const bool message = mgr->mgrMessage && mgr->mgrMessage->messageShown();
    line->setActive(!t.empty() && !message);

    // lit when the game would take the move as the selection stands
    // judged again only when the selection or the position has changed, not on every frame
    if (mine && person->pescaOK && mgr->hasPosition() && !mgr->movePending()) {
        const std::vector<int> sel = selectedCodes(*person);
        const play::Position& p = mgr->position();
        if (!judged_ || sel != judgedSelection_ || !(p == judgedPosition_)) {
            calaLit_ = sel.size() >= 3 && play::play(p, play::Move{play::MoveKind::Lay, -1, sel}).position.has_value();
            scartaLit_ = sel.size() == 1 && play::play(p, play::Move{play::MoveKind::Throw, -1, sel}).position.has_value();
            judged_ = true;
            judgedSelection_ = sel;
            judgedPosition_ = p;
        }
    } else {
        calaLit_ = scartaLit_ = false;
        judged_ = false;
    }
    light(cala, calaLit_);
    light(scarta, scartaLit_);
    // the controls are the person's: hidden during the deal and the other seats' turns
    const bool shown = mine && !mgr->dealUnderway();
    for (GameObject* b : {cala, scarta})
        if (b && b->activeSelf() != shown) b->setActive(shown);
}

TurnPrompt* buildTurnPrompt(Scene& scene, MgrGame* mgr) {
    GameObject* holder = scene.create("TurnPrompt");
    TurnPrompt* t = holder->addComponent<TurnPrompt>();
    t->mgr = mgr;
    GameObject* line = ui::label(scene, "lblPrompt", nullptr, ui::centred({0, 0}, {460, 32}), "", 18, ui::kCream, true,
                                 ui::kOrderControls);
    line->sprite = scene.engine().assets().load("Png/bottoni", 1);
    line->color = {0, 0, 0, 0.45f};
    line->text->minPixels = ui::kMinTextPixels + 1;
    line->addComponent<ui::WorldAnchor>(kLineAt);
    line->setActive(false);
    t->line = line;
    t->cala = ui::textButton(scene, "BtnCala", nullptr, ui::centred({0, 0}, kButtonSize), tr("Cala"), 20,
                             ui::kOrderControls, [mgr] { mgr->clickTable(); });
    t->cala->addComponent<ui::WorldAnchor>(kCalaAt);
    t->scarta = ui::textButton(scene, "BtnScarta", nullptr, ui::centred({0, 0}, kButtonSize), tr("Scarta"), 20,
                               ui::kOrderControls, [mgr] { mgr->clickDiscardCard(); });
    t->scarta->addComponent<ui::WorldAnchor>(kScartaAt);
    return t;
}
