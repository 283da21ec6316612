/*
 * Builds the menu's row of game kinds and the house rules' panel, and answers their presses. The
 * widgets keep no state: a press writes the preferences, then show() reads them back and redraws.
 * The two components sit on one holder and meet only through the stored kind, which selects the
 * set of rules the panel reads and writes. Choosing a kind does not redraw the panel, so open()
 * does it.
 */
#include "ui/MatchChoice.hpp"
#include "platform/I18n.hpp"

#include <string>

#include "art/Interface.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "ui/Settings.hpp"
#include "ui/Widgets.hpp"

namespace {

struct RuleText {
    const char* name;
    const char* what;
};
// Row i describes the rule that ruleOf() returns for i, so the two orders must change together.
// The texts stay untranslated here and pass through tr() as the panel is built.
constexpr RuleText kRuleTexts[RulesPanel::kRules] = {
    {N_("Chiusura in mano"), N_("Chi non ha aperto cala tutta la mano in un turno: punti doppi")},
    {N_("Scarto da calare"), N_("La carta presa dal pozzo va usata nello stesso turno")},
    {N_("Vietato scartare una carta che attacca"), N_("Tranne l'ultima carta")},
    {N_("Jolly come primo scarto"), N_("Torna nel tallone e si scopre la carta seguente")},
};

// The reference points into the caller's r: writing through it changes that copy alone, until
// setHouseRules() stores it. Any index outside 0 to 2 lands on the last rule.
bool& ruleOf(play::HouseRules& r, int i) {
    switch (i) {
        case 0: return r.chiusuraInMano;
        case 1: return r.scartoDaCalare;
        case 2: return r.noScartoCheAttacca;
        default: return r.jollyScopertoRimesso;
    }
}

}  // namespace

void SelectKind::choose(bool match) {
    engine().prefs().setInt(settings::kMatchMode, match ? 1 : 0);
    show();
}

// Steps between two limits: a stored value other than the first goes back to the first. In a
// single game the stored limit stays as it was.
void SelectKind::nextLimit() {
    PreferenceStore& p = engine().prefs();
    if (!settings::matchMode(p)) return;
    p.setInt(settings::kMatchLimit, settings::matchLimit(p) == play::kLimits[0] ? play::kLimits[1] : play::kLimits[0]);
    show();
}

// Each pointer may be null, but a limit that is set must already have its text. In a single game
// the limit stays readable, dimmed to 0.4.
void SelectKind::show() {
    const PreferenceStore& p = engine().prefs();
    const bool match = settings::matchMode(p);
    if (markSingle) markSingle->setActive(!match);
    if (markMatch) markMatch->setActive(match);
    if (limit) {
        limit->text->text = trf("{0} punti", settings::matchLimit(p));
        limit->pressable = match;
        limit->color = match ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.4f};
        limit->text->color = match ? ui::kCream : Color{ui::kCream.r, ui::kCream.g, ui::kCream.b, 0.4f};
    }
}

void RulesPanel::open() {
    if (!panel) return;
    // Redrawn before it appears, as the kind may have changed while the panel was hidden.
    show();
    panel->setActive(true);
}

void RulesPanel::close() {
    if (panel) panel->setActive(false);
}

void RulesPanel::toggle(int rule) {
    PreferenceStore& p = engine().prefs();
    const bool match = settings::matchMode(p);
    // The whole set is read, one flag flipped and the whole set stored, so the other three rules
    // keep their values.
    play::HouseRules r = settings::houseRules(p, match);
    bool& on = ruleOf(r, rule);
    on = !on;
    settings::setHouseRules(p, match, r);
    show();
}

void RulesPanel::defaults() {
    PreferenceStore& p = engine().prefs();
    const bool match = settings::matchMode(p);
    settings::setHouseRules(p, match, match ? play::kFederationRules : play::HouseRules{});
    show();
}

void RulesPanel::show() {
    const PreferenceStore& p = engine().prefs();
    const bool match = settings::matchMode(p);
    if (subtitle) subtitle->text->text = match ? tr("Per la partita a punti") : tr("Per la partita singola");
    // A copy that is not const, only because ruleOf() takes a plain reference; nothing is stored
    // from here.
    play::HouseRules r = settings::houseRules(p, match);
    Assets& assets = engine().assets();
    for (int i = 0; i < kRules; ++i) {
        GameObject* c = chips[size_t(i)];
        if (!c) continue;
        const bool on = ruleOf(r, i);
        c->sprite = assets.load("Png/pannelli", on ? art::PIECE_CHOSEN : art::PIECE_CHOICE);
        c->text->text = on ? tr("attivo") : tr("spento");
        c->text->color = on ? ui::kDarkGreen : ui::kCream;
    }
}

// rowY moves only the row; the panel is always centred. No control made here opens the panel: the
// caller does it through the returned pointer.
RulesPanel* buildMatchChoice(Scene& scene, float rowY) {
    using namespace ui;
    Assets& assets = scene.engine().assets();
    GameObject* holder = scene.create("SelectKind");
    SelectKind* kind = holder->addComponent<SelectKind>();

    auto chip = [&](const std::string& name, const std::string& caption, float x, bool match) {
        GameObject* c = element(scene, name, nullptr, centred({x, rowY}, {200, 50}), kOrderControls);
        c->sprite = assets.load("Png/pannelli", art::PIECE_CHOICE);
        c->text = UiText{caption, 20, kCream, 0, true};
        c->pressable = true;
        c->addComponent<UiButton>([kind, match] { kind->choose(match); });
        // The mark covers its button with the same rect, one order higher, and repeats the
        // caption. substr(3) drops "Btn": "BtnPartitaPunti" gives "sceltaPartitaPunti".
        GameObject* mark = element(scene, "scelta" + name.substr(3), c, centred({x, rowY}, {200, 50}), kOrderControls + 1);
        mark->sprite = assets.load("Png/pannelli", art::PIECE_CHOSEN);
        mark->text = UiText{caption, 20, kDarkGreen, 0, true};
        return mark;
    };
    // Centres and widths go together: the chips span -245 to -45 and -35 to 165, the limit 180 to
    // 300.
    kind->markSingle = chip("BtnPartitaSingola", tr("Partita singola"), -145, false);
    kind->markMatch = chip("BtnPartitaPunti", tr("Partita a punti"), 65, true);
    GameObject* limit = element(scene, "BtnLimite", nullptr, centred({240, rowY}, {120, 50}), kOrderControls);
    limit->sprite = assets.load("Png/pannelli", art::PIECE_CHOICE);
    // Empty but needed: show() writes the caption through it and also sets whether the limit can
    // be pressed.
    limit->text = UiText{"", 20, kCream, 0, true};
    limit->addComponent<UiButton>([kind] { kind->nextLimit(); });
    kind->limit = limit;

    // the rules panel, over the menu as the settings are
    RulesPanel* rules = holder->addComponent<RulesPanel>();
    GameObject* p = element(scene, "PanelRegole", nullptr, centred({0, 0}, {760, 600}), kOrderPanel + 1);
    p->sprite = assets.load("Png/pannelli", art::PIECE_PANEL);
    veil(scene, "PanelRegoleVeil", p, kOrderPanelVeil);
    GameObject* under = element(scene, "PanelRegoleFondo", p, centred({0, 0}, {760, 600}), kOrderPanel);
    under->sprite = p->sprite;
    const int order = kOrderPanel + 2;
    label(scene, "PanelRegoleTitolo", p, centred({0, 254}, {600, 50}), tr("Regole"), 34, kGold, true, order);
    rules->subtitle = label(scene, "lblRegolePer", p, centred({0, 190}, {600, 30}), "", 21, kCream, false, order);
    for (int i = 0; i < RulesPanel::kRules; ++i) {
        // Rows fall at 128, 56, -16 and -88; the last chip ends at -112, above the buttons' top
        // edge at -151.
        const float y = 128.0f - 72.0f * float(i);
        const std::string n = std::to_string(i);
        label(scene, "lblRegola" + n, p, centred({-90, y + 12}, {500, 32}), tr(kRuleTexts[i].name), 22, kCream, true, order, -1);
        label(scene, "lblRegolaNota" + n, p, centred({-90, y - 16}, {500, 24}), tr(kRuleTexts[i].what), 16,
              {0.85f, 0.85f, 0.78f, 1}, false, order, -1);
        GameObject* c = element(scene, "BtnRegola" + n, p, centred({262, y}, {126, 48}), order);
        c->text = UiText{"", 18, kCream, 0, true};
        c->pressable = true;
        // i is captured by value, so each chip keeps its own rule after the loop moves on.
        c->addComponent<UiButton>([rules, i] { rules->toggle(i); });
        rules->chips[size_t(i)] = c;
    }
    textButton(scene, "BtnRegolePredefinite", p, centred({-130, -180}, {260, 58}), tr("Predefinite"), 22, order,
               [rules] { rules->defaults(); });
    textButton(scene, "BtnChiudiRegole", p, centred({170, -180}, {220, 58}), tr("Chiudi"), 24, order,
               [rules] { rules->close(); });
    label(scene, "lblRegoleNota", p, centred({0, -240}, {660, 30}), tr("Le regole valgono dalla prossima partita."), 17,
          {0.85f, 0.85f, 0.78f, 1}, false, order);
    p->setActive(false);
    rules->panel = p;
    return rules;
}
