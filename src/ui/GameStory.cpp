#include "ui/GameStory.hpp"

#include <algorithm>
#include <set>

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Canvas.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/I18n.hpp"
#include "platform/Keys.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "play/Random.hpp"
#include "play/Story.hpp"
#include "players/Giocatore.hpp"
#include "table/MyTable.hpp"
#include "ui/GameControls.hpp"
#include "ui/Widgets.hpp"
#include "art/Interface.hpp"

namespace story {

std::array<int, 4> seatNames(PreferenceStore& prefs, Random& random) {
    std::array<int, 4> out{-1, -1, -1, -1};
    // what is stored: three distinct indices
    const std::string kept = prefs.getString(kSeatNamesKey);
    std::vector<int> read;
    size_t i = 0;
    while (i < kept.size() && read.size() < 4) {
        size_t j = kept.find(',', i);
        if (j == std::string::npos) j = kept.size();
        const std::string part = kept.substr(i, j - i);
        if (part.empty() || part.size() > 2 || !std::all_of(part.begin(), part.end(), ::isdigit)) break;
        read.push_back(std::stoi(part));
        i = j + 1;
    }
    const std::set<int> distinct(read.begin(), read.end());
    const bool sound = read.size() == 3 && distinct.size() == 3 &&
                       std::all_of(read.begin(), read.end(), [](int v) { return v < int(kNames.size()); });
    if (!sound) {
        std::vector<int> pool(kNames.size());
        for (size_t k = 0; k < pool.size(); ++k) pool[k] = int(k);
        read.clear();
        for (int k = 0; k < 3; ++k) {
            const int at = random.range(0, int(pool.size()));
            read.push_back(pool[size_t(at)]);
            pool.erase(pool.begin() + at);
        }
        prefs.setString(kSeatNamesKey, std::to_string(read[0]) + "," + std::to_string(read[1]) + "," +
                                           std::to_string(read[2]));
    }
    for (int s = 1; s < 4; ++s) out[size_t(s)] = read[size_t(s - 1)];
    return out;
}

}  // namespace story

namespace {

constexpr double kBubbleShown = 3.5;  // seconds of game time a move stays by its seat
constexpr int kLogLines = 16;         // the log shows the last moves that fit its panel
constexpr Vec2 kPlateSize{150, 44};
constexpr Vec2 kOwnPlateSize{112, 44};
constexpr Vec2 kBubbleSize{360, 34};
constexpr float kDetailFont = 14, kBubbleFont = 17;
constexpr Color kOpenedInk{0.62f, 0.92f, 0.58f, 1};

std::string cardsLine(int n, bool opened) {
    if (n == 1) return opened ? tr("1 carta \u00b7 aperto") : tr("1 carta");
    return opened ? trf("{0} carte \u00b7 aperto", n) : trf("{0} carte", n);
}

// the game's sentences in the shown language, the written ones and the spoken
std::string shown(const char* pattern, const std::vector<std::string>& args) { return play::italian(tr(pattern), args); }

}  // namespace

std::string GameStory::bubble(int seat) const {
    if (seat < 0 || seat > 3 || !bubbles[size_t(seat)] || !bubbles[size_t(seat)]->activeInHierarchy()) return {};
    return bubbleText_[size_t(seat)];
}

bool GameStory::logShown() const { return logPanel && logPanel->activeInHierarchy(); }

void GameStory::showLog(bool on) {
    if (!logPanel) return;
    logPanel->setActive(on);
    if (on) fillLog();
}

std::vector<story::Entry> GameStory::takeSpoken() { return std::exchange(spoken_, {}); }

void GameStory::add(int seat, std::string written, std::string spoken) {
    if (written.empty()) return;
    // the seat's bubble; the person's own moves go to the log only
    if (seat > 0 && seat < 4) {
        bubbleText_[size_t(seat)] = written;
        bubbleUntil_[size_t(seat)] = now_ + kBubbleShown;
    }
    log_.push_back({seat, std::move(written), std::move(spoken)});
    spoken_.push_back(log_.back());
    if (logShown()) fillLog();
}

void GameStory::onMove(const play::Position& before, const play::Move& m) {
    const int seat = before.current;
    if (seat < 0 || seat > 3) return;
    add(seat, play::moveSentence(before, m, who(seat), play::Voice::Written, shown),
        play::moveSentence(before, m, who(seat), play::Voice::Spoken, shown));
}

void GameStory::onUndo() { add(0, tr("Annulli l'ultima giocata"), tr("Annulli l'ultima giocata")); }

void GameStory::onGameStart() {
    log_.clear();
    spoken_.clear();
    bubbleUntil_.fill(0);
    if (logShown()) fillLog();
}

void GameStory::onKey(const KeyPress& k) {
    if (k.is('l')) showLog(!logShown());
    else if (logShown() && (k.is(KeyPress::Escape) || k.is(KeyPress::Return))) showLog(false);
}

void GameStory::fillLog() {
    const size_t n = log_.size();
    const size_t first = n > size_t(kLogLines) ? n - size_t(kLogLines) : 0;
    for (size_t i = 0; i < logLines.size(); ++i) {
        GameObject* l = logLines[i];
        const size_t at = first + i;
        if (at < n) {
            const story::Entry& e = log_[at];
            // the person's own sentences say "tu" by the verb; a seat's start with its name
            l->text->text = e.seat == 0 ? trf("{0}. Tu: {1}", at + 1, e.written) : std::to_string(at + 1) + ". " + e.written;
            l->text->color = e.seat == 0 ? ui::kGold : ui::kCream;
        } else {
            l->text->text = at == 0 ? tr("Nessuna mossa finora") : "";
        }
    }
    if (logTitle) logTitle->text->text = trf("Mosse della partita ({0})", n);
}

bool GameStory::overMelds(Vec2 lo, Vec2 hi) const {
    // a card of the table: 1.34 by 1.84 units, upright
    constexpr float halfW = 0.67f, halfH = 0.92f;
    for (const auto& [k, col] : mgr->myTable->colAppo)
        for (const Card* c : col) {
            const Vec3 p = c->myObj->worldPosition();
            if (p.x - halfW < hi.x && lo.x < p.x + halfW && p.y - halfH < hi.y && lo.y < p.y + halfH) return true;
        }
    // the game's controls, the piles' names and the prompt, on the window
    const Camera& cam = engine().camera();
    const Vec2 a = cam.worldToScreen(lo), b = cam.worldToScreen(hi);
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    for (const char* name : {"BtnHome", "BtnOrdina", "BtnSound", "BtnSuggerimento", "lblPozzo", "lblTallone", "txtCount", "lblPrompt"}) {
        const GameObject* o = gameObject()->scene().find(name);
        if (!o || !o->ui || !o->activeInHierarchy()) continue;
        const Canvas::Rect r = engine().canvas().place(*o->ui);
        if (r.x < x1 && x0 < r.x + r.w && r.y < y1 && y0 < r.y + r.h) return true;
    }
    return false;
}

bool GameStory::northShowsFaces() const {
    const Giocatore* g = mgr->players[2];
    if (!g || !g->myDeck || g->myDeck->myDeck.empty()) return false;
    for (const Card* c : g->myDeck->myDeck)
        if (!c->showsFace()) return false;
    return true;
}

// a plate of half size half at `at` (world) stays in the window and clear of west's plate as it now
// stands and of the moves' control in the corner
bool GameStory::roomLeftOfNorth(Vec2 at, Vec2 half) {
    Engine& e = engine();
    const Camera& cam = e.camera();
    const Vec2 lo = cam.worldToScreen({at.x - half.x, at.y + half.y}), hi = cam.worldToScreen({at.x + half.x, at.y - half.y});
    const float x0 = std::min(lo.x, hi.x), x1 = std::max(lo.x, hi.x), y0 = std::min(lo.y, hi.y), y1 = std::max(lo.y, hi.y);
    if (x0 < 4) return false;
    auto apart = [&](float ax0, float ay0, float ax1, float ay1) { return x1 <= ax0 || ax1 <= x0 || y1 <= ay0 || ay1 <= y0; };
    const Vec2 west = cam.worldToScreen(plateShown_[1]);
    const float scale = e.canvas().scale();
    const Vec2 wh{kPlateSize.x / 2 * scale, kPlateSize.y / 2 * scale};
    if (plates[1] && plates[1]->activeInHierarchy() && !apart(west.x - wh.x, west.y - wh.y, west.x + wh.x, west.y + wh.y)) return false;
    if (const GameObject* moves = gameObject()->scene().find("BtnMosse"); moves && moves->ui && moves->activeInHierarchy()) {
        const Canvas::Rect r = e.canvas().place(*moves->ui);
        if (!apart(r.x, r.y, r.x + r.w, r.y + r.h)) return false;
    }
    return true;
}

void GameStory::place() {
    if (!mgr || !mgr->myTable) return;
    Engine& e = engine();
    const float toWorld = e.canvas().scale() / e.camera().pixelsPerUnit();
    const float gap = 0.12f;
    // a small window draws the texts at their floor, larger than the layout: the plates and the
    // bubbles grow with them, so that the texts stay inside
    const float grow = std::max(1.0f, ui::kMinTextPixels / (kDetailFont * e.canvas().scale()));
    const float growBubble = std::max(1.0f, (ui::kMinTextPixels + 1) / (kBubbleFont * e.canvas().scale()));
    // (west's and east's keep their size: their column is all the room they have)
    for (int s : {0, 2})
        for (size_t i = 0; i < plateParts[size_t(s)].size() && i < plateBase_[size_t(s)].size(); ++i)
            if (UiRect* r = plateParts[size_t(s)][i]->ui ? &*plateParts[size_t(s)][i]->ui : nullptr) {
                r->size = plateBase_[size_t(s)][i].size * grow;
                r->offset = plateBase_[size_t(s)][i].offset * grow;
            }
    for (GameObject* bo : bubbles)
        if (bo && bo->ui) bo->ui->size = kBubbleSize * growBubble;
    std::vector<std::pair<Vec2, Vec2>> placed;  // the bubbles shown and placed so far, world boxes
    for (int s = 0; s < 4; ++s) {
        // by the hand as it lies now: the person's plate right of the row, west's on the top of its
        // column, east's above its column, north's on the left end of its row
        Vec2 lo, hi;
        if (mgr->myTable->handBox(s, lo, hi)) {
            const float g = s == 0 || s == 2 ? grow : 1;
            const Vec2 half{(s == 0 ? kOwnPlateSize.x : kPlateSize.x) / 2 * toWorld * g, kPlateSize.y / 2 * toWorld * g};
            const Vec2 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
            switch (s) {
            case 0: {
                plateAt_[0] = {hi.x + gap + half.x, mid.y - half.y / 2};
                // a row as wide as the window leaves no room right of it: above its right end, over
                // the height a selected card rises to
                const float right = e.camera().screenToWorld({float(e.camera().pixelWidth), 0, 0}).x;
                if (plateAt_[0].x + half.x > right) plateAt_[0] = {hi.x - half.x, hi.y + Card::kSelectLift + 0.1f + half.y};
                break;
            }
            // over the left end of its row, on backs that tell nothing: left of the row lies the top
            // of west's column, where west's plate stands; once the hand shows its faces (the game
            // over), left of the row where west's plate and the moves' control leave it room
            case 2:
                plateAt_[2] = {lo.x + 0.1f + half.x, mid.y};
                if (northShowsFaces()) {
                    const Vec2 at{lo.x - gap - half.x, mid.y};
                    if (roomLeftOfNorth(at, half)) plateAt_[2] = at;
                }
                break;
            // above its column: below it the game's controls stand when the column is short
            case 3: plateAt_[3] = {mid.x, hi.y + gap + half.y}; break;
            // on the top of its column, over backs that tell nothing: below it the column reaches the
            // corner of the window where "Annulla" and the moves' control stand
            default: plateAt_[size_t(s)] = {mid.x, hi.y - 0.1f - half.y}; break;
            }
            // the bubble lies beside the hand, clear of the table's melds: north's on its own row right
            // of its plate; west's and east's toward the table's centre, at the first height (from
            // the hand's middle down) where no meld lies under it, else at the lowest
            const Vec2 b{kBubbleSize.x / 2 * toWorld * growBubble, kBubbleSize.y / 2 * toWorld * growBubble};
            // tried from the hand toward the table's middle, a column's step at a time, at each height;
            // on a table too crowded for it, the first place
            auto clearOfMelds = [&](float x, float dir, std::initializer_list<float> heights) {
                for (float step : {0.0f, 1.6f, 3.2f, 4.8f, 6.4f, 8.0f, 9.6f})
                    for (float h : heights) {
                        const Vec2 at{x + dir * step, h}, blo{at.x - b.x, at.y - b.y}, bhi{at.x + b.x, at.y + b.y};
                        const bool apart = std::none_of(placed.begin(), placed.end(), [&](const std::pair<Vec2, Vec2>& o) {
                            return blo.x < o.second.x && o.first.x < bhi.x && blo.y < o.second.y && o.first.y < bhi.y;
                        });
                        if (apart && !overMelds(blo, bhi)) return at;
                    }
                return Vec2{x, *heights.begin()};
            };
            switch (s) {
            case 1: bubbleAt_[1] = clearOfMelds(hi.x + 0.25f + b.x, 1, {std::min(mid.y, 2.3f), 1.3f, 0.3f, -0.7f, -1.2f}); break;
            case 2: bubbleAt_[2] = {lo.x + 0.1f + 2 * half.x + 0.15f + b.x, mid.y}; break;
            // east's left of the game's controls, which stand between its column and the table
            case 3: {
                float right = lo.x - 0.25f - 0.9f;
                if (const GameObject* home = gameObject()->scene().find("BtnHome"))
                    if (const auto* a = home->getComponent<ui::WorldAnchor>())
                        right = std::min(right, a->world.x - gamecontrols::kSize / 2 * toWorld - 0.15f);
                bubbleAt_[3] = clearOfMelds(right - b.x, -1, {std::min(mid.y, 0.9f), 1.9f, 2.9f, -0.1f, -1.0f});
                break;
            }
            default: break;
            }
            if (s > 0 && now_ < bubbleUntil_[size_t(s)]) placed.push_back({bubbleAt_[size_t(s)] - b, bubbleAt_[size_t(s)] + b});
        }
        // never past the window's edge, where a narrow window puts the side hands
        const Camera& cam = e.camera();
        const float halfPx = (s == 0 ? kOwnPlateSize.x : kPlateSize.x) / 2 * e.canvas().scale() * (s == 0 || s == 2 ? grow : 1) + 4;
        Vec2 at = cam.worldToScreen(plateAt_[size_t(s)]);
        at.x = std::clamp(at.x, halfPx, std::max(halfPx, float(cam.pixelWidth) - halfPx));
        // the side seats' plates keep to the window's edge, clear of the table's first and last columns
        if (s == 1) at.x = std::min(at.x, halfPx);
        if (s == 3) at.x = std::max(at.x, float(cam.pixelWidth) - halfPx);
        const Vec3 w = cam.screenToWorld({at.x, at.y, 0});
        plateShown_[size_t(s)] = {w.x, w.y};
        for (GameObject* o : plateParts[size_t(s)])
            if (auto* a = o->getComponent<ui::WorldAnchor>()) a->world = {w.x, w.y};
        if (GameObject* bo = bubbles[size_t(s)])
            if (auto* a = bo->getComponent<ui::WorldAnchor>()) a->world = bubbleAt_[size_t(s)];
    }
}

void GameStory::update(float, float) {
    now_ = engine().time();
    if (!mgr) return;
    place();
    const bool dealt = mgr->hasPosition();
    for (int s = 0; s < 4; ++s) {
        const bool playing = play::inPlay(s, mgr->numeroPl) && mgr->players[size_t(s)];
        if (GameObject* p = plates[size_t(s)]) {
            p->setActive(playing && dealt);
            if (playing && dealt && details[size_t(s)]) {
                const Giocatore* g = mgr->players[size_t(s)];
                details[size_t(s)]->text->text = cardsLine(g->myDeck->getNunCardDeck(), g->aperturaOk);
                details[size_t(s)]->text->color = g->aperturaOk ? kOpenedInk : ui::kCream;
            }
        }
        if (GameObject* b = bubbles[size_t(s)]) {
            const bool on = playing && now_ < bubbleUntil_[size_t(s)];
            b->setActive(on);
            if (on) b->text->text = bubbleText_[size_t(s)];
        }
    }
}

GameStory* buildGameStory(Scene& scene, MgrGame* mgr) {
    Engine& e = scene.engine();
    GameObject* holder = scene.create("GameStory");
    GameStory* st = holder->addComponent<GameStory>();
    st->mgr = mgr;
    // the run's own seed: the same names for the same --seed, and no draw taken from the game's
    Random pick(e.random().seed() ^ 0x5ea70a3eULL);
    const std::array<int, 4> chosen = story::seatNames(e.prefs(), pick);
    for (int s = 1; s < 4; ++s) {
        st->portraits[size_t(s)] = chosen[size_t(s)];
        st->names[size_t(s)] = story::kNames[size_t(chosen[size_t(s)])];
        if (mgr) mgr->seatNames[size_t(s)] = st->names[size_t(s)];
    }

    Assets& assets = e.assets();
    for (int s = 0; s < 4; ++s) {
        const std::string n = std::to_string(s);
        const bool face = s != 0;
        const Vec2 size = face ? kPlateSize : kOwnPlateSize;
        GameObject* plate = ui::element(scene, "Posto" + n, nullptr, ui::centred({0, 0}, size), ui::kOrderControls);
        plate->sprite = assets.load("Png/bottoni", 1);
        plate->color = {0, 0, 0, 0.78f};  // over the backs of a hand too
        // interface elements are placed on the window, not on their parent: each part keeps to the
        // seat's point with its own offset
        std::vector<GameObject*>& parts = st->plateParts[size_t(s)];
        parts.push_back(plate);
        const float textX = face ? 20 : 0;
        if (face) {
            GameObject* f = ui::element(scene, "Ritratto" + n, plate, ui::centred({-size.x / 2 + 21, 0}, {36, 36}),
                                        ui::kOrderControls + 1);
            f->sprite = assets.load("Png/ritratti", st->portraits[size_t(s)]);
            parts.push_back(f);
        }
        parts.push_back(ui::label(scene, "Nome" + n, plate, ui::centred({textX, 9}, {size.x - 44, 22}),
                                  s == 0 ? tr(st->names[0]) : st->names[size_t(s)], 17, ui::kGold, true, ui::kOrderControls + 1));
        parts.back()->text->minPixels = ui::kMinTextPixels + 1;
        st->details[size_t(s)] = ui::label(scene, "Carte" + n, plate, ui::centred({textX, -10}, {size.x - 44, 20}),
                                           "", kDetailFont, ui::kCream, false, ui::kOrderControls + 1);
        st->details[size_t(s)]->text->minPixels = ui::kMinTextPixels;
        parts.push_back(st->details[size_t(s)]);
        for (GameObject* o : parts) {
            o->addComponent<ui::WorldAnchor>(Vec2{0, 0});
            st->plateBase_[size_t(s)].push_back(*o->ui);
        }
        st->plates[size_t(s)] = plate;
        plate->setActive(false);
        if (s == 0) continue;
        GameObject* b = ui::label(scene, "Fumetto" + n, nullptr, ui::centred({0, 0}, kBubbleSize), "", kBubbleFont, ui::kGold,
                                  true, ui::kOrderControls + 2);
        b->sprite = assets.load("Png/bottoni", 1);
        b->color = {0, 0, 0, 0.7f};
        b->text->minPixels = ui::kMinTextPixels + 1;
        b->addComponent<ui::WorldAnchor>(Vec2{0, 0});
        b->setActive(false);
        st->bubbles[size_t(s)] = b;
    }

    // the log: a panel over the table, the newest move last
    GameObject* p = ui::element(scene, "PanelMosse", nullptr, ui::centred({0, 0}, {760, 600}), ui::kOrderPanel + 1);
    p->pressable = true;  // takes the presses meant for what lies under it
    p->sprite = assets.load("Png/pannelli", 2);
    st->logTitle = ui::label(scene, "PanelMosseTitolo", p, ui::centred({0, 254}, {640, 44}), "", 30, ui::kGold, true,
                             ui::kOrderPanel + 2);
    for (int i = 0; i < kLogLines; ++i)
        st->logLines.push_back(ui::label(scene, "mossa" + std::to_string(i), p,
                                         ui::centred({0, 206 - 26.0f * float(i)}, {660, 24}), "", 17, ui::kCream,
                                         false, ui::kOrderPanel + 2, -1));
    for (GameObject* l : st->logLines) l->text->minPixels = ui::kMinTextPixels;
    ui::textButton(scene, "BtnChiudiMosse", p, ui::centred({0, -256}, {220, 52}), tr("Chiudi"), 24, ui::kOrderPanel + 2,
                   [st] { st->showLog(false); });
    p->setActive(false);
    st->logPanel = p;

    mgr->storyObservers.push_back([st](const play::Position& before, const play::Move& m) { st->onMove(before, m); });
    mgr->undoObservers.push_back([st](int) { st->onUndo(); });
    mgr->gameStartObservers.push_back([st](const play::Position&, const std::vector<int>*) { st->onGameStart(); });
    return st;
}
