/*
 * Guides the person through a first turn with a question, a callout box and a frame round the
 * thing to press. arm chooses the starting state, answer and end change it, and update drives the
 * rest: it takes the facts of the current position, lets walk::stepFor choose the step and hands
 * that to show. show finds the step's target, has placeCallout pick a spot clear of the objects in
 * keepClear, and lays the box out again when step or place has changed. buildFirstTurnWalk creates
 * the objects first and arms the walk last.
 */
#include "ui/FirstTurnWalk.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "art/Interface.hpp"
#include "art/TextMeasure.hpp"
#include "card/Card.hpp"
#include "deck/DeckCard.hpp"
#include "game/GameRequests.hpp"
#include "game/MgrGame.hpp"
#include "platform/Assets.hpp"
#include "platform/Canvas.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/I18n.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "players/Giocatore.hpp"
#include "deck/DeckPl.hpp"
#include "stats/MgrDbFile.hpp"
#include "table/MyTable.hpp"
#include "ui/MgrMessage.hpp"
#include "ui/Speech.hpp"
#include "ui/Widgets.hpp"

namespace {

// the callout, in canvas units
constexpr float kBoxWidth = 460;
constexpr float kTextFont = 17;
// Belongs to the text font above; show scales the two together.
constexpr float kLineHeight = 22;
constexpr float kPadding = 14;
constexpr float kHeadingHeight = 24;
constexpr float kButtonRow = 44;
constexpr float kGap = 16;          // between the box and what it points at
constexpr float kFrameMargin = 8;   // the gold frame round the thing to press
// This many line labels are built, and show fills no more than that.
constexpr int kMaxLines = 6;
constexpr float kMinTextPixelsOfWalk = ui::kMinTextPixels;
// the question stands over the table's upper middle, above the pile and the stock
constexpr Vec2 kOfferAt{-0.6f, 1.6f};
constexpr Vec2 kOfferSize{600, 168};
constexpr int kOrder = ui::kOrderControls + 20;

using Box = CalloutBox;

Box unitsOf(const Canvas::Rect& r, float s) { return {r.x / s, r.y / s, r.w / s, r.h / s}; }

// where a world object shows, in canvas units (its sprite's rectangle)
Box worldBox(Engine& e, const GameObject& o) {
    // An object without a sprite counts as one world unit square.
    const float w = o.sprite ? o.sprite->worldWidth : 1, h = o.sprite ? o.sprite->worldHeight : 1;
    const float s = e.canvas().scale();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // The four corners are projected one by one because a turned object's extremes can lie at any
    // of them.
    for (const Vec2 c : {Vec2{-w / 2, -h / 2}, Vec2{w / 2, -h / 2}, Vec2{-w / 2, h / 2}, Vec2{w / 2, h / 2}}) {
        const Vec2 p = e.camera().worldToScreen(o.localToWorld(c));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0 / s, y0 / s, (x1 - x0) / s, (y1 - y0) / s};
}

// Interface elements and world objects end up in the same canvas units, so their boxes can be
// united and compared.
Box boxOf(Engine& e, const GameObject& o) {
    return o.ui ? unitsOf(e.canvas().place(*o.ui), e.canvas().scale()) : worldBox(e, o);
}

// The smallest box round both: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}.
Box unite(const Box& a, const Box& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.top(), b.top()) - y};
}

// With anchor and pivot at zero the offset is the box's lower left corner.
void placeAt(GameObject* o, const Box& b) { o->ui = UiRect{{0, 0}, {0, 0}, {b.x, b.y}, {b.w, b.h}}; }
// interface elements lie on the window, not on their parent: a part of the box by the box's centre
void placeIn(GameObject* o, const Box& b, Vec2 fromCentre) {
    // The size is left alone; the anchor and pivot that label or button creation set are replaced.
    o->ui->anchor = {0, 0};
    o->ui->pivot = {0.5f, 0.5f};
    o->ui->offset = {b.x + b.w / 2 + fromCentre.x, b.y + b.h / 2 + fromCentre.y};
}

// Adds up the six kinds of game, three numbers of players, each as a single game and as a match.
// The builder takes a sum of zero to mean a first game.
int startedGames(DataFiles& files) {
    int n = 0;
    for (int players : {2, 3, 4})
        for (bool match : {false, true}) n += MgrDbFile::getStatistiche(files, MgrDbFile::typeFor(players, match), 1);
    return n;
}

}  // namespace

// Fills lines greedily at spaces. Runs of spaces shrink to one, a word wider than the box gets a
// line of its own unbroken, and empty text gives no lines.
std::vector<std::string> wrapText(const std::string& text, float width, float font, bool bold) {
    std::vector<std::string> out;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        // Without the test for an empty line, a first word that is too wide would push an empty
        // line before itself.
        if (!line.empty() && float(art::measureText(longer, int(font), bold).width) > width) {
            out.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

void FirstTurnWalk::arm(bool firstGame, bool resumed) {
    PreferenceStore& prefs = engine().prefs();
    const walk::Choice c = walk::choiceOf(prefs);
    state_ = State::Idle;
    if (resumed) return;  // a fresh game is the one to walk through; "asked again" waits for it
    if (c == walk::Choice::AskedAgain) {
        // The request is used up here, so it starts one walk and not one in each later game.
        walk::setChoice(prefs, walk::Choice::Taken);
        state_ = State::Walking;
    } else if (c == walk::Choice::NotYet && firstGame) {
        // The question is not opened here: update waits for the right moment in the person's first
        // turn.
        state_ = State::Offered;
    }
}

bool FirstTurnWalk::offerShown() const { return offer && offer->activeInHierarchy(); }

void FirstTurnWalk::answer(bool yes) {
    // A second press, or a press after the question has lapsed, must not overwrite the stored
    // choice.
    if (state_ != State::Offered) return;
    walk::setChoice(engine().prefs(), yes ? walk::Choice::Taken : walk::Choice::Refused);
    state_ = yes ? State::Walking : State::Ended;
    if (offer) offer->setActive(false);
}

void FirstTurnWalk::end() {
    // Ending while the question is open counts as a refusal and is stored as one. Ending a walk
    // stores nothing, since the choice was already saved as taken when it began.
    if (state_ == State::Offered) answer(false);
    state_ = State::Ended;
    step_ = walk::Step::None;
    show(walk::Step::None);
}

bool FirstTurnWalk::onEscape() {
    // False while no callout is on screen, even in the middle of a walk, for example when the
    // end-of-game panel hides it.
    if (state_ != State::Walking || shown_ == walk::Step::None) return false;
    end();
    return true;
}

// The facts are computed again when the position or the person's right to play has changed, so
// calling this on every frame costs little more than a comparison.
const walk::Facts& FirstTurnWalk::facts() {
    if (!mgr || !mgr->hasPosition()) {
        facts_ = {};
        // Forces a fresh computation when a position exists again, even one equal to the last
        // seen.
        seenValid_ = false;
        return facts_;
    }
    const bool plays = mgr->personPlays();
    if (!seenValid_ || plays != seenPlays_ || !(mgr->position() == seen_)) {
        seen_ = mgr->position();
        seenPlays_ = plays;
        seenValid_ = true;
        facts_ = walk::factsOf(seen_, plays);
    }
    return facts_;
}

void FirstTurnWalk::update(float, float) {
    if (state_ == State::Idle || state_ == State::Ended) {
        // Repeated on idle frames; hiding what is already hidden changes nothing.
        if (offer) offer->setActive(false);
        show(walk::Step::None);
        return;
    }
    const walk::Facts& f = facts();
    // the end-of-game panel and the deal are the game's own moments
    const bool panel = mgr && mgr->mgrMessage && mgr->mgrMessage->panelShown();
    if (state_ == State::Offered) {
        // Tested before the question can open, so it never appears for a turn that has gone by.
        if (walk::firstTurnPast(f)) {
            // the first turn went by unanswered: taken as a "no"
            answer(false);
            return;
        }
        const bool advert = mgr && mgr->links.advertShowing && mgr->links.advertShowing();
        // The test for a question already shown also makes the sentence be spoken once, not on
        // each frame.
        if (offer && !offerShown() && f.personTurn && f.turns == 1 && !advert && !panel) {
            offer->setActive(true);
            speechOf(engine()).say(tr(walk::kOffer));
        }
        return;
    }
    // The previous step goes in as well, so the choice may depend on how far the walk has come.
    step_ = walk::stepFor(f, step_);
    // the last step goes when the person's next turn begins, or with the game's end
    if (step_ == walk::Step::End && (f.turns > 1 && f.personTurn)) {
        end();
        return;
    }
    // The panel hides the callout but step_ keeps its value, so the walk resumes where it was. The
    // sentence is then read again, because shown_ has gone back to None.
    show(panel ? walk::Step::None : step_);
}

// Null means there is nothing to point at, and show then puts the box over the middle of the
// table. The object may also be inactive, which the caller checks.
GameObject* FirstTurnWalk::targetOf(walk::Step s) const {
    Scene& scene = gameObject()->scene();
    switch (s) {
    case walk::Step::Draw: return mgr && mgr->deckGame ? mgr->deckGame->myObj : nullptr;
    case walk::Step::Lay: return scene.find("BtnCala");
    case walk::Step::NoOpening:
    case walk::Step::Throw: return scene.find("BtnScarta");
    case walk::Step::LayOff: {
        if (!mgr || !mgr->myTable) return nullptr;
        // The column comes from facts_, which update refreshes before it calls show.
        auto it = mgr->myTable->colAppo.find(facts_.fitColumn);
        // One card is enough to prove the column exists; show widens the box to the others.
        return it != mgr->myTable->colAppo.end() && !it->second.empty() ? it->second.back()->myObj : nullptr;
    }
    default: return nullptr;
    }
}

void FirstTurnWalk::show(walk::Step s) {
    if (!callout) return;
    if (s == walk::Step::None) {
        // Forgetting the layout makes the next step lay its contents out anew, even at the same
        // place.
        layout_ = {};
        callout->setActive(false);
        if (frame) frame->setActive(false);
        shown_ = s;
        return;
    }
    Engine& e = engine();
    const float scale = e.canvas().scale();
    const float canvasW = float(e.canvas().pixelWidth) / scale, canvasH = float(e.canvas().pixelHeight) / scale;

    // the thing to press, framed: for a lay-off the whole column
    std::optional<Box> target;
    if (GameObject* t = targetOf(s); t && t->activeInHierarchy()) {
        target = boxOf(e, *t);
        // at() cannot throw here: targetOf returned a card, so it has just found this column.
        if (s == walk::Step::LayOff)
            for (const Card* c : mgr->myTable->colAppo.at(facts_.fitColumn)) target = unite(*target, boxOf(e, *c->myObj));
    }
    if (frame) {
        frame->setActive(target.has_value());
        if (target)
            placeAt(frame, {target->x - kFrameMargin, target->y - kFrameMargin, target->w + 2 * kFrameMargin,
                            target->h + 2 * kFrameMargin});
    }

    // the sentence, broken to the box at the size it is drawn: never under the readable floor, which
    // in a small window is more than the canvas's size
    const float font = std::max(kTextFont, kMinTextPixelsOfWalk / scale);
    // A font of 20.4 gives lines of 22 * 20.4 / 17 = 26.4.
    const float lineHeight = kLineHeight * font / kTextFont;
    const std::vector<std::string> text = wrapText(tr(walk::textOf(s)), kBoxWidth - 2 * kPadding, font, false);
    const size_t n = std::min(text.size(), lines.size());
    // Three lines at the normal font give 14 + 24 + 66 + 44 + 7 = 155.
    const float h = kPadding + kHeadingHeight + lineHeight * float(n) + kButtonRow + kPadding / 2;
    Box box{0, 0, kBoxWidth, h};
    if (!target) {
        // the last step: over the table's middle
        box.x = (canvasW - box.w) / 2;
        box.y = canvasH * 0.55f - box.h / 2;
    } else {
        box = placeCallout(*target, box.w, box.h, canvasW, canvasH, keepClear());
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. In a window too small for the box, the box starts at the gap.
    box.x = std::clamp(box.x, kGap, std::max(kGap, canvasW - box.w - kGap));
    box.y = std::clamp(box.y, kGap, std::max(kGap, canvasH - box.h - kGap));
    callout->setActive(true);
    // read aloud, when the reading is on, as each step comes
    if (s != shown_) speechOf(e).say(tr(walk::textOf(s)));
    shown_ = s;
    // laid out again only when it moves: a control held down shows pushed in
    const std::array<float, 5> layout{float(int(s)), box.x, box.y, box.w, box.h};
    if (layout == layout_) return;
    layout_ = layout;
    placeAt(callout, box);

    // contents, from the top: the heading, the lines, the control
    float y = box.h / 2 - kPadding - kHeadingHeight / 2;
    placeIn(heading, box, {0, y});
    // From the heading's centre to the first line's centre is half of each height. In a box 155
    // high, 51.5 becomes 51.5 - 12 - 11 = 28.5.
    y -= kHeadingHeight / 2 + lineHeight / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Labels beyond the sentence's length are hidden, as an earlier step may have needed more.
        lines[i]->setActive(i < n);
        if (i >= n) continue;
        lines[i]->text->text = text[i];
        lines[i]->text->fontSize = font;
        lines[i]->ui->size.y = lineHeight;
        placeIn(lines[i], box, {0, y});
        y -= lineHeight;
    }
    // The last step swaps the skip control at the right for the done control in the middle; both
    // call end.
    const bool last = s == walk::Step::End;
    const float buttonY = -box.h / 2 + kPadding / 2 + kButtonRow / 2;
    skip->setActive(!last);
    done->setActive(last);
    placeIn(skip, box, {box.w / 2 - kPadding - skip->ui->size.x / 2, buttonY});
    placeIn(done, box, {0, buttonY});
}

std::vector<CalloutBox> FirstTurnWalk::keepClear() {
    Engine& e = engine();
    Scene& scene = gameObject()->scene();
    std::vector<Box> out;
    // Missing and hidden objects are passed over, so the names below need not exist in the scene.
    auto add = [&](const GameObject* o) {
        if (o && o->activeInHierarchy()) out.push_back(boxOf(e, *o));
    };
    // what the steps and the table talk about: the seats' plates and hands, the turn's line, the
    // controls, the pile and the stock, the table's melds
    for (const char* name : {"Posto0", "Posto1", "Posto2", "Posto3", "lblPrompt", "BtnCala", "BtnScarta", "BtnHome",
                             "BtnOrdina", "BtnSound", "BtnSuggerimento", "BtnMosse", "BtnAnnulla"})
        add(scene.find(name));
    if (!mgr) return out;
    // A row of cards becomes one box, so the gaps between its cards count as occupied too.
    auto addCards = [&](const std::vector<Card*>& cards) {
        std::optional<Box> all;
        for (const Card* c : cards)
            if (c && c->myObj) all = all ? unite(*all, boxOf(e, *c->myObj)) : boxOf(e, *c->myObj);
        if (all) out.push_back(*all);
    };
    for (const Giocatore* g : mgr->players)
        if (g && g->myDeck) addCards(g->myDeck->myDeck);
    if (mgr->myTable)
        for (const auto& [k, col] : mgr->myTable->colAppo) addCards(col);
    if (mgr->deckGame) add(mgr->deckGame->myObj);
    if (const Card* top = mgr->lookDiscardCard()) add(top->myObj);
    return out;
}

// The shared area: {0, 0, 10, 10} and {6, 4, 10, 10} share 4 * 6 = 24. Boxes that merely touch
// share nothing.
float CalloutBox::overlap(const CalloutBox& o) const {
    const float w = std::min(right(), o.right()) - std::max(x, o.x);
    const float h = std::min(top(), o.top()) - std::max(y, o.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Tries 6 * 4 = 24 places and returns the cheapest. Covering the target costs a hundred times its
// area, covering a box to keep clear costs its plain area, and distance adds a little. A place is
// always returned, even when none is free.
CalloutBox placeCallout(const CalloutBox& target, float w, float h, float canvasW, float canvasH,
                        const std::vector<CalloutBox>& clear) {
    const float cx = target.x + target.w / 2, cy = target.y + target.h / 2;
    // beside the target, or (when a crowd stands round it) over the table's open middle
    const std::array<float, 6> xs{cx - w / 2,           target.x, target.right() - w, target.x - kGap - w,
                                  target.right() + kGap, (canvasW - w) / 2};
    // Above the target comes first, then level with it, below it and the table's middle. On equal
    // cost the earlier place wins.
    const std::array<float, 4> ys{target.top() + kGap, cy - h / 2, target.y - kGap - h, canvasH * 0.55f - h / 2};
    Box best;
    // Costs are never negative, so -1 stands for no place yet and the first candidate is taken.
    float bestCost = -1;
    for (float y : ys)
        for (float x : xs) {
            // Candidates are pushed inside the window before they are priced, so one that slides
            // back over its target pays for it.
            Box b{std::clamp(x, kGap, std::max(kGap, canvasW - w - kGap)), std::clamp(y, kGap, std::max(kGap, canvasH - h - kGap)),
                  w, h};
            // over the target itself only as the last resort
            float cost = b.overlap(target) * 100;
            for (const Box& c : clear) cost += b.overlap(c);
            // of the places equally clear, the nearest
            const float dx = b.x + w / 2 - cx, dy = b.y + h / 2 - cy;
            // A distance of 300 units costs 3, as much as covering 3 square units, so it hardly
            // counts against a real overlap.
            cost += std::sqrt(dx * dx + dy * dy) * 0.01f;
            if (bestCost < 0 || cost < bestCost) bestCost = cost, best = b;
        }
    return best;
}

// The name must be the one buildFirstTurnWalk creates. A null scene or one without the walk gives
// null.
FirstTurnWalk* firstTurnWalkOf(Scene* scene) {
    GameObject* o = scene ? scene->find("FirstTurnWalk") : nullptr;
    return o ? o->getComponent<FirstTurnWalk>() : nullptr;
}

FirstTurnWalk* buildFirstTurnWalk(Scene& scene, MgrGame* mgr, DataFiles* files) {
    using namespace ui;
    Engine& e = scene.engine();
    Assets& assets = e.assets();
    FirstTurnWalk* w = scene.create("FirstTurnWalk")->addComponent<FirstTurnWalk>();
    w->mgr = mgr;

    // the question: a dark plate as the seats' and the prompt's, gold title, two controls
    GameObject* offer = element(scene, "PanelGuida", nullptr, centred({0, 0}, kOfferSize), kOrder);
    offer->sprite = assets.load("Png/bottoni", 1);
    offer->color = {0, 0, 0, 0.78f};
    offer->addComponent<WorldAnchor>(kOfferAt);
    std::vector<GameObject*> parts;
    parts.push_back(label(scene, "lblGuidaDomanda", offer, centred({0, 52}, {kOfferSize.x - 30, 34}), tr(walk::kOffer), 24, kGold, true,
                          kOrder + 1));
    parts.push_back(label(scene, "lblGuidaNota", offer, centred({0, 18}, {kOfferSize.x - 30, 24}), tr(walk::kOfferNote),
                          17, kCream, false, kOrder + 1));
    parts.push_back(textButton(scene, "BtnGuidaSi", offer, centred({-130, -44}, {230, 52}), tr(walk::kYes), 22,
                               kOrder + 1, [w] { w->answer(true); }));
    parts.push_back(textButton(scene, "BtnGuidaNo", offer, centred({130, -44}, {230, 52}), tr(walk::kNo), 22,
                               kOrder + 1, [w] { w->answer(false); }));
    // Elements do not follow their parent's place, so each part gets its own anchor at the same
    // world point and keeps its offset from there.
    for (GameObject* o : parts) o->addComponent<WorldAnchor>(kOfferAt);
    offer->setActive(false);
    w->offer = offer;

    // the step's box and the frame round what to press
    GameObject* box = element(scene, "Guida", nullptr, UiRect{{0, 0}, {0, 0}, {0, 0}, {kBoxWidth, 120}}, kOrder);
    box->sprite = assets.load("Png/bottoni", 1);
    box->color = {0, 0, 0, 0.8f};
    w->heading = label(scene, "lblGuidaTitolo", box, centred({0, 0}, {kBoxWidth - 2 * kPadding, kHeadingHeight}),
                       tr(walk::kTitle), 16, kGold, true, kOrder + 1);
    // The heading keeps its font size, so it needs a pixel floor of its own; the lines get theirs
    // from the font show computes.
    w->heading->text->minPixels = kMinTextPixels;
    for (int i = 0; i < kMaxLines; ++i) {
        GameObject* l = label(scene, "lblGuida" + std::to_string(i), box,
                              centred({0, 0}, {kBoxWidth - 2 * kPadding, kLineHeight}), "", kTextFont, kCream, false,
                              kOrder + 1);
        w->lines.push_back(l);
    }
    w->skip = textButton(scene, "BtnGuidaSalta", box, centred({0, 0}, {180, 38}), tr(walk::kSkip), 17, kOrder + 1,
                         [w] { w->end(); });
    w->done = textButton(scene, "BtnGuidaFine", box, centred({0, 0}, {180, 38}), tr(walk::kDone), 17, kOrder + 1,
                         [w] { w->end(); });
    box->setActive(false);
    w->callout = box;
    // One order below the box, so the box covers the frame where the two meet.
    GameObject* frame = element(scene, "GuidaCornice", nullptr, centred({0, 0}, {10, 10}), kOrder - 1);
    frame->sprite = assets.load("Png/pannelli", art::PIECE_FRAME);
    frame->setActive(false);
    w->frame = frame;

    const bool resumed = e.state<GameRequests>().resume;
    // Without data files the game does not count as the first and no question comes, but a walk
    // asked for again still starts.
    w->arm(files && startedGames(*files) == 0, resumed);
    return w;
}
