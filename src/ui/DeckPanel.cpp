/*
 * Lets the person choose the deck the card faces come from and previews it. buildDeckPanel makes
 * the choice buttons, the sample cards and a note; a button calls select, which stores the deck id
 * in the preferences, and show reads it back and repaints everything. While a deck is still being
 * read, update repeats show as long as the panel is open. choices and decks are filled together,
 * so one index means the same deck in both.
 */
#include "ui/DeckPanel.hpp"

#include <algorithm>

#include "art/CardDecks.hpp"
#include "art/Interface.hpp"
#include "card/CardPictures.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/I18n.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "ui/SettingsControls.hpp"
#include "ui/Widgets.hpp"

namespace {

// The cards that show a deck best: its three court figures, an ace, a number card and a joker.
struct Sample {
    int value, suit;
};
constexpr Sample kSamples[] = {{13, 2}, {12, 1}, {11, 3}, {1, 0}, {7, 2}, {14, 5}};
constexpr int kColumns = 3;
// Five rows of three: the last lies at 186 - 4 * 50 = -14, above the samples centred at -118.
constexpr size_t kMaxChoices = 15;

}  // namespace

void BtnMazzo::start() { show(); }

void BtnMazzo::update(float, float) {
    if (waiting_ && gameObject()->activeInHierarchy()) show();
}

void BtnMazzo::select(size_t i) {
    if (i >= decks.size()) return;
    engine().prefs().setString(cardlook::kDeckKey, decks[i]);
    show();
}

void BtnMazzo::show() {
    Engine& e = engine();
    std::string wanted = cardlook::wantedDeck(e.prefs());
    if (wanted.empty()) wanted = cardlook::kDrawnDeck;
    // The buttons are lit by the stored wish, the samples drawn from the deck in use. The two
    // differ when the wanted deck cannot be read.
    const std::string drawn = cardlook::chosenDeck(e);
    for (size_t i = 0; i < choices.size(); ++i) {
        const bool lit = decks[i] == wanted;
        choices[i]->sprite = lit ? on : off;
        if (choices[i]->text) choices[i]->text->color = lit ? ui::kDarkGreen : ui::kCream;
    }
    // whether a deck has jokers is known once it is read: not waited for while the menu starts
    art::CardDecks* d = cardlook::decksOf(e);
    waiting_ = d && d->reading(drawn);
    // While the deck is being read, its joker is not asked for; the other samples are, and update
    // repaints the row later.
    for (size_t i = 0; i < samples.size() && i < std::size(kSamples); ++i)
        samples[i]->sprite = cardlook::facePictureOf(e, waiting_ && kSamples[i].value == 14 ? "" : drawn,
                                                     kSamples[i].value, kSamples[i].suit, true, true);
    if (note) note->setActive(wanted != cardlook::kDrawnDeck && drawn.empty());
}

void buildDeckPanel(Scene& scene, GameObject* p, int order) {
    using namespace ui;
    Engine& e = scene.engine();
    Assets& assets = e.assets();
    GameObject* holder = element(scene, "SceltaMazzo", p, centred({0, 0}, {1, 1}), order);
    BtnMazzo* m = holder->addComponent<BtnMazzo>();
    m->off = assets.load("Png/pannelli", art::PIECE_CHOICE);
    m->on = assets.load("Png/pannelli", art::PIECE_CHOSEN);
    std::vector<std::pair<std::string, std::string>> entries{{cardlook::kDrawnDeck, tr("Mazzo del gioco")}};
    // each deck by the name its own index gives in the language of the game
    const bool italian = i18n::language() == i18n::Lang::Italian;
    if (art::CardDecks* decks = cardlook::decksOf(e))
        for (const art::DeckInfo& d : decks->list()) entries.emplace_back(d.id, italian ? d.name : d.englishName);
    // The drawn deck is the first entry, so the cut can never remove it.
    entries.resize(std::min(entries.size(), kMaxChoices));
    for (size_t i = 0; i < entries.size(); ++i) {
        // Choice 4 is column 1 of row 1: x = -240 + 240 = 0, y = 186 - 50 = 136.
        const float x = -240.0f + 240.0f * float(i % kColumns), y = 186.0f - 50.0f * float(i / kColumns);
        GameObject* c = element(scene, "BtnMazzo_" + entries[i].first, p, centred({x, y}, {226, 44}), order);
        c->text = UiText{entries[i].second, 17, kCream, 0, true};
        c->sprite = m->off;
        c->pressable = true;
        c->addComponent<UiButton>([m, i] { m->select(i); });
        m->choices.push_back(c);
        m->decks.push_back(entries[i].first);
    }
    // The hint stands where the second row would be, which is free because the sole choice is in
    // the first.
    if (entries.size() == 1 && art::SvgDeck::available())
        label(scene, "lblMazzoNota", p, centred({0, 136}, {660, 28}),
              tr("Altri mazzi: installa il pacchetto kdegames-card-data-kf5."), 17, {0.85f, 0.85f, 0.78f, 1}, false, order);
    const float cardW = 1.30f * art::CardDecks::kUiPerWorld, cardH = 1.80f * art::CardDecks::kUiPerWorld;
    for (size_t i = 0; i < std::size(kSamples); ++i) {
        // 2.5 is the middle of indexes 0 to 5 and centres the row; another number of samples needs
        // another middle.
        GameObject* s = element(scene, "sampleMazzo" + std::to_string(i), p,
                                centred({(float(i) - 2.5f) * (cardW + 14), -118}, {cardW, cardH}), order);
        m->samples.push_back(s);
    }
    m->note = label(scene, "lblMazzoIlleggibile", p, centred({0, -186}, {660, 26}),
                    tr("Questo mazzo non si legge: le carte sono quelle del gioco."), 17, {1, 0.8f, 0.6f, 1}, false, order);
    m->note->setActive(false);
    textButton(scene, "BtnChiudiMazzo", p, centred({0, -238}, {220, 56}), tr("Chiudi"), 24, order,
               [p] { BtnPersonalizza::HidePanel(p); });
}
