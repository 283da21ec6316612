/*
 * Runs whole games with the computer in every seat, checks them and boils them down to hashes. In
 * a scene run, start opens the game, afterFrame compares a snapshot of the table with the last
 * one, and onMove, endGame and nextGame carry the run from move to move and game to game; the
 * first fault lands in failure_ and stops it. The model runs play the same seeds through play's
 * functions, with no engine. Both sides use consecutive seeds and build the same result records,
 * which the signature functions fold into one number. Any change to what is mixed, or to its
 * order, changes the signatures.
 */
#include "players/SelfPlay.hpp"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <cstdio>
#include <limits>

#include "card/Card.hpp"
#include "card/CardToken.hpp"
#include "deck/DeckCard.hpp"
#include "deck/DeckPl.hpp"
#include "deck/DiscardArea.hpp"
#include "deck/UtilGame.hpp"
#include "game/GameDump.hpp"
#include "game/GameRecorder.hpp"
#include "game/GameScene.hpp"
#include "game/RecordFiles.hpp"
#include "game/MgrGame.hpp"
#include "platform/DataFiles.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "play/Random.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "play/Game.hpp"
#include "players/Giocatore.hpp"
#include "rules/Scala40.hpp"
#include "table/MyTable.hpp"
#include "ui/MgrMessage.hpp"
#include "ui/Settings.hpp"
#include "ui/Speech.hpp"

namespace {

// The starting value of every game hash and signature. A hash must begin here, not at zero, to be
// comparable with another run's.
constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Folds one 64-bit value into the hash, FNV-1a style: xor a byte, then multiply, eight times. The
// bytes are taken by shifting, lowest first, so the result is the same whatever the machine's byte
// order. Multiplication wraps modulo 2^64, which is defined for unsigned values.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xff;
        h *= kFnvPrime;
    }
    return h;
}

// One number per card, from value, suit and back, for cheap comparison of snapshots. Value 5, suit
// 2, back 1 gives (5*8+2)*2+1 = 85, and the same card with back 0 gives 84. The numbers stay
// distinct as long as the suit is below 8 and the back is 0 or 1.
int identity(const Card* c) { return (c->valore * 8 + c->seme) * 2 + c->dorso; }

using play::inPlay;

// Writes the entries of the seats in play as a JSON array. The comma depends on what has been
// written so far, not on the seat index, because skipped seats may lie before or between the
// others.
std::string seatList(const std::array<int, 4>& v, int players) {
    std::string out = "[";
    for (int s = 0; s < 4; ++s) {
        if (!inPlay(s, players)) continue;
        if (out.size() > 1) out += ",";
        out += std::to_string(v[size_t(s)]);
    }
    return out + "]";
}

}  // namespace

// The hash goes out as a quoted string of 16 hex digits, since many JSON readers hold numbers as
// doubles and would round a 64-bit value. A game without a winner gives null rather than -1.
std::string SelfPlayGame::json() const {
    char secs[32], hex[24];
    std::snprintf(secs, sizeof secs, "%.3f", seconds);
    std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
    return "{\"seed\":" + std::to_string(seed) + ",\"players\":" + std::to_string(players) +
           ",\"first\":" + std::to_string(first) + ",\"winner\":" + (winner < 0 ? "null" : std::to_string(winner)) +
           ",\"turns\":" + seatList(turns, players) + ",\"cards\":" + seatList(cards, players) +
           ",\"seconds\":" + secs + ",\"moves\":" + std::to_string(moves) + ",\"hash\":\"" + hex + "\"}";
}

SelfPlay::SelfPlay(Engine& engine, Config config, std::function<void(std::uint64_t)> reseed)
    : engine_(engine), config_(config), reseed_(std::move(reseed)) {}

// Finds the manager of the open game scene, or null when another scene or none is open. The scene
// is checked before the cached pointer is handed out, so a scene that has been left gives null and
// afterFrame can report it.
MgrGame* SelfPlay::mgr() const {
    Scene* scene = engine_.scene();
    if (!scene || scene->name() != "Game") return nullptr;
    if (mgr_) return mgr_;
    GameObject* o = scene->find("MgrGame");
    return o ? o->getComponent<MgrGame>() : nullptr;
}

// Order matters here: the seed is set before the scene opens, so that the first shuffle already
// draws from it, and the seats are made automatic before any frame runs. If no manager is found
// the run ends at once with a failure.
void SelfPlay::start() {
    if (reseed_) reseed_(gameSeed(config_.seed, 0));
    engine_.loadScene("Game");
    // Cleared first because mgr() prefers the cached pointer; it has to look the manager up in the
    // scene just loaded.
    mgr_ = nullptr;
    mgr_ = mgr();
    if (!mgr_) {
        failure_ = "self-play: the game scene did not open";
        return;
    }
    for (Giocatore* p : mgr_->players) p->setAutomatic(true);
    // a game's moves and their hash are the game in play's, as on the model alone
    mgr_->moveObservers.push_back([this](int, const play::Move&, const play::Position& p) {
        // Runs for each move the manager reports. It writes to whichever game game_ holds at that
        // moment, and it captures this, so the SelfPlay object must live as long as the manager
        // may report moves.
        ++game_.moves;
        game_.hash = play::hashPosition(game_.hash, p);
    });
    // the run checks after every move what the manager would check every frame
    mgr_->selfCheck = false;
    game_ = SelfPlayGame{};
    game_.seed = gameSeed(config_.seed, 0);
    game_.players = mgr_->numeroPl;
    game_.hash = kFnvBasis;
    startTime_ = engine_.time();
    startFrame_ = engine_.frameCount();
    // The baseline: the first afterFrame compares with this, so the opening state itself is not
    // taken for a move.
    last_ = snapshot();
}

// Condenses the table into a few numbers that can be compared every frame. Counts alone would miss
// an exchange, such as a joker swapped for the card it stands for, so the sums of identities are
// kept beside them. Needs mgr_ to be set.
SelfPlay::Snapshot SelfPlay::snapshot() const {
    Snapshot s;
    const MgrGame& m = *mgr_;
    s.cur = m.idxCurrPl;
    for (int k = 0; k < 4; ++k) {
        const Giocatore* p = m.players[size_t(k)];
        const std::vector<Card*>& h = p->myDeck->myDeck;
        s.hand[size_t(k)] = int(h.size());
        int sum = 0;
        for (const Card* c : h) sum += identity(c);
        s.handSum[size_t(k)] = sum;
        // One bit per seat: with seats 0 and 2 opened the mask is 1 + 4 = 5. onMove tests single
        // seats with 1u << s.
        if (p->aperturaOk) s.opened |= 1u << k;
        if (p->pescaOK) s.drawn |= 1u << k;
    }
    const std::vector<Card*>& pile = m.discardArea->disCards;
    s.pile = int(pile.size());
    s.pileTop = pile.empty() ? 0 : identity(pile.back());
    for (const auto& [k, col] : m.myTable->colAppo) {
        ++s.columns;
        s.tableCards += int(col.size());
        for (const Card* c : col) s.tableSum += identity(c);
    }
    s.stock = m.deckGame->count();
    return s;
}

// Adds up the worth of the table columns whose key is fromColumn or higher, and lists each value
// in *each when given. onMove passes the number of columns there were when the turn began: with 3
// columns then, keys 0 to 2 are skipped and key 3 onwards counts. This relies on new columns
// getting keys above the older ones.
int SelfPlay::openedPoints(int fromColumn, std::string* each) const {
    int points = 0;
    for (const auto& [k, col] : mgr_->myTable->colAppo) {
        if (k < fromColumn) continue;
        // The meld check writes on jokers and aces: judge copies, and unfrozen ones, as the play was
        // judged before it went down (a frozen joker may count nothing later).
        std::vector<CardRecord> copies;
        for (const Card* c : col) {
            copies.emplace_back(*c);
            copies.back().valoreOrdFreez = copies.back().mySemeOrderFreez = -1;
        }
        CardList list;
        // The pointers are taken in a second loop, once copies has stopped growing; a reallocation
        // during the first would leave earlier ones dangling.
        for (CardRecord& r : copies) list.push_back(&r);
        Scala40::sortListByValore(list);
        const int v = Scala40::chkCombinaziona(list);
        points += v;
        if (each) *each += (each->empty() ? "" : " + ") + std::to_string(v);
    }
    return points;
}

// One step of the run's state. A finished or failed run does nothing; then come the two waiting
// states, between games, which return early so that clearing the table and shuffling are not
// judged as moves; only then is the frame compared with the last. The changes of a frame are
// checked before the game's end is, because endGame relies on the emptySeat_ that onMove sets.
void SelfPlay::afterFrame() {
    if (done_ || failure_) return;
    MgrGame* m = mgr();
    if (!m || m != mgr_) {
        failure_ = "self-play: the game scene has gone (seed " + std::to_string(game_.seed) + ")";
        return;
    }
    if (waitingPanel_) {
        const bool shown = !m->mgrMessage || m->mgrMessage->panelShown();
        if (shown && panelSince_ < 0) panelSince_ = engine_.time();
        // The panel's time counts from the first frame that finds it shown. The small tolerance
        // keeps rounding in the clock from costing an extra frame. Without a message object the
        // panel counts as shown, so the run goes on.
        if (shown && engine_.time() - panelSince_ + 1e-9 >= config_.panelSeconds) nextGame();
        else if (!shown && !(engine_.nextTaskDue() < std::numeric_limits<double>::infinity()))
            failure_ = "self-play: the end-of-game panel never showed (seed " + std::to_string(game_.seed) + ")";
        return;
    }
    // Until the stock is full again the old game's cards are still on their way, and a snapshot
    // would show changes that belong to no game. The clock and the baseline are therefore taken
    // anew at the full stock, and that frame is not checked further.
    if (waitingDeal_) {
        // the shuffle has filled the stock: the next game's deal begins
        if (m->deckGame->count() != UtilGame::NUM_CARDS) return;
        waitingDeal_ = false;
        startTime_ = engine_.time();
        startFrame_ = engine_.frameCount();
        last_ = snapshot();
        return;
    }
    const Snapshot now = snapshot();
    if (!(now == last_)) {
        // Copied because last_ is overwritten before onMove, which takes its arguments by
        // reference and needs the old state.
        const Snapshot before = last_;
        last_ = now;
        onMove(before, now);
        if (failure_) return;
    }
    // The current seat is -1 both before the first turn and after the end; dealt_ tells the two
    // apart.
    if (dealt_ && m->idxCurrPl == -1) {
        endGame(now);
        return;
    }
    // Passing the same snapshot twice makes fail report that no move was made, since the fault
    // lies in the time passed and not in a change.
    if (engine_.time() - startTime_ > config_.capSeconds) {
        fail("the game has not ended within " + std::to_string(int(config_.capSeconds)) + " s of game time", now, now);
        return;
    }
    // The due time is infinite when no task is waiting. Nothing would then ever wake the game, so
    // this is reported at once instead of after the whole time cap.
    if (!(engine_.nextTaskDue() < std::numeric_limits<double>::infinity()))
        fail("the game has stalled: it has not ended and no task is left to wake", now, now);
}

// Judges one change of the table. Turn counting and the first seat are recorded whether or not
// checks are on, as the results need them; the rules are tested only with config_.check. The first
// fault returns, so a later one in the same frame is not reported.
void SelfPlay::onMove(const Snapshot& before, const Snapshot& now) {
    const MgrGame& m = *mgr_;

    if (now.cur != before.cur && now.cur != -1) {
        if (before.cur == -1) {
            if (dealt_) return fail("the turn came back after the game had ended", before, now);
            dealt_ = true;
            game_.first = now.cur;
            if (config_.check && now.cur != m.idxInitPl)
                return fail("the first turn went to seat " + std::to_string(now.cur) + ", not to the seat that begins",
                            before, now);
        } else if (config_.check && now.cur != m.nextSeatInPlay(before.cur)) {
            return fail("the turn went from seat " + std::to_string(before.cur) + " to seat " + std::to_string(now.cur),
                        before, now);
        }
        // A seat with no card has ended the game, so the next change of turn must be to -1, which
        // never enters this block. Any other seat getting the turn is a fault.
        if (config_.check && emptySeat_ != -1)
            return fail("the turn passed on from seat " + std::to_string(emptySeat_) + ", which holds no card", before,
                        now);
        ++game_.turns[size_t(now.cur)];
        // Remembers where this seat's own melds will start; openedPoints uses it to leave out
        // columns laid before the turn.
        columnsAtTurn_[size_t(now.cur)] = now.columns;
    }
    if (!config_.check) return;

    const std::vector<std::string> bad = m.chkConsistency();
    if (!bad.empty()) return fail(bad.front(), before, now);
    // what a lay-off or exchange may leave: no joker beside the card it stands for (judged on copies)
    for (const auto& [k, col] : m.myTable->colAppo) {
        // Copies as in openedPoints, but with frozen values left as they are: here the column is
        // judged as it lies, not as it was when first laid.
        std::vector<CardRecord> copies;
        for (const Card* c : col) copies.emplace_back(*c);
        CardList list;
        for (CardRecord& r : copies) list.push_back(&r);
        Scala40::sortListByValore(list);
        if (!MgrGame::chkAppoggio(list))
            return fail("table column " + std::to_string(k) + " is no meld a lay-off may leave", before, now);
    }

    for (int s = 0; s < 4; ++s) {
        if (!m.seatInPlay(s)) continue;
        const unsigned bit = 1u << s;
        if ((before.opened & bit) && !(now.opened & bit))
            return fail("seat " + std::to_string(s) + " is no longer counted as opened", before, now);
        // The moment of opening: the bit was clear before and is set now. The points are counted
        // over all columns new since the turn began, so an opening of several melds, say 21 + 24 =
        // 45, passes as a whole though neither reaches 40 alone.
        if (!(before.opened & bit) && (now.opened & bit)) {
            if (s != now.cur) return fail("seat " + std::to_string(s) + " opened out of its turn", before, now);
            std::string each;
            const int pts = openedPoints(columnsAtTurn_[size_t(s)], &each);
            if (pts < Scala40::VAL_APERTURA)
                return fail("seat " + std::to_string(s) + " counts as opened with " + std::to_string(pts) +
                                " points laid in its turn (" + each + ")",
                            before, now);
        }
        // Before the deal all hands are empty, hence dealt_. The turn may already be -1 when the
        // last throw and the end fall in one frame, so that is allowed too. The seat is noted for
        // the turn check above and for endGame.
        if (dealt_ && now.hand[size_t(s)] == 0) {
            if (now.cur != -1 && now.cur != s)
                return fail("seat " + std::to_string(s) + " holds no card out of its turn", before, now);
            emptySeat_ = s;
        }
    }
}

// Closes the game's record from the last snapshot, hands it on and prepares the next one. With no
// empty hand the winner stays -1, which the checks accept only when the stock has run out.
void SelfPlay::endGame(const Snapshot& now) {
    const MgrGame& m = *mgr_;
    const int players = m.numeroPl;
    game_.winner = -1;
    for (int s = 0; s < 4; ++s) {
        if (!inPlay(s, players)) continue;
        game_.cards[size_t(s)] = now.hand[size_t(s)];
        // a seat out of a match holds nothing and wins nothing (the winner never goes out)
        if (now.hand[size_t(s)] == 0 && m.seatInPlay(s)) game_.winner = s;
    }
    if (config_.check && game_.winner == -1 && now.stock != 0)
        return fail("the game ended with no winner and " + std::to_string(now.stock) + " cards in the stock", now, now);
    if (config_.check && game_.winner != -1 && emptySeat_ != game_.winner)
        return fail("the winner's hand emptied outside its turn", now, now);
    game_.seconds = engine_.time() - startTime_;
    // Plus one makes the missing winner 0 and seats 0 to 3 the values 1 to 4, so a drawn game also
    // leaves its mark on the hash.
    game_.hash = mix(game_.hash, std::uint64_t(game_.winner + 1));
    games_.push_back(game_);
    if (onGame) onGame(games_.back());
    if (int(games_.size()) >= config_.games) {
        done_ = true;
        return;
    }
    // Prepared before the panel closes, because nextGame takes the seed from here. The index is
    // the number of games finished: after the first game of a run seeded 10, the next seed is 11.
    game_ = SelfPlayGame{};
    game_.seed = gameSeed(config_.seed, int(games_.size()));
    game_.players = players;
    game_.hash = kFnvBasis;
    dealt_ = false;
    emptySeat_ = -1;
    columnsAtTurn_ = {};
    waitingPanel_ = true;
}

void SelfPlay::nextGame() {
    // the next game as soon as the panel shows, as a press on its "Nuova partita" would start it
    waitingPanel_ = false;
    panelSince_ = -1;
    waitingDeal_ = true;
    // The seed must be in place before the next line asks for the new game, or the shuffle would
    // continue the previous game's random sequence and the game could not be repeated from its
    // seed.
    if (reseed_) reseed_(game_.seed);
    if (mgr_->mgrMessage) mgr_->mgrMessage->closeStatistics();
    else mgr_->newMano();
}

namespace {

// Gives an empty string when nothing changed, so fail can join all the parts and show just the
// differences, such as " hand0 13->14 pile 5->4" for a take from the pile.
std::string describe(const char* what, int a, int b) {
    return a == b ? std::string() : std::string(" ") + what + " " + std::to_string(a) + "->" + std::to_string(b);
}

}  // namespace

// Sets failure_, which ends the run, with what is needed to repeat and understand the fault: the
// seed, the place in the run, the differences between the snapshots and a dump of the state.
// Callers return straight after it, so the first message is not overwritten.
void SelfPlay::fail(const std::string& what, const Snapshot& before, const Snapshot& now) {
    std::string move;
    move += describe("turn", before.cur, now.cur);
    for (int s = 0; s < 4; ++s) move += describe(("hand" + std::to_string(s)).c_str(), before.hand[size_t(s)], now.hand[size_t(s)]);
    move += describe("pile", before.pile, now.pile);
    move += describe("columns", before.columns, now.columns);
    move += describe("table cards", before.tableCards, now.tableCards);
    move += describe("stock", before.stock, now.stock);
    move += describe("opened", int(before.opened), int(now.opened));
    move += describe("drawn", int(before.drawn), int(now.drawn));
    char at[64];
    std::snprintf(at, sizeof at, "%.3f", engine_.time() - startTime_);
    failure_ = "self-play failure: seed " + std::to_string(game_.seed) + " (game " + std::to_string(games_.size()) +
               " of the run), move " + std::to_string(game_.moves) + " at " + at + " s of the game: " + what +
               "\nmove:" + (move.empty() ? " none" : move) + "\nstate: " + dumpGameState(*mgr_, engine_.time());
}

// Tells the headless driver whether it may jump over idle frames. A wrong true would skip frames
// in which a card glides or an input waits, and change the game's timing.
bool SelfPlay::quiet() const {
    // a press held or an event queued (a key, a click) acts on the next frame: no skipping past it
    if (engine_.input().pointerHeld() || engine_.input().pending()) return false;
    const Scene* scene = engine_.scene();
    if (!scene) return true;
    bool moving = false;
    scene->forEachLive([&](GameObject& o) {
        // The walk visits every live object; once a moving card is found the rest pass untouched,
        // or a later card at rest would reset the answer.
        if (moving) return;
        if (const Card* c = o.getComponent<Card>()) moving = c->isMove || c->isMoving || c->isDrag;
    });
    return !moving;
}

// ---- the headless run ----

namespace {

// A statistics folder of the run's own, for a run given none: the end-of-game panel reads the counts.
struct TempFiles {
    std::string dir;
    std::unique_ptr<DataFiles> files;
    explicit TempFiles(Log& log) {
        std::error_code ec;
        std::string base = std::filesystem::temp_directory_path(ec).string();
        if (ec || base.empty()) base = "/tmp";
        std::string pattern = base + "/scala40-selfplay-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs the writable buffer of pattern. On
        // failure dir stays empty, and the destructor then removes nothing.
        if (::mkdtemp(pattern.data())) dir = pattern;
        files = std::make_unique<DataFiles>(dir.empty() ? pattern : dir + "/files", log);
    }
    ~TempFiles() {
        // The error_code form of remove_all reports trouble without throwing for file system
        // errors, which matters in a destructor; the result is ignored.
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

// Builds the services, engine, run and driver, in that order. The engine holds pointers to the
// preferences, random source, audio and temporary files, so these are declared before it and are
// destroyed after it. Nothing is written to the caller's preferences.
SelfPlayResult runSelfPlay(const EngineServices& base, const ScreenInfo& screen, const SelfPlayRun& run,
                           const std::function<void(const SelfPlayGame&)>& onGame) {
    std::unique_ptr<TempFiles> temp;
    // The temporary folder needs a log to be built with; with neither files nor a log given, the
    // run goes on without files.
    if (!base.files && base.log) temp = std::make_unique<TempFiles>(*base.log);
    MemoryPrefs prefs;
    prefs.setInt("numPlayer", play::tableSize(run.players));
    settings::writeMenuDefaults(prefs);
    prefs.setInt(settings::kComputerLevel, int(run.level));
    if (run.matchLimit) {
        prefs.setInt(settings::kMatchMode, 1);
        prefs.setInt(settings::kMatchLimit, run.matchLimit);
    }
    settings::setHouseRules(prefs, run.matchLimit != 0, run.rules());
    prefs.setInt("audioState", 0);
    prefs.setInt("vibrateState", 0);
    prefs.setInt("privacyPolicyAccepted", 1);
    Random random(run.seed);
    RecordingAudio silent;
    EngineServices s = base;
    if (temp) s.files = temp->files.get();
    s.prefs = &prefs;
    s.random = &random;
    s.audio = &silent;
    s.ads = nullptr;  // adverts keep their own time and change nothing of a game

    SelfPlayResult result;
    Engine engine(s, screen);
    if (run.recordDir.empty()) {
        engine.registerScene("Game", buildGameScene);
    } else {
        engine.registerScene("Game", [dir = run.recordDir](Scene& scene) {
            buildGameScene(scene);
            attachGameRecorder(scene, dir);
        });
    }
    if (!run.speechLog.empty()) setSpeechLog(engine, run.speechLog);
    // Assigns into the existing object instead of replacing it, so the engine's pointer to random
    // stays valid from game to game.
    SelfPlay play(engine, run.config(), [&random](std::uint64_t seed) { random = Random(seed); });
    play.onGame = onGame;
    HeadlessBackend driver(engine, HeadlessBackend::kDefaultFrame);
    if (run.skipIdle) driver.setQuiet([&play] { return play.quiet(); });
    driver.setAfterFrame([&play] { play.afterFrame(); });
    play.start();
    // Frames run until the play reports its end or a fault; both are set in afterFrame, so the
    // callbacks must be in place before this call.
    driver.drive([&play] { return !play.done() && !play.failure(); });
    result.games = play.games();
    result.failure = play.failure();
    result.framesRun = driver.framesRun();
    result.framesSkipped = driver.framesSkipped();
    result.seconds = engine.time();
    return result;
}

// Plays the games one after another on positions. The seat that began each game is handed to the
// next deal, so the games depend on their order and cannot be run separately or in parallel. A
// game that fails a check, or whose record cannot be written, ends the run and is not added to the
// results.
SelfPlayResult runModelSelfPlay(const SelfPlayRun& run, const std::function<void(const SelfPlayGame&)>& onGame) {
    SelfPlayResult result;
    const int players = play::tableSize(run.players);
    int first = -1;
    for (int i = 0; i < run.games; ++i) {
        const std::uint64_t seed = SelfPlay::gameSeed(run.seed, i);
        const int number = play::selfPlayDeal(seed, first, players);
        play::GameRecord record;
        record.dealNumber = number;
        record.players = players;
        record.person = {false, false, false, false};
        record.rules = run.rules();
        play::Position start = play::deal(number, players);
        // Dealt again under the run's rules, with the starting seat that the plain deal has just
        // given.
        start = play::dealHand(number, players, start.first, 0, run.rules());
        record.first = start.first;
        play::MoveObserver keep;
        if (!run.recordDir.empty())
            keep = [&record](int seat, const play::Move& m, const play::Position&) { record.lines.push_back({seat, false, m}); };
        // keep stays empty when no folder is given. Otherwise it refers to this round's record,
        // which outlives the call.
        play::PlayedGame g = play::playOut(std::move(start), run.check, keep, play::allAt(run.level));
        first = g.end.first;
        SelfPlayGame out;
        out.seed = seed;
        out.players = players;
        out.first = g.end.first;
        out.winner = g.end.winner;
        for (int s = 0; s < 4; ++s) {
            out.turns[size_t(s)] = g.end.seats[size_t(s)].turns;
            out.cards[size_t(s)] = int(g.end.seats[size_t(s)].hand.size());
        }
        out.moves = g.moves;
        out.hash = g.hash;
        if (!g.failure.empty()) {
            result.failure = "self-play failure: seed " + std::to_string(seed) + " (game " + std::to_string(i) +
                             " of the run, deal " + std::to_string(number) + "), " + g.failure;
            break;
        }
        if (!run.recordDir.empty()) {
            record.end = play::endOf(g.end);
            std::string why;
            if (!RecordFiles::write(run.recordDir, record, why)) {
                result.failure = "self-play: the record of seed " + std::to_string(seed) + " was not written: " + why;
                break;
            }
        }
        result.games.push_back(out);
        if (onGame) onGame(result.games.back());
    }
    return result;
}

// Mixes the results of both table sizes, four players first; the order is part of the signature. A
// failure does not stop the other size, but the first one is kept and the games count then falls
// short.
SelfPlaySignature selfPlaySignature(const EngineServices& base, const ScreenInfo& screen, bool model, play::Level level) {
    SelfPlaySignature sig;
    sig.hash = kFnvBasis;
    for (int players : {4, 2}) {
        SelfPlayRun run;
        run.players = players;
        run.games = kSignatureGames;
        run.seed = 1;
        run.level = level;
        const SelfPlayResult r = model ? runModelSelfPlay(run) : runSelfPlay(base, screen, run);
        for (const SelfPlayGame& g : r.games) {
            sig.hash = mix(sig.hash, g.seed);
            // Widened through a signed type first, so a winner of -1 becomes the same 64-bit
            // pattern on each platform.
            for (int v : {g.players, g.first, g.winner, g.moves}) sig.hash = mix(sig.hash, std::uint64_t(std::int64_t(v)));
            // Turns and cards share one value: 12 turns and 3 cards left give 12003. They cannot
            // run into each other while a hand is below 1000 cards.
            for (int s = 0; s < 4; ++s) sig.hash = mix(sig.hash, std::uint64_t(g.turns[size_t(s)] * 1000 + g.cards[size_t(s)]));
            sig.hash = mix(sig.hash, g.hash);
        }
        sig.games += int(r.games.size());
        if (r.failure && !sig.failure) sig.failure = r.failure;
    }
    return sig;
}

namespace {

// As seatList, for lists that may be shorter than four: a missing seat counts as 0. With
// nullNegative a negative entry is written as null, which the hand of going out uses for a seat
// that stayed in.
std::string seatsJson(const std::vector<int>& v, int players, bool nullNegative = false) {
    std::string out = "[";
    for (int s = 0; s < 4; ++s) {
        if (!inPlay(s, players)) continue;
        if (out.size() > 1) out += ",";
        const int x = size_t(s) < v.size() ? v[size_t(s)] : 0;
        out += nullNegative && x < 0 ? "null" : std::to_string(x);
    }
    return out + "]";
}

}  // namespace

std::string SelfPlayMatch::json() const {
    const int players = sheet.players;
    char hex[24];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
    std::vector<int> seats;
    for (int s = 0; s < 4; ++s)
        if (inPlay(s, players)) seats.push_back(s);
    std::string out = "{\"seed\":" + std::to_string(seed) + ",\"players\":" + std::to_string(players) +
                      ",\"limit\":" + std::to_string(sheet.limit) + ",\"seats\":[";
    for (size_t k = 0; k < seats.size(); ++k) out += (k ? "," : "") + std::to_string(seats[k]);
    out += "],\"hands\":[";
    // deals and firsts may be shorter than the list of hands and fall back to 0 and -1; closer and
    // doubled are read without a check and must have an entry for each hand.
    for (size_t h = 0; h < sheet.hands.size(); ++h) {
        out += h ? "," : "";
        out += "{\"deal\":" + std::to_string(h < deals.size() ? deals[h] : 0) +
               ",\"first\":" + std::to_string(h < firsts.size() ? firsts[h] : -1) + ",\"closer\":" +
               (sheet.closer[h] < 0 ? std::string("null") : std::to_string(sheet.closer[h])) +
               ",\"doubled\":" + (sheet.doubled[h] ? "true" : "false") + ",\"points\":" + seatsJson(sheet.hands[h], players) + "}";
    }
    const int winner = play::matchWinner(sheet);
    out += "],\"totals\":" + seatsJson(sheet.totals, players) + ",\"outAfterHand\":";
    std::vector<int> outAt = sheet.outAtHand;
    for (int& h : outAt) h = h < 0 ? -1 : h + 1;  // counted from 1, as the sheet shows them
    out += seatsJson(outAt, players, true) + ",\"winner\":" + (winner < 0 ? std::string("null") : std::to_string(winner)) +
           ",\"moves\":" + std::to_string(moves) + ",\"hash\":\"" + hex + "\"}";
    return out;
}

// Plays whole matches on the model. A limit that play does not accept becomes 101. A match that
// fails, or one of whose records could not be written, ends the run without being added to the
// results.
SelfPlayMatchResult runModelMatches(const SelfPlayRun& run, const std::function<void(const SelfPlayMatch&)>& onMatch) {
    SelfPlayMatchResult result;
    const int players = play::tableSize(run.players);
    const int limit = play::validLimit(run.matchLimit) ? run.matchLimit : 101;
    for (int i = 0; i < run.games; ++i) {
        const std::uint64_t seed = SelfPlay::gameSeed(run.seed, i);
        play::MoveObserver keep;
        play::GameRecord record;
        int hand = 0;
        if (!run.recordDir.empty())
            keep = [&record](int seat, const play::Move& m, const play::Position&) { record.lines.push_back({seat, false, m}); };
        std::string recordError;
        // each hand's record is written as it ends; the next hand's record starts empty
        play::HandObserver eachHand = [&](const play::Position& end, const play::MatchSheet& sheet) {
            ++hand;
            if (run.recordDir.empty()) return;
            record.dealNumber = end.dealNumber;
            record.players = players;
            record.first = end.first;
            record.person = {false, false, false, false};
            record.rules = end.rules;
            record.seatsOut = end.seatsOut;
            record.end = play::endOf(end);
            std::string why;
            // After the first write error the later hands are no longer written, but the match
            // plays on; the error is reported when playMatch returns, and a failure of the play
            // itself takes precedence.
            if (recordError.empty() && !RecordFiles::write(run.recordDir, record, why))
                recordError = "the record of hand " + std::to_string(hand) + " was not written: " + why;
            (void)sheet;
            // One observer serves the whole match, so without this the next record would start
            // with the moves of the hands before it.
            record.lines.clear();
        };
        const play::PlayedMatch m = play::playMatch(seed, players, limit, run.rules(), run.check, keep, eachHand);
        if (!m.failure.empty()) {
            result.failure = "self-play failure: match seed " + std::to_string(seed) + " (match " + std::to_string(i) +
                             " of the run), " + m.failure;
            break;
        }
        if (!recordError.empty()) {
            result.failure = "self-play: match seed " + std::to_string(seed) + ": " + recordError;
            break;
        }
        SelfPlayMatch out;
        out.seed = seed;
        out.sheet = m.sheet;
        out.deals = m.deals;
        out.firsts = m.firsts;
        out.moves = m.moves;
        out.hash = m.hash;
        result.matches.push_back(out);
        if (onMatch) onMatch(result.matches.back());
    }
    return result;
}

// The signature for three players, on the model alone. Unlike selfPlaySignature it does not mix in
// turns and cards per seat, so the two are not built alike and cannot be compared.
SelfPlaySignature threePlayerSignature() {
    SelfPlaySignature sig;
    sig.hash = kFnvBasis;
    SelfPlayRun run;
    run.players = 3;
    run.games = kSignatureGames;
    run.seed = 1;
    const SelfPlayResult r = runModelSelfPlay(run);
    for (const SelfPlayGame& g : r.games) {
        sig.hash = mix(sig.hash, g.seed);
        for (int v : {g.players, g.first, g.winner, g.moves}) sig.hash = mix(sig.hash, std::uint64_t(std::int64_t(v)));
        sig.hash = mix(sig.hash, g.hash);
    }
    sig.games = int(r.games.size());
    sig.failure = r.failure;
    return sig;
}

// Covers matches of two, three and four players to a limit of 101. Beside each match's own hash
// the number of hands is mixed in. Without a failure it counts 3 * 24 = 72 matches.
SelfPlaySignature matchSignature() {
    SelfPlaySignature sig;
    sig.hash = kFnvBasis;
    for (int players : {2, 3, 4}) {
        SelfPlayRun run;
        run.players = players;
        run.games = kSignatureGames;
        run.seed = 1;
        run.matchLimit = 101;
        const SelfPlayMatchResult r = runModelMatches(run);
        for (const SelfPlayMatch& m : r.matches) {
            sig.hash = mix(sig.hash, m.hash);
            sig.hash = mix(sig.hash, std::uint64_t(m.sheet.hands.size()));
        }
        sig.games += int(r.matches.size());
        if (r.failure && !sig.failure) sig.failure = r.failure;
    }
    return sig;
}

// Times each game by the steady clock, which does not jump when the system time is set. Choosing
// the deal number lies outside the measured span; dealing and playing lie inside it.
SelfPlaySpeed modelSelfPlaySpeed(int games, play::Level level) {
    SelfPlaySpeed out;
    out.games = games;
    for (int players : {4, 2}) {
        std::vector<double> ms;
        int first = -1;
        for (int i = 0; i < games; ++i) {
            const int number = play::selfPlayDeal(SelfPlay::gameSeed(1, i), first, players);
            const auto t0 = std::chrono::steady_clock::now();
            const play::PlayedGame g = play::playOut(play::deal(number, players), false, {}, play::allAt(level));
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            first = g.end.first;
        }
        std::sort(ms.begin(), ms.end());
        // The upper middle for an even count: of 24 sorted times it takes index 12, the 13th
        // smallest. A median keeps a few slow games from distorting the figure, and no games at
        // all give 0.
        const double median = ms.empty() ? 0 : ms[ms.size() / 2];
        (players == 4 ? out.fourMs : out.twoMs) = median;
    }
    return out;
}
