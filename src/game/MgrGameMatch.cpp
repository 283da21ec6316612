// The match ("Partita a punti"): which seats are in play, the score sheet after each hand, the end.

#include "card/Card.hpp"
#include "deck/DeckPl.hpp"
#include "game/MgrGame.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "game/SaveGame.hpp"
#include "platform/DataFiles.hpp"
#include "play/DealNumber.hpp"
#include "players/Giocatore.hpp"
#include "stats/MgrDbFile.hpp"
#include "ui/Settings.hpp"

// Decides which seats take part in the deal and keeps the points sheet of a match from its first
// hand to its end. The seat queries combine the number of players, the shownOut_ bits and, when a
// match is on, the seats its sheet has put out. A sheet enters through the settings or through
// setMatch; scoreHand then adds each hand to it and either saves the match between hands or counts
// its result. An empty match_ means a single game, for which scoring and saving do nothing.
bool MgrGame::seatInPlay(int seat) const {
    if (!play::inPlay(seat, numeroPl) || ((shownOut_ >> seat) & 1u)) return false;
    return !match_ || !play::isOut(*match_, seat);
}

int MgrGame::nextSeatInPlay(int seat) const {
    for (int step = 1; step <= 4; ++step) {
        // Any negative seat counts as -1, so the search starts at seat 0; from seat 3, step 1
        // gives (3 + 1 + 4) % 4 = 0. Step 4 comes back to the starting seat, which is returned if
        // it alone is in play.
        const int s = ((seat < 0 ? -1 : seat) + step + 4) % 4;
        if (seatInPlay(s)) return s;
    }
    return 0;
}

int MgrGame::seatsDealt() const {
    int n = 0;
    for (int s = 0; s < 4; ++s) n += seatInPlay(s) ? 1 : 0;
    return n;
}

// One bit per seat: with only seat 2 out the result is 4.
unsigned MgrGame::seatsOut() const {
    unsigned out = shownOut_;
    for (int s = 0; s < 4; ++s)
        if (match_ && play::isOut(*match_, s)) out |= 1u << s;
    return out;
}

int MgrGame::nextFirstSeat() const { return idxInitPl < 0 ? nextSeatInPlay(-1) : nextSeatInPlay(idxInitPl); }

void MgrGame::beginMatchFromSettings() {
    const PreferenceStore& prefs = engine().prefs();
    const bool match = settings::matchMode(prefs);
    rules_ = settings::houseRules(prefs, match);
    matchCounted_ = matchStartCounted_ = false;
    if (!match) {
        match_.reset();
        return;
    }
    play::MatchSheet sheet;
    sheet.limit = settings::matchLimit(prefs);
    sheet.players = numeroPl;
    match_ = sheet;
}

void MgrGame::setMatch(const play::MatchSheet& sheet, const play::HouseRules& rules) {
    match_ = sheet;
    rules_ = rules;
    // A sheet that is already decided is marked as counted, so its result does not enter the
    // statistics again.
    matchCounted_ = play::matchOver(sheet) || play::isOut(sheet, 0);
    matchStartCounted_ = true;
}

void MgrGame::setSingle(const play::HouseRules& rules) {
    match_.reset();
    rules_ = rules;
    matchCounted_ = false;
}

// The match also ends once seat 0 is out, even if other seats could play on.
bool MgrGame::matchEnded() const { return match_ && (play::matchOver(*match_) || play::isOut(*match_, 0)); }

void MgrGame::scoreHand(int winner) {
    if (!match_ || matchEnded()) return;
    // A seat without a player or a deck keeps 0 points.
    std::vector<int> left(4, 0);
    for (int s = 0; s < 4; ++s)
        if (players[size_t(s)] && players[size_t(s)]->myDeck)
            for (const Card* c : players[size_t(s)]->myDeck->myDeck) left[size_t(s)] += play::cardPoints(*c);
    const bool doubled = winner >= 0 && modelLive_ && model_.over && model_.closedInHand;
    play::addHand(*match_, left, winner, doubled);
    Log& log = engine().log();
    std::string line = "match: hand " + std::to_string(match_->hands.size()) + " closed by " + std::to_string(winner) +
                       (doubled ? " in mano (doubled)" : "") + ", totals";
    for (int s = 0; s < 4; ++s)
        if (play::seatPlays(*match_, s)) line += " " + std::to_string(match_->totals[size_t(s)]);
    log.write(line);
    // the match goes on: kept between the hands, so that leaving at the panel loses nothing
    if (!matchEnded()) saveBetweenHands();
    // Asked again because addHand may just have ended the match.
    if (matchEnded() && !matchCounted_) {
        matchCounted_ = true;
        const int winnerSeat = play::matchWinner(*match_);
        log.write("match: over, " + (winnerSeat >= 0 ? "won by seat " + std::to_string(winnerSeat) : std::string("the person is out")));
        if (links.incrStatistiche)
            links.incrStatistiche(MgrDbFile::typeFor(numeroPl, true), winnerSeat == 0 ? 2 : 3);
    }
}

void MgrGame::saveBetweenHands() {
    DataFiles* files = engine().services().files;
    if (!files || !match_) return;
    SavedGame g;
    g.numeroPl = numeroPl;
    g.idxInitPl = idxInitPl;
    g.idxCurrPl = idxInitPl;
    g.dealNumber = DealNumber::valid(dealNumber) ? dealNumber : 1;
    g.houseRules = play::toMask(rules_);
    g.match = match_;
    g.betweenHands = true;
    if (!SaveGame::write(*files, g)) engine().log().write("save: the match between hands NOT written");
}

void MgrGame::unscoreLastHand() {
    if (!match_ || match_->hands.empty()) return;
    play::MatchSheet sheet;
    sheet.limit = match_->limit;
    sheet.players = match_->players;
    for (size_t h = 0; h + 1 < match_->hands.size(); ++h) {
        std::vector<int> left = match_->hands[h];
        // Stored points of a doubled hand already include the doubling, and addHand doubles again:
        // a stored 40 goes back in as 20.
        if (match_->doubled[h])
            for (int& p : left) p /= 2;
        play::addHand(sheet, left, match_->closer[h], match_->doubled[h]);
    }
    match_ = sheet;
}
