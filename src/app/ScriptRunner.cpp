/*
 * Turns script text into commands and plays them as queued pointer and key input. parseScript
 * checks the whole text first; ScriptRunner::tick then hands the current command to advance, which
 * finishes it or returns Pending and is called again a frame later, with phase_ holding how far it
 * got. findPoint turns a named target into a screen point that the hit test gives to that very
 * object. tick has to run between frames, because a press queued in one tick reaches the game only
 * in the frame that follows.
 */
#include "app/ScriptRunner.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/Scenes.hpp"
#include "card/Card.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "deck/UtilGame.hpp"
#include "game/Durations.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "players/Giocatore.hpp"
#include "table/MyTable.hpp"

namespace {

// the clock of the headless frames is a sum of 1/60s: compare with a little room
constexpr double kEps = 1e-9;
// The longest wait in seconds. parseLine's error text spells out the same limit, so the two change
// together.
constexpr double kMaxWait = 1e6;

// ---- parsing ----

std::vector<std::string_view> words(std::string_view line) {
    // The views point into line and live only as long as the script's text; parseLine copies what
    // a command keeps.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // j equals i only when trailing blanks ran to the end of the line, so no empty word is
        // stored. A '\r' counts as blank, which lets text with CRLF line ends through.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Takes the text only if from_chars consumes all of it: "12" gives 12, "3x" stops at the x, "-1"
// parses but is refused as negative, and a number too big for int comes back with an error code.
std::optional<int> wholeNumber(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

std::optional<double> seconds(std::string_view s) {
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string text(s);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, since there end equals the end of the text as well. strtod
    // also reads "inf" and "nan", which isfinite turns away.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0 || v > kMaxWait)
        return std::nullopt;
    return v;
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// One line into a command; the error's text when it is not one.
std::optional<std::string> parseLine(const std::vector<std::string_view>& w, ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    using T = ScriptCommand::Target;
    // w must hold at least one word; parseScript skips blank lines before calling. On an error c
    // may be half filled, and the caller drops it.
    const std::string_view verb = w[0];
    const size_t args = w.size() - 1;
    if (verb == "tap") {
        c.kind = K::Tap;
        if (args == 0) return "tap vuole una carta (7a, Qd.1, X6), stock, pile, table, col N o ui NOME";
        const std::string_view what = w[1];
        // Words expected after the verb: "tap 7a" has 1, "tap col 3" has 2. As w[0] is the verb,
        // w[wanted + 1] is the first word too many.
        const size_t wanted = (what == "col" || what == "ui") ? 2 : 1;
        if (args < wanted)
            return std::string(what) == "col" ? "tap col vuole il numero della colonna"
                                              : "tap ui vuole il nome di un elemento";
        if (args > wanted) return "troppi argomenti per tap: " + quoted(w[wanted + 1]);
        if (what == "stock") c.target = T::Stock;
        else if (what == "pile") c.target = T::Pile;
        else if (what == "table") c.target = T::Table;
        else if (what == "col") {
            c.target = T::Column;
            auto n = wholeNumber(w[2]);
            if (!n) return "tap col vuole un numero di colonna da 0 in su, non " + quoted(w[2]);
            c.number = *n;
        } else if (what == "ui") {
            c.target = T::Ui;
            c.name = std::string(w[2]);
        } else {
            auto id = parseCardToken(what);
            if (!id) return "carta sconosciuta: " + quoted(what);
            c.target = T::Card;
            c.card = *id;
            c.token = std::string(what);
        }
        return std::nullopt;
    }
    if (verb == "drag") {
        c.kind = K::Drag;
        const char* usage = "drag vuole una carta e un posto della fila, pile, table o col N (drag 7a 3, drag 7a pile)";
        if (args < 2 || args > 3) return usage;
        auto id = parseCardToken(w[1]);
        if (!id) return "carta sconosciuta: " + quoted(w[1]);
        c.card = *id;
        c.token = std::string(w[1]);
        // where it is dropped: a place of the row (target Card), the pile, the table or a column
        const std::string_view where = w[2];
        // Only a column takes a third argument: "drag 7a col 2" has three, "drag 7a pile" two.
        if (where == "col") {
            if (args != 3) return "drag col vuole il numero della colonna (drag 7a col 2)";
            auto n = wholeNumber(w[3]);
            if (!n) return "drag col vuole un numero di colonna da 0 in su, non " + quoted(w[3]);
            c.target = T::Column;
            c.number = *n;
            return std::nullopt;
        }
        if (args != 2) return "troppi argomenti per drag: " + quoted(w[3]);
        if (where == "pile") c.target = T::Pile;
        else if (where == "table") c.target = T::Table;
        else {
            auto n = wholeNumber(where);
            if (!n) return "drag vuole un posto della fila da 0 in su, pile, table o col N, non " + quoted(where);
            // target keeps its default, Card, which drag() reads as a place of the row. Whether
            // the hand has that place is checked only when the command runs.
            c.number = *n;
        }
        return std::nullopt;
    }
    if (verb == "key") {
        c.kind = K::Key;
        if (args != 1) return "key vuole il nome di un tasto (p, Right, shift+Left, space, 1, Return, Escape, F1)";
        auto k = keyFromName(w[1]);
        if (!k) return "tasto sconosciuto: " + quoted(w[1]);
        c.key = *k;
        c.token = std::string(w[1]);
        return std::nullopt;
    }
    if (verb == "wait") {
        if (args != 1) return "wait vuole dei secondi, turn o panel";
        if (w[1] == "turn") c.kind = K::WaitTurn;
        else if (w[1] == "panel") c.kind = K::WaitPanel;
        else {
            auto s = seconds(w[1]);
            if (!s) return "wait vuole dei secondi (da 0 a 1000000), turn o panel, non " + quoted(w[1]);
            c.kind = K::Wait;
            c.seconds = *s;
        }
        return std::nullopt;
    }
    if (verb == "screenshot") {
        c.kind = K::Screenshot;
        if (args != 1) return "screenshot vuole un nome di file (senza spazi)";
        c.name = std::string(w[1]);
        return std::nullopt;
    }
    if (verb == "deal") {
        c.kind = K::Deal;
        // Seats are 0 to 3; the pile, the stock and the table travel in the same number field
        // under MgrGame's own constants, and rigNextDeal is given that number unchanged.
        static const std::pair<std::string_view, int> places[] = {
            {"south", 0}, {"west", 1}, {"north", 2}, {"east", 3}, {"pile", MgrGame::kRigPile}, {"stock", MgrGame::kRigStock},
            {"table", MgrGame::kRigTable}};
        if (args < 2) return "deal vuole un posto (south, west, north, east, pile, stock, table) e delle carte";
        const auto place = std::find_if(std::begin(places), std::end(places), [&](auto& p) { return p.first == w[1]; });
        if (place == std::end(places)) return "deal: posto sconosciuto " + quoted(w[1]);
        c.number = place->second;
        for (size_t i = 2; i < w.size(); ++i) {
            auto id = parseCardToken(w[i]);
            if (!id) return "carta sconosciuta: " + quoted(w[i]);
            c.codes.push_back(UtilGame::getCodeCard(id->valore, id->seme, id->dorso));
        }
        return std::nullopt;
    }
    if (verb == "dump") {
        c.kind = K::Dump;
        if (args != 0) return "dump non vuole argomenti";
        return std::nullopt;
    }
    return "comando sconosciuto: " + quoted(verb);
}

// ---- the scene as the script sees it ----

MgrGame* gameOf(Engine& e) {
    // Null when no scene is open, or when the open one has no MgrGame object or component.
    // personHand accepts that null and passes it on, so the two calls can be chained.
    Scene* s = e.scene();
    GameObject* o = s ? s->find("MgrGame") : nullptr;
    return o ? o->getComponent<MgrGame>() : nullptr;
}

DeckPl* personHand(MgrGame* m) { return m && m->players[0] ? m->players[0]->myDeck : nullptr; }

// All three fields must match: two cards alike in valore and seme are told apart by dorso. A null
// hand simply holds no card.
Card* handCard(DeckPl* hand, const CardId& id) {
    if (!hand) return nullptr;
    for (Card* c : hand->myDeck)
        if (c->valore == id.valore && c->seme == id.seme && c->dorso == id.dorso) return c;
    return nullptr;
}

Vec2 areaOf(const GameObject& o) {
    // An explicit press size wins over the sprite's. With neither, the area is 0 by 0 and all
    // candidate points fall on the object's origin.
    if (o.pressSize) return *o.pressSize;
    return o.sprite ? Vec2{o.sprite->worldWidth, o.sprite->worldHeight} : Vec2{0, 0};
}

bool onScreen(const Engine& e, Vec2 s) {
    // The right and bottom edges are outside: on a screen 800 wide, x = 799.5 is in and x = 800 is
    // out.
    return s.x >= 0 && s.y >= 0 && s.x < float(e.screen().width) && s.y < float(e.screen().height);
}

GameObject* hitAt(Engine& e, Vec2 s) {
    if (!e.scene() || !onScreen(e, s)) return nullptr;
    return Input::hitTest(*e.scene(), e.camera(), e.canvas(), s);
}

// Points of an area as fractions of its size from its centre. A hand card is covered on its right
// by its neighbour, so for it the left part, near the corner index, comes first; anything else is
// tried from the centre out.
std::vector<Vec2> candidates(bool leftFirst) {
    std::vector<Vec2> out;
    // Nine columns of five points, 45 in all, running from the left. They stop at 0.4 from the
    // centre, a tenth of the size short of each edge.
    for (float fx : {-0.4f, -0.3f, -0.2f, -0.1f, 0.0f, 0.1f, 0.2f, 0.3f, 0.4f})
        for (float fy : {0.4f, 0.25f, 0.0f, -0.25f, -0.4f}) out.push_back({fx, fy});
    // Squared distance gives the same order as distance without a root. The sort is stable, so
    // points equally far out stay left to right: after the centre comes (-0.1, 0), then (0.1, 0).
    if (!leftFirst)
        std::stable_sort(out.begin(), out.end(),
                         [](Vec2 a, Vec2 b) { return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y; });
    return out;
}

// the first screen point of o's press area that a click would give to o
std::optional<Vec2> visiblePoint(Engine& e, GameObject& o, bool leftFirst) {
    if (!o.pressable || !o.activeInHierarchy()) return std::nullopt;
    for (Vec2 f : candidates(leftFirst)) {
        Vec2 s;
        if (o.ui) {
            // An interface element is placed straight in screen coordinates: with r.x = 100, r.w =
            // 200 and f.x = -0.4 the point is 100 + 200 * 0.1 = 120. Other objects go through
            // their own transform and the camera.
            const Canvas::Rect r = e.canvas().place(*o.ui);
            s = {r.x + r.w * (0.5f + f.x), r.y + r.h * (0.5f + f.y)};
        } else {
            const Vec2 size = areaOf(o);
            s = e.camera().worldToScreen(o.localToWorld({f.x * size.x, f.y * size.y}));
        }
        // The hit test must return this very object. Where something else covers the point the
        // search goes on, so a press is not given to a neighbour.
        if (hitAt(e, s) == &o) return s;
    }
    return std::nullopt;
}

// A free spot of the table: a grid over the middle band of the screen, from its centre out.
std::optional<Vec2> freeTablePoint(Engine& e, GameObject& table) {
    std::vector<float> xs, ys;
    // k counts steps of 0.05 of the screen. The x fractions run 0.5, 0.55, 0.45 and so on to 0.9
    // and 0.1, the y fractions only to 0.65 and 0.35. The centre has no mirror image, so its
    // second sign is skipped.
    for (int k = 0; k <= 8; ++k)
        for (int sign : {1, -1}) {
            if (k == 0 && sign < 0) continue;
            xs.push_back(0.5f + sign * 0.05f * float(k));
            if (k <= 3) ys.push_back(0.5f + sign * 0.05f * float(k));
        }
    // y is the outer loop, so the whole middle row is tried before a point above or below it.
    for (float fy : ys)
        for (float fx : xs) {
            const Vec2 s{fx * float(e.screen().width), fy * float(e.screen().height)};
            if (hitAt(e, s) == &table) return s;
        }
    return std::nullopt;
}

bool personCanDraw(Engine& e) {
    MgrGame* m = gameOf(e);
    DeckPl* hand = personHand(m);
    // A hand that is not null also proves m is not null, so m can be used from here on.
    if (!hand || !m->gameStarted || m->idxCurrPl != 0 || m->players[0]->pescaOK) return false;
    // A card still moving keeps `wait turn` pending even when the turn has already passed to seat
    // 0.
    return std::none_of(hand->myDeck.begin(), hand->myDeck.end(), [](const Card* c) { return c->isMoveOn(); });
}

bool panelShown(Engine& e) {
    GameObject* p = e.scene() ? e.scene()->find("panelStatistiche") : nullptr;
    // The panel can be in the scene while hidden, so finding it is not enough.
    return p && p->activeInHierarchy();
}

}  // namespace

std::string ScriptError::text() const { return "script:" + std::to_string(line) + ": " + message; }

ParsedScript parseScript(std::string_view text) {
    ParsedScript out;
    int line = 0;
    size_t start = 0;
    // The last line sets end to the text's size and start to one past it, which ends the loop.
    // "dump\n" is therefore read as two lines, the second blank.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(start, end - start);
        // Counted before blank and comment lines are skipped, so an error names the line as an
        // editor shows it.
        ++line;
        start = end + 1;
        // A '#' cuts the line wherever it stands, inside a word too: "tap ui A#1" is read as "tap
        // ui A".
        if (size_t hash = l.find('#'); hash != std::string_view::npos) l = l.substr(0, hash);
        const std::vector<std::string_view> w = words(l);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = line;
        if (auto bad = parseLine(w, c)) {
            // One bad line empties the list, so no part of a faulty script is played.
            out.commands.clear();
            out.error = ScriptError{line, *bad};
            return out;
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

// ---- running ----

ScriptRunner::ScriptRunner(Engine& engine, std::vector<ScriptCommand> commands)
    : engine_(engine), commands_(std::move(commands)) {}

double ScriptRunner::now() const { return engine_.time(); }

ScriptRunner::Status ScriptRunner::tick() {
    // A finished or failed runner keeps its result however often it is ticked.
    if (status_ != Status::Running) return status_;
    bool begunNow = false;
    for (;;) {
        // When the last command ends in the tick it began, that tick still returns Running;
        // Finished comes from the next one, after the command's frame.
        if (next_ >= commands_.size()) return status_ = Status::Finished;
        const ScriptCommand& c = commands_[next_];
        // Runs once per command. phase_, moves_ and begun_ belong to the command under way and
        // start afresh; point_ and dragTo_ are set by tap and drag before they are used.
        if (!started_) {
            started_ = begunNow = true;
            phase_ = 0;
            moves_ = 0;
            begun_ = now();
        }
        const Step s = advance(c);
        if (s == Step::Error) return status_ = Status::Failed;
        if (s == Step::Pending) return status_;
        ++next_;
        started_ = false;
        // A command done in the tick it began still gets its frame; one that took frames is
        // followed at once by the next.
        if (begunNow) return status_;
    }
}

void ScriptRunner::stop(const std::string& why) {
    if (status_ != Status::Running) return;
    // The last command may be done while status_ is still Running. next_ is then past the end, and
    // the last command's line is reported, or 0 for an empty script.
    const int line = next_ < commands_.size() ? commands_[next_].line : (commands_.empty() ? 0 : commands_.back().line);
    if (held_) engine_.input().pointerUp(point_);
    held_ = false;
    error_ = ScriptError{line, why};
    status_ = Status::Failed;
}

ScriptRunner::Step ScriptRunner::fail(const ScriptCommand& c, std::string message) {
    // a press the script holds must not stay down, in a window the person plays on
    if (held_) engine_.input().pointerUp(point_);
    held_ = false;
    error_ = ScriptError{c.line, std::move(message)};
    return Step::Error;
}

// In lenient mode this returns Done, so tick goes on to the next command as if this one had been
// carried out. The press is let go first, since drag can miss with the pointer already down.
ScriptRunner::Step ScriptRunner::miss(const ScriptCommand& c, std::string message) {
    if (!lenient) return fail(c, std::move(message));
    if (held_) engine_.input().pointerUp(point_);
    held_ = false;
    std::fprintf(stderr, "%s\n", ScriptError{c.line, "saltato: " + message}.text().c_str());
    return Step::Done;
}

ScriptRunner::Step ScriptRunner::advance(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Tap: return tap(c);
    case K::Drag: return drag(c);
    case K::Key:
        // handed out at the start of the frame that follows, as a key of the keyboard is
        engine_.input().keyDown(c.key);
        return Step::Done;
    // The margin matters because sixty steps of 1/60 can add up to a hair under 1, which would
    // cost `wait 1` an extra frame. `wait 0` is done in its first tick but still gets its frame.
    case K::Wait: return now() >= begun_ + c.seconds - kEps ? Step::Done : Step::Pending;
    // The condition is worked out anew at each tick; waitFor only weighs the result against the
    // time limit.
    case K::WaitTurn: return waitFor(c, personCanDraw(engine_), "non è ancora il turno del giocatore");
    case K::WaitPanel: return waitFor(c, panelShown(engine_), "il pannello di fine partita non è comparso");
    case K::Screenshot: {
        if (!screenshot) return fail(c, "screenshot non disponibile qui");
        std::string why;
        if (!screenshot(c.name, why)) return fail(c, "screenshot: " + (why.empty() ? c.name : why));
        return Step::Done;
    }
    case K::Deal: {
        MgrGame* m = gameOf(engine_);
        if (!m) return miss(c, "deal vale solo nella scena Game");
        m->rigNextDeal(c.number, c.codes);
        return Step::Done;
    }
    case K::Dump:
        // Taken before the coming frame runs, so it shows the state the previous frame left
        // behind.
        dumps_.push_back(dumpSceneState(engine_));
        if (onDump) onDump(dumps_.back());
        return Step::Done;
    }
    return Step::Done;
}

ScriptRunner::Step ScriptRunner::waitFor(const ScriptCommand& c, bool ready, const char* what) {
    // Tested before the limit, so a condition met in the very last tick still counts. Running out
    // of time goes to fail, not miss, and ends the script in lenient mode as well.
    if (ready) return Step::Done;
    if (now() >= begun_ + kWaitLimit - kEps)
        return fail(c, "dopo " + std::to_string(int(kWaitLimit)) + " secondi di gioco " + what);
    return Step::Pending;
}

// Returns true with screen set, or false with the reason in why and screen untouched. The returns
// of the form `why = ..., false` use the comma operator: they store the text, then return false.
bool ScriptRunner::findPoint(const ScriptCommand& c, Vec2& screen, std::string& why) {
    using T = ScriptCommand::Target;
    // Handled before the game is looked up, so interface elements can be tapped in scenes that
    // have no MgrGame, such as a menu.
    if (c.target == T::Ui) {
        GameObject* o = engine_.scene() ? engine_.scene()->find(c.name) : nullptr;
        if (!o) return why = "nessun elemento " + quoted(c.name), false;
        if (!o->ui) return why = quoted(c.name) + " non è un elemento dell'interfaccia", false;
        if (!o->activeInHierarchy()) return why = quoted(c.name) + " non è visibile", false;
        auto p = visiblePoint(engine_, *o, false);
        if (!p) return why = quoted(c.name) + " non si può premere (coperto o senza area)", false;
        screen = *p;
        return true;
    }
    MgrGame* m = gameOf(engine_);
    if (!m) return why = "non c'è una partita aperta", false;
    GameObject* target = nullptr;
    std::string what;
    // Card and Table search for their point in their own way and return from inside the switch.
    // Stock, Pile and Column only set target and what, and share the search after it.
    switch (c.target) {
    case T::Card: {
        Card* card = handCard(personHand(m), c.card);
        if (!card) return why = c.token + " non è nella mano del giocatore", false;
        // Left part first, because the next card of the row covers the right.
        auto p = visiblePoint(engine_, *card->myObj, true);
        if (!p) return why = "nessun punto visibile di " + c.token, false;
        screen = *p;
        return true;
    }
    case T::Stock:
        target = m->deckGame ? m->deckGame->myObj : nullptr;
        what = "il mazzo";
        break;
    case T::Pile: {
        Card* top = m->discardArea ? m->discardArea->lookDiscardCard() : nullptr;
        if (!top) return why = "la pila degli scarti è vuota", false;
        target = top->myObj;
        what = "la carta in cima agli scarti";
        break;
    }
    case T::Table: {
        GameObject* table = m->myTable ? m->myTable->myObj : nullptr;
        if (!table || !table->pressable) return why = "il tavolo non si può premere", false;
        auto p = freeTablePoint(engine_, *table);
        if (!p) return why = "nessun punto libero del tavolo", false;
        screen = *p;
        return true;
    }
    case T::Column: {
        // Without a table the iterator is only a placeholder; the test below checks myTable first,
        // so it is not compared with anything.
        auto it = m->myTable ? m->myTable->colAppo.find(c.number) : MyTable::Columns::iterator{};
        if (!m->myTable || it == m->myTable->colAppo.end() || it->second.empty())
            return why = "la colonna " + std::to_string(c.number) + " non c'è sul tavolo", false;
        target = it->second.back()->myObj;
        what = "l'ultima carta della colonna " + std::to_string(c.number);
        break;
    }
    case T::Ui: break;
    }
    // Reached with null when the game has no stock deck to press.
    if (!target) return why = what + " non c'è", false;
    auto p = visiblePoint(engine_, *target, false);
    if (!p) return why = "nessun punto visibile per " + what, false;
    screen = *p;
    return true;
}

// Phase 0 presses, 1 notes the time, 2 holds, 3 waits for the game to act. With frames of 1/60 s
// and a press queued at t = 0, pressed_ becomes 1/60 and the release is queued at 6/60, the first
// tick to reach kTapHold.
ScriptRunner::Step ScriptRunner::tap(const ScriptCommand& c) {
    switch (phase_) {
    case 0: {
        std::string why;
        if (!findPoint(c, point_, why)) return miss(c, why);
        engine_.input().pointerDown(point_);
        held_ = true;
        phase_ = 1;
        return Step::Pending;
    }
    case 1:
        pressed_ = now();  // the frame just run handed the press out
        phase_ = 2;
        [[fallthrough]];
    case 2:
        // press and release kTapHold apart, both handed out at the start of a frame
        if (now() < begun_ + kTapHold - kEps) return Step::Pending;
        engine_.input().pointerUp(point_);
        held_ = false;
        phase_ = 3;
        return Step::Pending;
    // Counted from the press, not the release, because the card's own delay starts with the press.
    default: return now() >= pressed_ + durations::HOLD_TO_DRAG + kTapSettle - kEps ? Step::Done : Step::Pending;
    }
}

// Phase 0 checks the target and presses, 1 and 2 hold until the card comes loose, 3 moves and
// releases, 4 leaves one frame for the drop. The card must report isDrag before the pointer moves.
ScriptRunner::Step ScriptRunner::drag(const ScriptCommand& c) {
    switch (phase_) {
    case 0: {
        MgrGame* m = gameOf(engine_);
        if (!m) return miss(c, "non c'è una partita aperta");
        DeckPl* hand = personHand(m);
        Card* card = handCard(hand, c.card);
        if (!card) return miss(c, c.token + " non è nella mano del giocatore");
        if (c.target != ScriptCommand::Target::Card) {
            // the drop point is found before the card leaves the row and covers it
            std::string why;
            if (!findPoint(c, dragTo_, why)) return miss(c, why);
        } else if (c.number >= hand->getNunCardDeck())
            return miss(c, "il posto " + std::to_string(c.number) + " non c'è: la mano ha " +
                               std::to_string(hand->getNunCardDeck()) + " carte (posti da 0)");
        auto p = visiblePoint(engine_, *card->myObj, true);
        if (!p) return miss(c, "nessun punto visibile di " + c.token);
        point_ = *p;
        engine_.input().pointerDown(point_);
        held_ = true;
        phase_ = 1;
        return Step::Pending;
    }
    case 1:
        pressed_ = now();
        phase_ = 2;
        [[fallthrough]];
    case 2: {
        if (now() < pressed_ + durations::HOLD_TO_DRAG + kTapSettle - kEps) return Step::Pending;
        // Looked up again instead of kept from phase 0: frames have run since, and the hand may no
        // longer hold the card.
        DeckPl* hand = personHand(gameOf(engine_));
        Card* card = handCard(hand, c.card);
        if (!card || !card->isDrag) return miss(c, c.token + " non si trascina");
        // The drop point of these targets was already found in phase 0; only a place of the row is
        // worked out below.
        if (c.target != ScriptCommand::Target::Card) {
            phase_ = 3;
            return Step::Pending;
        }
        // The drop goes between the cards that are to lie either side of it, so that no other card
        // stands at the same x: the row is put in order by x.
        std::vector<Card*> others;
        for (Card* k : hand->myDeck)
            if (k != card) others.push_back(k);
        // n indexes the row without the dragged card. In a row A B C D, dragging A to place 2
        // leaves B C D, and the drop falls midway between C and D, giving B C A D with A at place
        // 2.
        const size_t n = size_t(c.number);
        const float step = hand->stepFor(hand->getNunCardDeck());
        float x = card->xPosition();  // a hand of one card
        // The ends have a neighbour on one side only, so the drop goes one step beyond the first
        // or last card.
        if (!others.empty() && n == 0) x = others.front()->xPosition() - step;
        else if (!others.empty() && n >= others.size()) x = others.back()->xPosition() + step;
        else if (!others.empty()) x = (others[n - 1]->xPosition() + others[n]->xPosition()) / 2;
        // along the row at the height it was pressed
        const float toX = engine_.camera().worldToScreen({x, 0}).x;
        // The step past either end can leave the screen; the clamp keeps the drop between 0 and
        // width - 1.
        dragTo_ = {std::clamp(toX, 0.0f, float(engine_.screen().width) - 1), point_.y};
        phase_ = 3;
        [[fallthrough]];
    }
    case 3:
        if (moves_ < kDragSteps) {
            ++moves_;
            // Goes from 1/8 to 8/8, so the last move lands on dragTo_ itself. From x = 100 to x =
            // 180 the pointer visits 110, 120 and so on to 180, and the release follows a tick
            // later at the same spot.
            const float f = float(moves_) / float(kDragSteps);
            engine_.input().pointerMove({point_.x + (dragTo_.x - point_.x) * f, point_.y + (dragTo_.y - point_.y) * f});
            return Step::Pending;
        }
        engine_.input().pointerUp(dragTo_);
        held_ = false;
        phase_ = 4;
        return Step::Pending;
    default: return Step::Done;  // the frame after the release has laid out the row
    }
}

ScriptResult runScript(HeadlessBackend& driver, std::string_view text, ScriptRunner::Screenshot screenshot) {
    ScriptResult out;
    ParsedScript parsed = parseScript(text);
    // A syntax error returns before the driver is touched, so the game has not moved a frame.
    if (parsed.error) {
        out.line = parsed.error->line;
        out.message = parsed.error->message;
        return out;
    }
    ScriptRunner runner(driver.engine(), std::move(parsed.commands));
    runner.screenshot = std::move(screenshot);
    // The lambda holds runner by reference, which works because drive is called and left while
    // runner is in scope. Any status but Running ends the loop.
    driver.drive([&runner] { return runner.tick() == ScriptRunner::Status::Running; });
    // Still Running here means that drive ended on its own; stop turns that into a failure
    // carrying the current line.
    if (runner.status() == ScriptRunner::Status::Running)
        runner.stop("il gioco si è fermato prima della fine dello script");
    out.ok = runner.status() == ScriptRunner::Status::Finished;
    if (runner.error()) {
        out.line = runner.error()->line;
        out.message = runner.error()->message;
    }
    // Copied after a failure too, so the caller gets the dumps made up to that point.
    out.dumps = runner.dumps();
    return out;
}
