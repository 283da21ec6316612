#include "ui/GameControls.hpp"
#include "platform/I18n.hpp"

#include "ui/Hint.hpp"
#include "ui/GameStory.hpp"
#include "ui/ScoreSheet.hpp"
#include "ui/SeatLabel.hpp"

#include "game/MgrGame.hpp"
#include "ui/AbandonGuard.hpp"
#include "ui/SpeechPlay.hpp"

#include "art/Interface.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "ui/SceneFlow.hpp"
#include "ui/SettingsControls.hpp"
#include "ui/Widgets.hpp"

namespace {

// "Annulla" stands greyed and takes no press while there is nothing of the turn to take back.
class UndoButtonState : public Component {
public:
    MgrGame* mgr = nullptr;
    void update(float, float) override {
        GameObject* o = gameObject();
        const bool on = mgr && mgr->canUndo();
        o->pressable = on;
        const ui::UiButton* b = o->getComponent<ui::UiButton>();
        if (!(b && b->pushed())) o->color = on ? Color{1, 1, 1, 1} : Color{0.55f, 0.55f, 0.55f, 0.55f};
    }
};

}  // namespace

void buildGameControls(Scene& scene, MgrGame* mgr) {
    using namespace gamecontrols;
    Assets& assets = scene.engine().assets();
    const UiRect rect = ui::centred({0, 0}, {kSize, kSize});

    auto control = [&](const char* name, float y, Sprite picture) {
        GameObject* o = ui::roundButton(scene, name, nullptr, rect, std::move(picture), ui::kOrderControls, {});
        o->addComponent<ui::WorldAnchor>(Vec2{kColumnX, y});
        return o;
    };

    scene.create("ControlPositions")->addComponent<ui::ControlPositions>();
    GameObject* home = control("BtnHome", kHomeY, assets.load("Png/icone", art::ICON_HOME));
    BtnHome* h = home->addComponent<BtnHome>();
    AbandonGuard* guard = buildAbandonGuard(scene, mgr);
    home->getComponent<ui::UiButton>()->action = [h, guard] { guard->ask([h] { h->goHome(); }); };

    // the order starts by suit, picture 0, as the scene opens
    GameObject* order = control("BtnOrdina", kOrderY, assets.load("Png/ordinamento", 0));
    BtnOrdina* o = order->addComponent<BtnOrdina>();
    o->me = order;
    o->mgrGame = mgr;
    order->getComponent<ui::UiButton>()->action = [o] { o->OrdinaCarte(); };

    GameObject* sound = control("BtnSound", kSoundY, assets.load("Png/suono", 1));
    BtnSound* s = sound->addComponent<BtnSound>();
    s->me = sound;
    sound->getComponent<ui::UiButton>()->action = [s] { s->toggle(); };

    // the hint (a light bulb), under the sound: nothing of it lies over the table, where a crowded
    // table's columns reach
    GameObject* hintButton = control("BtnSuggerimento", kHintY, assets.load("Png/icone", art::ICON_HINT));
    BtnSuggerimento* h2 = hintButton->addComponent<BtnSuggerimento>();
    h2->mgrGame = mgr;
    hintButton->getComponent<ui::UiButton>()->action = [h2] { h2->suggerisci(); };
    moveForLayout1280(hintButton);

    // taking back the turn's last lay, lay-off or joker exchange: by the hand, at its left end
    GameObject* undo = ui::roundButton(scene, "BtnAnnulla", nullptr, kUndoRect, assets.load("Png/icone", art::ICON_UNDO),
                                       ui::kOrderControls, [mgr] {
                                           if (mgr) mgr->undo();
                                       });
    undo->addComponent<UndoButtonState>()->mgr = mgr;

    // the moves of the game so far (the L key too), beside "Annulla"
    ui::roundButton(scene, "BtnMosse", nullptr, kMovesRect, assets.load("Png/icone", art::ICON_MOVES), ui::kOrderControls,
                    [&scene] {
                        if (GameObject* o = scene.find("GameStory"))
                            if (GameStory* st = o->getComponent<GameStory>()) st->showLog(!st->logShown());
                    });
    // the match's score sheet, above "Annulla": shown only in a match
    ScoreSheet* sheet = buildScoreSheet(
        scene, [mgr]() -> const play::MatchSheet* { return mgr ? mgr->matchSheet() : nullptr; },
        [mgr](int seat) { return seatLabel(mgr, seat); });
    sheet->control = ui::roundButton(scene, "BtnPunteggio", nullptr, kScoreRect, assets.load("Png/icone", art::ICON_SCORE),
                                     ui::kOrderControls, [sheet] { sheet->toggle(); });
    sheet->control->setActive(false);

    buildSpeechPlay(scene, mgr);
}
