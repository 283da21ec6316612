#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/UndoJournal.hpp"
#include "play/Level.hpp"
#include "platform/Component.hpp"
#include "platform/I18n.hpp"
#include "platform/Math.hpp"
#include "platform/Task.hpp"
#include "play/Match.hpp"
#include "play/Moves.hpp"
#include "play/Position.hpp"
#include "rules/CardList.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define SCALA40_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCALA40_ASAN 1
#endif
#endif

class Card;
class DeckCard;
class DeckPl;
class DiscardArea;
class GameObject;
class Giocatore;
class MgrMessage;
class MyTable;
struct SavedGame;

// What the game manager tells the statistics store and the advert scheduler. Left empty, a game is
// counted nowhere and arms no advert.
struct GameLinks {
    std::function<void(int numeroPl, int key)> incrStatistiche;
    std::function<int(int numeroPl, int key)> getStatistiche;
    std::function<void(bool)> setCanShowAd;
    // a video covers the window: the deal waits for it to go, so the person sees every card dealt
    std::function<bool()> advertShowing;
};

// The game manager of the game scene: makes the four player records, the stock and the discard
// pile, deals each game and keeps whose turn it is.
//
// Seats: 0 south (the person), 1 west, 2 north, 3 east; with two players only 0 and 2 play, with
// three 0, 1 and 3. The deal addresses hands by owner index: the seat with four players, while with
// two players owner 1 (and 2) stand for seat 2, with three owner 2 (and 3) for seat 3. idxCurrPl is
// -1 while it is nobody's turn, the deal included.
//
// A match ("Partita a punti") keeps its score sheet here: after each hand the points left in the
// hands are added; a seat past the limit is out, dealt nothing and skipped by the turn.
class MgrGame : public Component {
public:
    // object templates of the scene
    std::string TYPE_CARD = "TYPE_CARD";
    std::string TYPE_GIOCA = "TYPE_GIOCA";
    std::string TYPE_DECK_CARD = "TYPE_DECK_CARD";
    std::string TYPE_DISCARD_AREA = "TYPE_DISCARD_AREA";

    // given by the scene
    MyTable* myTable = nullptr;
    MgrMessage* mgrMessage = nullptr;
    GameObject* txtCount = nullptr;
    GameLinks links;

    float SC_GAME = 1.0f;
    float DECK_INIT_X = 0, DECK_INIT_Y = 0;
    float xPlSud = -8.5f, yPlSud = -4.3f;
    float xPlNord = -6.5f, yPlNord = 5.3f;
    float xPlEast = 9.6f, yPlEast = 4.3f;
    float xPlOvest = -9.7f, yPlOvest = 4.3f;

    DeckCard* deckGame = nullptr;
    DiscardArea* discardArea = nullptr;
    GameObject* numCardBox = nullptr;
    int idxInitPl = -1;
    int numeroPl = 2;
    int numCard4Pl = 13;
    int idxCurrPl = -1;
    std::array<Giocatore*, 4> players{};

    // the game under way: dealt and not yet ended; the person's turns so far; test()'s toggle
    bool gameStarted = false;
    int numeroTurni = 0;
    bool reset = false;

    // Runs the scene's start: players, stock, pile, then the first deal. The scene builder calls it
    // as the scene loads, so the deal's clock starts with the scene.
    void initScene();

    // a game
    void distribCard();
    Card* getCardPl(int valC, int idxOwner);
    Card* getNextCard(GameObject* tr, int orient, bool isSel, bool isVisible);
    DeckPl* getDeckOwner(int idx) const;
    void startNexPl(bool isStart);
    void resetMano();

    // The saved game (SaveGame): written at each turn's start and after each of the person's moves,
    // once its cards have settled; removed when a game is dealt or ends. captureSave is false while
    // a card is in flight or no game is under way.
    bool captureSave(SavedGame& out) const;
    bool saveGame();
    void saveAfterMove();
    void removeSave();
    // Puts the saved game on the table and goes on with the turn; false (the table cleared) when the
    // restored scene fails the consistency check.
    bool restoreSaved(const SavedGame& g);
    // A position to look at (a record played back): put on the table as it stands, every hand face
    // up, nobody's turn, nothing running.
    void showPosition(const play::Position& p);
    // Whether the scene's start deals a game (a record's viewer puts its own positions there).
    bool dealOnStart = true;
    double lastSaveMs = 0;  // how long the last save took, for the log

    // The deal number of the game on the table (0 before the first deal) and the one asked for the
    // next deal (0: a fresh one). Fresh numbers come from the run's generator, or from the system's
    // random device when the run asks for it (GameRequests, like the deal or the resume asked for
    // before the scene opens).
    int dealNumber = 0;
    int nextDealNumber = 0;
    GameObject* lblDealNumber = nullptr;

    // The game in play: the one position the rules judge and the computer sees. Every move asks it
    // first; the scene then shows what it answered (the glides, the sounds, a refusal's message). It
    // is taken from the table once a deal or a resumed game stands, and runs ahead of the glides.
    const play::Position& position() const { return model_; }
    bool hasPosition() const { return modelLive_; }
    // how the computer seats play this game: --level, else the setting, as the deal began
    play::Level computerLevel() const { return computerLevel_; }
    // asks the position for a move of the seat whose turn it is; an accepted one is passed to the
    // observers with the position after it
    play::Result modelMove(const play::Move& m);
    std::vector<std::function<void(int seat, const play::Move&, const play::Position&)>> moveObservers;
    // the same moves with the position before them (what the story of the game tells them from)
    std::vector<std::function<void(const play::Position& before, const play::Move&)>> storyObservers;
    // the computer seats' names as the table shows them (by seat, 0 unused); empty: the compass's
    std::array<std::string, 4> seatNames;
    // an undo: the position as it was, passed to the observers as an "undo" (seat, no move)
    std::vector<std::function<void(int seat)>> undoObservers;
    // A game stands (dealt, or resumed): its first position, and the order of the 108 cards before
    // the deal when the game was dealt with no meld laid on the table beforehand (none otherwise).
    std::vector<std::function<void(const play::Position&, const std::vector<int>* dealOrder)>> gameStartObservers;
    // For tests and tools that set a table up by hand: the game in play takes the scene as it stands.
    void adoptScene();
    // The person's hand as the row shows it, for the position (the person orders it at will).
    void syncHandOrder(int seat);
    // What differs between the settled scene and the position; empty when they agree or while
    // cards are on their way.
    std::vector<std::string> chkModel() const;

    // whose turn
    bool GetIsCurrPlayerAutomatic() const;
    // the person's turn is under way: theirs to play, not the computer's for them
    bool personPlays() const;

    // Fixes cards of the next deal, for tests and for reproducing a game: the hand of a seat (in deal
    // order), the first discard (kRigPile) and the stock's top cards after it (kRigStock). What is not
    // fixed comes from the shuffle. Codes are card codes 1..108; a code named twice keeps its first
    // place. Applies to a deal whose cards have not gone out yet.
    // kRigTable adds one meld that lies on the table when the deal ends, as if laid before (a
    // crowded table to look at or to test against); a list that is no meld is left in the stock.
    static constexpr int kRigPile = -1, kRigStock = -2, kRigTable = -3;
    void rigNextDeal(int seat, std::vector<int> codes);

    // Turn play: the draw, the pile, the table, laying off and taking a joker. Each starts a timed
    // task for whichever seat has the turn; messages reach only the person.
    void getNextCard(bool riordina);
    void clickDiscardCard();
    void clickTable();
    void clickAppoggio(int idxCol);
    // puts card c of the current seat's hand in place of the joker at idxJolly of column idxCol
    void getJolly(int idxCol, Card* c, int idxJolly);
    Card* lookDiscardCard() const;
    void clickOrdinaCarte();

    // A card of the person's hand dropped at a screen point (MgrGameDrop.cpp): onto the pile a throw,
    // onto the table a lay of the selection (the card joins it), onto a table meld a lay-off or a
    // joker taken back, each as the press there would do it; anywhere else a new place in the row.
    enum class DropTarget { Row, Pile, Table, Column };
    struct Drop {
        DropTarget target = DropTarget::Row;
        int column = -1;
    };
    Drop dropTargetAt(const Card* dragged, Vec2 screen) const;
    // true when the drop asked for a move: the card goes back to its place in the row (a move that
    // is refused leaves it there, with the press's message)
    bool dropHandCard(Card* c, Vec2 screen);

    // Before the person throws a card that could go onto a table meld, a warning: the first press
    // shows it and does nothing; a second press with the same card in the same turn throws it,
    // unless the house rule "Vietato scartare una carta che attacca" of the kind of game chosen (or
    // forbidFittingThrow) refuses it each time. Returns true when the throw is held back.
    bool forbidFittingThrow = false;
    static constexpr const char* kFittingThrow = N_("Questa carta si pu\u00f2 attaccare");
    bool holdFittingThrow(int code);
    // The card the seat in turn took from the pile in this turn (none after it has left the hand's
    // reach: a new turn, a new game). It may not be thrown back in the same turn, so no meld or
    // lay-off may leave it as the only card to throw.
    const Card* takenFromPile() const;
    // whether p's hand, without the cards leaving, still holds a card that may be thrown
    bool keepsAThrow(const Giocatore* p, const std::vector<Card*>& leaving) const;

    // Taking back the person's moves since the draw, newest first: melds laid from the hand,
    // lay-offs, joker exchanges. Never a draw, a take or a throw; nothing while a move is under way.
    UndoJournal undoJournal;
    bool canUndo() const;
    bool undo();

    // The computer seats' direct moves, for the seat whose turn it is, trying the table's columns in
    // order. Lay-off results: 0 fits (and, for clickAppoggioAuto, laid off), 1 fits but the seat has not
    // opened (nothing done), 2 fits nowhere (for clickAppoggioAuto also: the lay-off would leave no card
    // that may be thrown). While a draw, a throw or a joker exchange is under way they do nothing (2,
    // false).
    int getNumeroComTavolo() const;
    int verifyAppoggioAuto(Card* cs);
    // column: the one to lay off onto, or -1 for the first that fits
    int clickAppoggioAuto(Card* cs, int column = -1);
    bool chkJollyAuto(Card* c);
    // column: the one whose joker c takes back, or -1 for the first
    bool chkGetJollyAuto(Card* c, int column = -1);
    bool movePending() const { return drawPending_ || throwPending_ || exchangePending_; }
    // cards of the deal still to go out
    bool dealUnderway() const { return !dealPending_.empty(); }
    // Cards on their way: those of the deal and of its table melds not yet made, and those gliding
    // to a hand that no list holds yet. With them a dump counts both packs at any time; a card that
    // is in no list and goes nowhere is not counted, so a lost card shows as a count short.
    int cardsOnTheWay() const;
    // The person does not wait for the deal: a press on the table (or Enter, Space) sends the cards
    // still to go all at once, and the pauses after them are short.
    void hurryDeal() { dealHurried_ = dealHurried_ || dealUnderway(); }
    bool dealHurried() const { return dealHurried_; }

    // ---- the lay-off press's judgement (MgrGameLayOff.cpp), shared by the person's press, the
    // computer's moves and the opening assistant ----

    // A lay-off or exchange result the table may hold, given sorted by value: a valid meld of at most
    // 13 cards (a run holds each value once, the ace below the two or above the king, never both) in
    // which no joker stands for a card the list also holds. The meld check lets a frozen joker at the
    // end of the list add nothing, so 8d..Kd with a joker frozen at 10d would pass it; the card a
    // joker stands for frees the joker instead. Writes what the meld check writes.
    static bool chkAppoggio(const CardList& combined);
    static bool chkAppoggio(const std::vector<Card*>& combined);
    // Whether column col with card c in place of its joker is still a meld the table may hold
    // (chkAppoggio). The joker rule alone does not say so: a column kept from an older save may hold
    // a frozen joker beside the real card it stood for (6c..10c Jc and a joker frozen at the jack),
    // and the other pack's jack would free it into two jacks. Judged on copies: nothing is written on
    // the cards.
    static bool chkJollyExchange(const CardList& col, const CardRecord* joker, const CardRecord* c);
    // The index in col of the joker that c frees (chkGetJolly, then chkJollyExchange), or -1.
    // chkGetJolly writes on c when an ace takes the joker's place after the king.
    static int jokerFreedBy(const CardList& col, CardRecord* c);
    // whether hand, without the cards leaving, still holds a card other than taken
    static bool keepsAThrow(const std::vector<const CardRecord*>& hand, const std::vector<const CardRecord*>& leaving,
                            const CardRecord* taken);

    // What a lay-off press on a column does with the selected cards sel, asked of the game in play's
    // moves on a copy in the press's order (nothing is written): the first selected card that frees the
    // column's joker takes it; the other selected cards, if any, then lay off onto the column as the
    // exchange leaves it, when the hand keeps a card to throw (the freed joker counts) and the result
    // passes chkAppoggio. hand: the whole hand the selection is part of (none: it holds cards enough);
    // taken: the card taken from the pile in this turn. The seat's opening is the caller's to check.
    struct AppoggioPlan {
        int exchange = -1;    // index in sel of the card that takes the joker
        int joker = -1;       // index in the column of that joker
        bool layOff = false;  // the selected cards (but the exchanging one) go onto the column
        bool changes() const { return exchange >= 0 || layOff; }
    };
    static AppoggioPlan planAppoggio(const std::vector<const CardRecord*>& column,
                                     const std::vector<const CardRecord*>& sel,
                                     const std::vector<const CardRecord*>* hand, const CardRecord* taken);

    // ---- the match (MgrGameMatch.cpp) ----
    // the score sheet of the match under way, nullptr in a single hand
    const play::MatchSheet* matchSheet() const { return match_ ? &*match_ : nullptr; }
    bool inMatch() const { return match_.has_value(); }
    // the house rules of the game under way (the settings' for its kind, or the save's)
    const play::HouseRules& houseRules() const { return rules_; }
    // at the table and, in a match, not out
    bool seatInPlay(int seat) const;
    int nextSeatInPlay(int seat) const;
    int seatsDealt() const;
    unsigned seatsOut() const;
    // the seat that begins the next hand: the next seat in play after the one that began this one
    int nextFirstSeat() const;
    // Starts a match (or a single hand) as the settings ask, the sheet empty; the scene's start and
    // "Nuova partita a punti" call it.
    void beginMatchFromSettings();
    // For tests and the save: the sheet and the rules of a match taken as they stand.
    void setMatch(const play::MatchSheet& sheet, const play::HouseRules& rules);
    void setSingle(const play::HouseRules& rules);
    // the hand just ended as a row of the sheet, the panel and the statistics; winner -1: the stock ran out
    void scoreHand(int winner);
    // the match is over (one seat left, or the person out)
    bool matchEnded() const;
    // "Rigioca" in a match: the last hand taken off the sheet, to be dealt again
    void unscoreLastHand();
    // the match as the save keeps it between two hands (no cards: resuming deals the next hand)
    void saveBetweenHands();

    // a game's end and the next one
    void newMano();
    void ShowWaitTurnAlert();
    void clickHome();
    void test();
    // the end point of a card entering the hand of a seat
    float xEndOf(int seat) const;
    float yEndOf(int seat) const;

    // Every one of the 108 cards exactly once: in the stock, in the deal still to come, in a hand, on
    // the pile, on the table, or gliding into a hand (after a reset: no card at all); and no list
    // pointing at a card that is gone.
    // Returns what is wrong, nothing when all is well. Never reads through a pointer it has not
    // found among the scene's live cards.
    std::vector<std::string> chkConsistency() const;
    void chkTable(const std::set<const Card*>& live, std::vector<std::string>& bad) const;
    // run chkConsistency every frame and stop the program on a fault (debug and sanitizer builds)
    bool selfCheck = kSelfCheckByDefault;

    void update(float deltaTime, float timeSinceStart) override;

#if !defined(NDEBUG) || defined(SCALA40_ASAN)
    static constexpr bool kSelfCheckByDefault = true;
#else
    static constexpr bool kSelfCheckByDefault = false;
#endif

private:
    std::optional<play::MatchSheet> match_;
    play::HouseRules rules_;
    bool matchCounted_ = false;  // the match's end is in the statistics
    bool matchStartCounted_ = false;  // and its start
    unsigned shownOut_ = 0;           // the seats out of a position looked at
    play::Position model_;
    bool modelLive_ = false;
    play::Level computerLevel_ = play::Level::Esperto;
    std::vector<int> dealOrder_;  // the stock as the deal took it, empty when not a plain deal
    // the table, hands, stock and pile as the scene holds them now, as a position
    play::Position sceneAsPosition() const;
    void takeModelFromScene();
    // the seats' turn flags follow the position
    void syncFlags();
    void showRefusal(play::Refusal r, float notOpenedWidth = 348);
    // the cards of a saved game or a position on the table; false (the table cleared) when unsound
    bool putOnTable(const SavedGame& g);
    Task distribCardCore();
    Task getNextCardCore(bool riordina);
    Task clickDiscardCardCore();
    Task clickTableCore();
    Task clickAppoggioCore(int idxCol);
    Task getJollyCore(int idxCol, Card* c, Card* joker);
    Task newManoCore();
    void showMessage(const std::string& text, float width);
    // Lays the checked cards as column idxCol: what each joker and ace stands for is frozen first, so
    // that the column shows in the order of what its cards stand for (sortListByAppoggio).
    void layOnColumn(std::vector<Card*> cards, int idxCol);
    // turn tasks live on this object, so that clearing the table ends any still running
    GameObject* playTasks();
    void startPlayTask(Task t);
    UndoStep undoSnapshot(int kind) const;
    void undoRecord(UndoStep st);
    // how the table stood before the exchange under way, recorded once its lists change
    std::optional<UndoStep> exchangeBefore_;
    // the card the fitting-throw warning was shown for, and in which of the person's turns
    int warnedCode_ = 0;
    int warnedTurn_ = -1;
    void endGame(int winner);

    GameObject* playTasks_ = nullptr;
    // One draw and one throw per turn: a press while the draw glides in, or during the pause after a
    // throw through the table, finds these set and does nothing. A joker exchange holds the turn's
    // other moves until its cards have settled.
    bool drawPending_ = false;
    bool throwPending_ = false;
    bool exchangePending_ = false;
    bool newManoPending_ = false;
    bool dealHurried_ = false;

    // Owner of the running deal, so that clearing the table also stops a deal half done.
    GameObject* dealTask_ = nullptr;
    // between distribCard and resetMano every card is accounted for; after a reset, none is left
    bool inGame_ = false;
    // the deal's codes not yet made into cards, for the consistency check
    std::vector<int> dealPending_;
    // fixed cards of the next deal: seats 0..3, then the pile, then the stock
    std::array<std::vector<int>, 6> rig_;
    std::vector<std::vector<int>> rigTable_;  // melds to lay when the deal ends
    std::vector<std::vector<int>> tablePending_;
    bool rigged_ = false;
    void applyRig();
    void layRiggedTable();
};
