#include "table/MyTable.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "players/Giocatore.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"

namespace {

constexpr float kLayOffSpeed = 0.45f;     // passed on to the glide, which has one speed of its own
constexpr double kGlidePoll = 0.2;        // how often a new meld looks whether its cards have stopped
constexpr float kIndicatorDistance = 10;  // in front of the camera: the table's plane
constexpr float kGlowFringe = 0.2f;       // the turn glow reaches this far beyond the hand's cards
constexpr float kCardHalfW = 0.65f, kCardHalfH = 0.9f;

// The turn glow lies behind the seat's hand; with no cards to go by it stands inside the view at the
// middle of the seat's edge, whole.
struct Indicator {
    const char* picture;
    Vec2 viewport;  // (0,0) bottom-left of the view, (1,1) top-right
};
constexpr std::array<Indicator, 4> kIndicators{{
    {"Png/sudT", {0.5f, 0}},
    {"Png/ovestT", {0, 0.5f}},
    {"Png/nordT", {0.5f, 1}},
    {"Png/eastT", {1, 0.5f}},
}};
constexpr Indicator kNoIndicator{nullptr, {0, 0}};

const Indicator& indicatorOf(int seat) {
    return seat >= 0 && seat < int(kIndicators.size()) ? kIndicators[size_t(seat)] : kNoIndicator;
}

}  // namespace

// ---- scene start ----

void MyTable::initTable() {
    whCurr = engine().screen().currentResolutionWidth;
    xPrimaCol = isLayout1280(whCurr) ? X_PRIMA_COL_1280 : -7.76f;
    yPrimaCol = 3.31f;

    if (!myObj) myObj = gameObject();
    // The free felt is the table's press area. Everything that lies on it (hands, stock, pile,
    // melds) has a higher sorting order, so a press on any of those goes to it instead.
    myObj->pressable = true;
    myObj->sortingOrder = ORDER_TABLE_PRESS;
    fitPressArea();
}

void MyTable::fitPressArea() {
    // Centred on the table's origin, large enough to reach every edge of the camera's view.
    const Camera& cam = engine().camera();
    const Vec3 o = myObj->worldPosition();
    const float hw = cam.halfWidth() + std::abs(cam.position.x - o.x);
    const float hh = cam.orthographicSize + std::abs(cam.position.y - o.y);
    myObj->pressSize = Vec2{2 * hw, 2 * hh};
}

void MyTable::update(float, float) {
    if (myObj && myObj->pressable) fitPressArea();
    placeIndicator();
}

// ---- grid ----

float MyTable::columnStep(int numColumns) const {
    if (numColumns < MAX_COL_NO_RESIZE1) return xStep;
    if (numColumns < MAX_COL_NO_RESIZE2) return xStep - 0.35f;
    return xStep - 0.75f;
}

float MyTable::cardStep(int numCards) const {
    if (numCards <= 7) return yStep;
    if (numCards <= 12) return yStep - 0.3f;
    return yStep - 0.37f;
}

// ---- melds ----

void MyTable::execAppoggio(const std::vector<Card*>& cs, int idxCol, bool isVertical) {
    gameObject()->scene().startTask(gameObject(), execAppoggioCore(cs, idxCol, isVertical));
}

Task MyTable::execAppoggioCore(std::vector<Card*> cs, int idxCol, bool isVertical) {
    if (idxCol == -1) {
        // Everything up to the first pause runs inside the caller's call, so the next meld the
        // caller lays already sees this column and takes the one after it.
        const int k = int(colAppo.size());
        // The new column is counted in only for the closest grid: the tenth meld still glides to the
        // wide grid and the re-layout below pulls the table together once it has landed.
        float step = xStep;
        if (k >= MAX_COL_NO_RESIZE1) step = k + 1 < MAX_COL_NO_RESIZE2 ? xStep - 0.35f : xStep - 0.75f;
        const float x = xPrimaCol + step * float(k);
        const float dy = cardStep(int(cs.size()));

        std::vector<Card*> mine;
        mine.reserve(cs.size());
        for (size_t i = 0; i < cs.size(); ++i) {
            Card* c = cs[i];
            mine.push_back(c);
            c->myIdxColApp = k;
            c->setSortingOrder(int(i) + ORDER_FIRST_CARD);
            c->isSelection = false;
            c->setVisible(true);
            if (isVertical) c->setVertical();
            c->setValoreOrdFreez();
            c->moveCard(x, yPrimaCol - dy * float(i), kLayOffSpeed, false);
        }
        colAppo[k] = mine;

        const int generation = generation_;
        for (;;) {
            bool moving = false;
            for (Card* c : mine)
                if (c->isMoveOn()) {
                    moving = true;
                    break;
                }
            if (!moving) break;
            co_await pause(kGlidePoll);
            // a new game has destroyed these cards meanwhile
            if (generation != generation_) co_return;
        }
    }
    reposition(colAppo);
}

void MyTable::execAttacco(std::vector<Card*> newCol, int idxCol) {
    if (idxCol == -1) return;
    const float x = xPrimaCol + columnStep(int(colAppo.size())) * float(idxCol);
    const float dy = cardStep(int(newCol.size()));
    for (size_t i = 0; i < newCol.size(); ++i) {
        Card* c = newCol[i];
        c->myIdxColApp = idxCol;
        c->setSortingOrder(int(i) + ORDER_FIRST_CARD);
        c->isSelection = false;
        c->setValoreOrdFreez();
        c->moveCard(x, yPrimaCol - dy * float(i), kLayOffSpeed, false);
    }
    // The caller's list becomes the column (moved, not copied).
    colAppo.erase(idxCol);
    colAppo.emplace(idxCol, std::move(newCol));
    reposition(colAppo);
}

void MyTable::reset() {
    ++generation_;
    const int n = int(colAppo.size());
    for (int k = 0; k < n; ++k) {
        auto it = colAppo.find(k);
        if (it == colAppo.end()) continue;
        std::vector<Card*>& col = it->second;
        while (!col.empty()) {
            col.front()->removeMe();
            col.erase(col.begin());
        }
    }
    colAppo.clear();
    setPlayActive(-1, true);
}

// ---- layout ----

std::string MyTable::formatNumber(float v) {
    if (v == 0) return "0";
    // 7 significant digits hide the float's last-bit noise (1.2499999 reads 1.25); %g drops the
    // trailing zeros and writes the exponent only for very large or small values.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(v));
    std::string s = buf;
    for (char& ch : s)
        if (ch == 'e') ch = 'E';
    return s;
}

void MyTable::reposition(Columns& cols) {
    const int n = int(cols.size());
    if (n < MAX_COL_NO_RESIZE1) return;
    const float step = n < MAX_COL_NO_RESIZE2 ? xStep - 0.35f : xStep - 0.75f;
    Log& log = engine().log();
    const std::string nS = std::to_string(n), stepS = formatNumber(step);
    log.write("REsort " + nS + " " + stepS);

    int before = 0;
    for (int i = 0; i < n; ++i) {
        log.write("REsort col --->> " + std::to_string(i) + " " + stepS);
        const float x = xPrimaCol + step * float(i);
        log.write("REsort END " + nS + " " + stepS + " [" + std::to_string(i) + "] -- > " + formatNumber(x));
        auto it = cols.find(i);
        if (it == cols.end()) continue;
        const std::vector<Card*>& col = it->second;
        const float dy = cardStep(int(col.size()));
        for (size_t j = 0; j < col.size(); ++j) {
            col[j]->setSortingOrder(before + int(j) + ORDER_FIRST_CARD);
            col[j]->positionCard(x, yPrimaCol - dy * float(j));
        }
        before += int(col.size());
    }
}

// ---- turn indicator ----

void MyTable::setPlayActive(int idxPl, bool isAutomatic) {
    const Indicator& ind = indicatorOf(idxPl);
    if (activePl) activePl->destroy();
    activePl = gameObject()->scene().create("activePl", gameObject());
    activeSeat = idxPl;
    if (ind.picture) activePl->sprite = engine().assets().load(ind.picture, 0);
    activePl->sortingOrder = ORDER_INDICATOR;
    activePl->localScale = {1, 1, 0};
    placeIndicator();

    if (!isAutomatic) {
        playSound();
        if (engine().prefs().getInt("vibrateState") == 1) engine().haptics().vibrate();
    }
}

bool MyTable::handBox(int seat, Vec2& lo, Vec2& hi) const {
    if (!mgrGame || seat < 0 || seat >= int(std::size(mgrGame->players)) || !mgrGame->players[size_t(seat)])
        return false;
    const DeckPl* deck = mgrGame->players[size_t(seat)]->myDeck;
    if (!deck) return false;
    bool any = false;
    for (const Card* c : deck->myDeck) {
        // a card held or on its way is not where the hand lies
        if (!c || !c->myObj || c->isDrag || c->isMoving) continue;
        Vec3 p = c->myObj->worldPosition();
        // a selected card stands out of the row: the glow marks the row itself
        if (c->isSelect()) {
            const float lift = Card::kSelectLift;
            switch (c->orientamento) {
            case 1: p.y -= lift; break;
            case 2: p.x -= lift; break;
            case 3: p.y += lift; break;
            case 4: p.x += lift; break;
            default: break;
            }
        }
        const bool turned = int(std::lround(c->myObj->worldRotation() / 90)) % 2 != 0;
        const float s = c->scala > 0 ? c->scala : 1.0f;
        const float hw = (turned ? kCardHalfH : kCardHalfW) * s, hh = (turned ? kCardHalfW : kCardHalfH) * s;
        if (!any) lo = {p.x - hw, p.y - hh}, hi = {p.x + hw, p.y + hh};
        lo = {std::min(lo.x, p.x - hw), std::min(lo.y, p.y - hh)};
        hi = {std::max(hi.x, p.x + hw), std::max(hi.y, p.y + hh)};
        any = true;
    }
    return any;
}

void MyTable::placeIndicator() {
    if (!activePl || activePl->isDestroyed() || !activePl->sprite) return;
    // the winner's row is empty once the game is over: no glow marks a hand that is not there
    const bool wonRow = mgrGame && !mgrGame->gameStarted && activeSeat >= 0 && activeSeat < 4 &&
                        mgrGame->players[size_t(activeSeat)] && mgrGame->players[size_t(activeSeat)]->myDeck &&
                        mgrGame->players[size_t(activeSeat)]->myDeck->myDeck.empty();
    if (activePl->activeSelf() == wonRow) activePl->setActive(!wonRow);
    if (wonRow) return;
    const Camera& cam = engine().camera();
    const float pw = activePl->sprite->worldWidth, ph = activePl->sprite->worldHeight;
    if (pw <= 0 || ph <= 0) return;
    Vec2 lo, hi;
    Vec2 centre, size;
    if (handBox(activeSeat, lo, hi)) {
        size = {hi.x - lo.x + 2 * kGlowFringe, hi.y - lo.y + 2 * kGlowFringe};
        centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    } else {
        size = {pw, ph};
        const Vec2 v = indicatorOf(activeSeat).viewport;
        const Vec3 edge = cam.viewportToWorld({v.x, v.y, kIndicatorDistance});
        // from the edge's middle inward by half the glow
        centre = {edge.x + (0.5f - v.x) * pw, edge.y + (0.5f - v.y) * ph};
    }
    // whole in view, whatever the window
    const float vx = cam.halfWidth(), vy = cam.orthographicSize;
    size = {std::min(size.x, 2 * vx), std::min(size.y, 2 * vy)};
    centre.x = std::clamp(centre.x, cam.position.x - vx + size.x / 2, cam.position.x + vx - size.x / 2);
    centre.y = std::clamp(centre.y, cam.position.y - vy + size.y / 2, cam.position.y + vy - size.y / 2);
    activePl->localScale = {size.x / pw, size.y / ph, 0};
    activePl->setWorldPosition({centre.x, centre.y, cam.position.z + kIndicatorDistance});
}

void MyTable::playSound() {
    if (engine().prefs().getInt("audioState") != 1) return;
    (myObj ? myObj : gameObject())->playSound(soundInitTurn, 1.0f);
}

// ---- the press ----

void MyTable::onPress() {
    // while the cards go out, a press deals the rest at once
    if (mgrGame && mgrGame->dealUnderway()) mgrGame->hurryDeal();
    if (!mgrGame || mgrGame->idxCurrPl == -1 || mgrGame->GetIsCurrPlayerAutomatic()) return;
    engine().log().write("CLICK TAVOLO !!! ");
    mgrGame->clickTable();
}
