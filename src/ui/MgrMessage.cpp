#include "ui/MgrMessage.hpp"
#include "platform/I18n.hpp"

#include <functional>
#include <utility>

#include "deck/DeckPl.hpp"
#include "play/DealNumber.hpp"
#include "art/TextMeasure.hpp"
#include "game/Durations.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/I18n.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "players/Giocatore.hpp"
#include "stats/MgrDbFile.hpp"
#include "ui/HandsShown.hpp"
#include "ui/SeatLabel.hpp"

namespace {
constexpr float kMessageFont = 24;
// between the text and the box's ends, as the Italian boxes leave about
constexpr float kMessagePadding = 28;
}  // namespace

// ---- messages ----

void MgrMessage::displayMessage(int tipoMsg, const std::string& msg, bool isAutomatic, float width, float height) {
    // a computer seat's refused move is silent
    if (isAutomatic) return;
    startMessage(tipoMsg, msg, width, height);
}

void MgrMessage::displayMessageForAll(const std::string& msg, float width, float height) {
    startMessage(0, msg, width, height);
}

float MgrMessage::boxWidth(const std::string& msg, float italianWidth) {
    // The Italian widths are each message's own; another language's box is cut to its text.
    if (i18n::language() == i18n::Lang::Italian) return italianWidth;
    return float(art::measureText(msg, int(kMessageFont), true).width) + 2 * kMessagePadding;
}

void MgrMessage::startMessage(int tipoMsg, const std::string& msg, float width, float height) {
    width = boxWidth(msg, width);
    for (GameObject* o : {txtMessageBox, txtMessage})
        if (o && o->ui) o->ui->size = {width, height};
    gameObject()->scene().startTask(gameObject(), displayMessageCore(tipoMsg, msg));
}

Task MgrMessage::displayMessageCore(int /*tipoMsg*/, std::string msg) {
    if (txtMessageBox) txtMessageBox->setActive(true);
    if (txtMessage && txtMessage->text) txtMessage->text->text = msg;
    playSoundWorning();
    // A message is read in the person's own time: at a faster game speed it stays as long on screen.
    co_await pause(durations::MESSAGE_SHOWN * engine().timeScale());
    // Hides whatever the box shows by now, a later message too: messages share the box.
    if (txtMessageBox) txtMessageBox->setActive(false);
    if (txtMessage && txtMessage->text) txtMessage->text->text.clear();
}

// ---- sounds ----

void MgrMessage::playSoundWorning() { playSound(soundWorn); }
void MgrMessage::playSoundApplause() { playSound(soundApplause); }
void MgrMessage::playSoundLost() { playSound(soundLost); }

void MgrMessage::playSound(const std::string& clip) {
    // read every time, so the sound toggle counts from the next sound on
    if (engine().prefs().getInt("audioState") != 1) return;
    GameObject* player = me ? me : gameObject();
    player->playSound(clip, 1.0f);
}

// ---- the end-of-game panel ----

namespace {
constexpr Color kGrey{0.62f, 0.62f, 0.60f, 1};
constexpr Color kRowCream{1.0f, 0.96f, 0.86f, 1};
constexpr Color kRowGold{0.98f, 0.84f, 0.45f, 1};
}  // namespace

void MgrMessage::displayStatistics(int plWinner, int /*numMani*/, int /*partCons*/, int tipoSt) {
    const play::MatchSheet* sheet = mgrGame ? mgrGame->matchSheet() : nullptr;
    for (GameObject* o : {txtPartiteVinte, txtPartitePerse, txtPartiteInterrotte, txtPartiteTotali, txtPuntiMano})
        if (o) o->setActive(!sheet);
    if (matchHeader) matchHeader->setActive(sheet != nullptr);
    for (auto& row : matchRows)
        for (GameObject* o : row)
            if (o) o->setActive(false);
    if (btnRigioca) btnRigioca->setActive(!(sheet && mgrGame->matchEnded()));
    if (btnNuovaPartita && btnNuovaPartita->text) {
        btnNuovaPartita->text->text = !sheet                  ? tr("Nuova partita")
                                      : mgrGame->matchEnded() ? tr("Nuova partita a punti")
                                                              : tr("Prossima mano");
        btnNuovaPartita->text->fontSize = sheet && mgrGame->matchEnded() ? 17 : 24;
    }
    if (sheet) {
        const std::vector<std::string> lines = matchPanelLines();
        const int winner = play::matchWinner(*sheet);
        if (mgrGame->matchEnded()) {
            if (winner == 0) playSoundApplause();
            else playSoundLost();
        } else if (plWinner == 0) {
            playSoundApplause();
        }
        if (panelStatistiche) panelStatistiche->setActive(true);
        if (txtNumeroGiocatori && txtNumeroGiocatori->text) txtNumeroGiocatori->text->text = lines.empty() ? "" : lines[0];
        const int last = int(sheet->hands.size()) - 1;
        int row = 0;
        for (int s = 0; s < 4 && row < 4; ++s) {
            if (!play::seatPlays(*sheet, s)) continue;
            const bool out = play::isOut(*sheet, s);
            const bool outBefore = out && sheet->outAtHand[size_t(s)] < last;
            const int points = last >= 0 ? sheet->hands[size_t(last)][size_t(s)] : 0;
            const std::string texts[3] = {
                s == winner ? trf("{0}  - vince", seatLabel(mgrGame, s)) : seatLabel(mgrGame, s),
                outBefore ? "-" : s == (last >= 0 ? sheet->closer[size_t(last)] : -1) ? tr("chiude") : "+" + std::to_string(points),
                out ? trf("{0} fuori", sheet->totals[size_t(s)]) : std::to_string(sheet->totals[size_t(s)])};
            for (int k = 0; k < 3; ++k) {
                GameObject* o = matchRows[size_t(row)][size_t(k)];
                if (!o || !o->text) continue;
                o->text->text = texts[k];
                o->text->color = out ? kGrey : s == winner ? kRowGold : kRowCream;
                o->setActive(true);
            }
            ++row;
        }
        if (txtNumeroPartita && txtNumeroPartita->text)
            txtNumeroPartita->text->text =
                mgrGame->dealNumber > 0 ? trf("Partita n. {0}  -  partita a {1} punti", mgrGame->dealNumber, sheet->limit)
                                        : trf("partita a {0} punti", sheet->limit);
        return;
    }
    if (plWinner == 0) playSoundApplause();
    else if (plWinner != -1) playSoundLost();
    // an engine without a files service keeps no statistics: the panel shows zeros
    DataFiles* files = engine().services().files;
    const int started = files ? MgrDbFile::getStatistiche(*files, tipoSt, 1) : 0;
    const int won = files ? MgrDbFile::getStatistiche(*files, tipoSt, 2) : 0;
    const int lost = files ? MgrDbFile::getStatistiche(*files, tipoSt, 3) : 0;
    // in long long: a hand-edited file may hold counts whose difference leaves an int
    const long long interrupted = (long long)started - lost - won;

    if (panelStatistiche) panelStatistiche->setActive(true);
    auto set = [](GameObject* o, std::string s) {
        if (o && o->text) o->text->text = std::move(s);
    };
    // the title is one sentence with its result: a translation may order it as it needs
    set(txtNumeroGiocatori, plWinner == 0   ? trf("Partita a {0} Giocatori - hai Vinto!", tipoSt)
                            : plWinner != -1 ? trf("Partita a {0} Giocatori - hai Perso!", tipoSt)
                                             : trf("Partita a {0} Giocatori ", tipoSt));
    set(txtPartiteVinte, trf("Partite Vinte: {0}", won));
    set(txtPartitePerse, trf("Partite Perse: {0}", lost));
    set(txtPartiteInterrotte, trf("Partite Interrotte: {0}", interrupted));
    set(txtPartiteTotali, trf("Totale Partite Giocate: {0}", started));
    set(txtNumeroPartita, mgrGame && mgrGame->dealNumber > 0 ? trf("Partita n. {0}", mgrGame->dealNumber) : "");
    set(txtPuntiMano, handPointsLine(plWinner));
}

std::string MgrMessage::handPointsLine(int winner) const {
    if (!mgrGame) return "";
    std::string list;
    for (int s = 0; s < 4; ++s) {
        if (s == winner || !mgrGame->seatInPlay(s) || !mgrGame->players[size_t(s)] || !mgrGame->players[size_t(s)]->myDeck)
            continue;
        const int points = handsShown::handPoints(mgrGame->players[size_t(s)]->myDeck->myDeck);
        if (!list.empty()) list += "  \u00b7  ";
        list += seatLabel(mgrGame, s) + " " + std::to_string(points);
    }
    return list.empty() ? "" : trf("Punti in mano: {0}", list);
}

std::vector<std::string> MgrMessage::matchPanelLines() const {
    std::vector<std::string> out;
    const play::MatchSheet* sheet = mgrGame ? mgrGame->matchSheet() : nullptr;
    if (!sheet) return out;
    const int hands = int(sheet->hands.size());
    const int closer = hands ? sheet->closer[size_t(hands - 1)] : -1;
    const bool doubled = hands && sheet->doubled[size_t(hands - 1)];
    if (mgrGame->matchEnded()) {
        const int winner = play::matchWinner(*sheet);
        out.push_back(winner == 0   ? tr("Partita a punti: hai vinto!")
                      : winner > 0  ? trf("Partita a punti: vince {0}", seatLabel(mgrGame, winner))
                                    : tr("Sei fuori: partita persa"));
    } else if (closer == 0) {
        out.push_back(doubled ? trf("Mano {0}: hai chiuso in mano", hands) : trf("Mano {0}: hai chiuso", hands));
    } else if (closer > 0) {
        out.push_back(doubled ? trf("Mano {0}: chiude {1} in mano", hands, seatLabel(mgrGame, closer))
                              : trf("Mano {0}: chiude {1}", hands, seatLabel(mgrGame, closer)));
    } else {
        out.push_back(trf("Mano {0}: mazzo finito", hands));
    }
    for (int s = 0; s < 4; ++s) {
        if (!play::seatPlays(*sheet, s)) continue;
        std::string hand = "-";
        if (hands && !(play::isOut(*sheet, s) && sheet->outAtHand[size_t(s)] < hands - 1))
            hand = s == closer ? tr("chiude") : std::to_string(sheet->hands[size_t(hands - 1)][size_t(s)]);
        out.push_back(play::isOut(*sheet, s) ? trf("{0}: {1}, totale {2}, fuori", seatLabel(mgrGame, s), hand, sheet->totals[size_t(s)])
                                             : trf("{0}: {1}, totale {2}", seatLabel(mgrGame, s), hand, sheet->totals[size_t(s)]));
    }
    return out;
}

void MgrMessage::closeStatistics() {
    if (panelStatistiche) panelStatistiche->setActive(false);
    if (mgrGame) mgrGame->newMano();
}

void MgrMessage::replayDeal() {
    if (!mgrGame) return;
    mgrGame->nextDealNumber = mgrGame->dealNumber;
    // in a match the hand is played again: its row leaves the sheet
    if (mgrGame->inMatch() && !mgrGame->matchEnded()) mgrGame->unscoreLastHand();
    closeStatistics();
}

void MgrMessage::goHome() {
    if (mgrGame) mgrGame->clickHome();
}

// ---- what the screen shows ----

bool MgrMessage::messageShown() const { return txtMessageBox && txtMessageBox->activeInHierarchy(); }

std::string MgrMessage::messageText() const {
    return txtMessage && txtMessage->text ? txtMessage->text->text : std::string();
}

bool MgrMessage::panelShown() const { return panelStatistiche && panelStatistiche->activeInHierarchy(); }

std::string MgrMessage::pointsText() const {
    return txtPuntiMano && txtPuntiMano->activeInHierarchy() && txtPuntiMano->text ? txtPuntiMano->text->text : "";
}

std::array<std::string, 5> MgrMessage::panelTexts() const {
    std::array<std::string, 5> out;
    if (mgrGame && mgrGame->matchSheet()) {
        // a match's panel: its title, then a line a seat
        const std::vector<std::string> lines = matchPanelLines();
        for (size_t i = 0; i < out.size() && i < lines.size(); ++i) out[i] = lines[i];
        return out;
    }
    GameObject* const fields[5] = {txtNumeroGiocatori, txtPartiteVinte, txtPartitePerse, txtPartiteInterrotte,
                                   txtPartiteTotali};
    for (size_t i = 0; i < 5; ++i)
        if (fields[i] && fields[i]->text) out[i] = fields[i]->text->text;
    return out;
}

// ---- the scene's elements ----

namespace {

// Above the rest of the interface (the stock's count, the settings controls); a message still up
// when a game ends goes under the panel rather than over its controls.
constexpr int kOrderMessage = 850;
constexpr int kOrderPanel = 900;

// Canvas units on the 1280 x 720 reference canvas.
// The box lies in the band between the lowest melds and the person's row (a selected card lifted
// out of it included), left of the stock and the pile, in the middle of the free stretch
// between the west hand and the pile.
constexpr Vec2 kMessageAt{-80, -124};
constexpr Vec2 kPanelSize{600, 420};
constexpr Vec2 kButtonSize{176, 64};  // three side by side on the panel

// The sheet of panel pieces: 0 button, 1 panel.
constexpr int kPieceButton = 0;
constexpr int kPiecePanel = 1;

constexpr Color kCream{1.0f, 0.96f, 0.86f, 1};
constexpr Color kGold{0.98f, 0.84f, 0.45f, 1};

// A panel control: the press darkens it a little, a click runs its action.
class PanelButton : public Component {
public:
    explicit PanelButton(std::function<void()> action) : action_(std::move(action)) {}
    void onPress() override { gameObject()->color = {0.8f, 0.8f, 0.8f, 1}; }
    void onRelease() override { gameObject()->color = {1, 1, 1, 1}; }
    void onClick() override {
        if (action_) action_();
    }

private:
    std::function<void()> action_;
};

GameObject* uiElement(Scene& scene, const std::string& name, GameObject* parent, UiRect rect, int order) {
    GameObject* o = scene.create(name, parent);
    o->ui = rect;
    o->sortingOrder = order;
    return o;
}

GameObject* label(Scene& scene, const std::string& name, GameObject* parent, float y, float width, float font,
                  Color color, bool bold, int order) {
    GameObject* o =
        uiElement(scene, name, parent, UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {width, font * 1.6f}}, order);
    o->text = UiText{"", font, color, 0, bold};
    return o;
}

}  // namespace

MgrMessage* buildMessages(Scene& scene, MgrGame* mgr) {
    Assets& assets = scene.engine().assets();
    GameObject* holder = scene.create("MgrMessage");
    MgrMessage* m = holder->addComponent<MgrMessage>();
    m->me = holder;
    m->mgrGame = mgr;

    // The message box: the button piece behind one line of text, sized by each message.
    GameObject* box = uiElement(scene, "txtMessageBox", nullptr,
                                UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, kMessageAt, {386, 50}}, kOrderMessage);
    box->sprite = assets.load("Png/bottoni", kPieceButton);
    GameObject* text = uiElement(scene, "txtMessage", box, *box->ui, kOrderMessage + 1);
    text->text = UiText{"", kMessageFont, kCream, 0, true};
    box->setActive(false);
    m->txtMessageBox = box;
    m->txtMessage = text;

    // The panel, over a veil that dims the table and keeps presses from reaching it. The panel
    // piece lets a little of the table through; a second one under it makes it solid.
    GameObject* panel = uiElement(scene, "panelStatistiche", nullptr,
                                  UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPanelSize}, kOrderPanel + 2);
    panel->sprite = assets.load("Png/bottoni", kPiecePanel);
    GameObject* veil = uiElement(scene, "veilStatistiche", panel,
                                 UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4000, 4000}}, kOrderPanel);
    // the panel piece again, stretched far past the window's edges and tinted black
    veil->sprite = panel->sprite;
    veil->color = {0, 0, 0, 0.45f};
    veil->pressable = true;
    GameObject* under = uiElement(scene, "fondoStatistiche", panel, *panel->ui, kOrderPanel + 1);
    under->sprite = panel->sprite;

    const int order = kOrderPanel + 3;
    m->txtNumeroGiocatori = label(scene, "txtNumeroGiocatori", panel, 150, kPanelSize.x - 40, 30, kGold, true, order);
    m->txtPartiteVinte = label(scene, "txtPartiteVinte", panel, 82, kPanelSize.x - 40, 24, kCream, false, order);
    m->txtPartitePerse = label(scene, "txtPartitePerse", panel, 42, kPanelSize.x - 40, 24, kCream, false, order);
    m->txtPartiteInterrotte =
        label(scene, "txtPartiteInterrotte", panel, 2, kPanelSize.x - 40, 24, kCream, false, order);
    m->txtPartiteTotali = label(scene, "txtPartiteTotali", panel, -46, kPanelSize.x - 40, 26, kCream, true, order);
    m->txtPuntiMano = label(scene, "txtPuntiMano", panel, 116, kPanelSize.x - 40, 19, kGold, false, order);

    auto button = [&](const std::string& name, const std::string& caption, float x, std::function<void()> action) -> GameObject* {
        GameObject* b =
            uiElement(scene, name, panel, UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {x, -140}, kButtonSize}, order);
        b->sprite = assets.load("Png/bottoni", kPieceButton);
        b->text = UiText{caption, 24, kCream, 0, true};
        b->pressable = true;
        b->addComponent<PanelButton>(std::move(action));
        return b;
    };
    // a match's table: a header, then a row a seat (name, the hand's points, the total)
    constexpr float kColumns[3] = {-150, 50, 190};
    constexpr float kWidths[3] = {240, 150, 170};
    m->matchHeader = uiElement(scene, "matchHeader", panel, UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 112}, {560, 28}}, order);
    for (int k = 1; k < 3; ++k) {
        GameObject* h = uiElement(scene, k == 1 ? "matchHeaderMano" : "matchHeaderTotale", m->matchHeader,
                                  UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {kColumns[k], 112}, {kWidths[k], 28}}, order);
        h->text = UiText{k == 1 ? tr("questa mano") : tr("totale"), 17, kGold, 0, false};
    }
    m->matchHeader->setActive(false);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k) {
            GameObject* o = uiElement(scene, "matchRiga" + std::to_string(r) + "_" + std::to_string(k), panel,
                                      UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {kColumns[k], 76 - 34.0f * float(r)}, {kWidths[k], 36}}, order);
            o->text = UiText{"", 24, kCream, k == 0 ? -1 : 0, k == 0};
            o->setActive(false);
            m->matchRows[size_t(r)][size_t(k)] = o;
        }
    m->txtNumeroPartita = label(scene, "txtNumeroPartita", panel, -84, kPanelSize.x - 40, 18, kGold, false, order);
    m->btnNuovaPartita = button("btnNuovaPartita", tr("Nuova partita"), -190, [m] { m->closeStatistics(); });
    m->btnRigioca = button("btnRigioca", tr("Rigioca"), 0, [m] { m->replayDeal(); });
    button("btnMenu", tr("Menu"), 190, [m] { m->goHome(); });

    panel->setActive(false);
    m->panelStatistiche = panel;
    return m;
}
