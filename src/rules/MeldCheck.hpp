#pragma once

// The meld check of `chkCombinaziona`, written once over an accessor so that the public check (which
// writes on the cards themselves) and the searches (which work on a compact copy of the hand and must
// not touch the cards) cannot drift apart.
//
// An accessor L gives: size(); val(k), suit(k) the own value and suit; freez(k) the raw frozen value
// (-1 unfrozen); myValOrd(k) the represented value, or the own value while unset; and
// write(k, valoreOrd, mySemeOrder, isJollyTris).
#include "card/CardRecord.hpp"

namespace meldcheck {

constexpr int kJolly = CardRecord::VAL_JOLLY;

constexpr int setPoints(int v) { return v == 1 ? 11 : (v >= 10 ? 10 : v); }
constexpr int runPoints(int v) { return v >= 10 ? 10 : v; }

template <class L>
int checkSet(L& l, int n) {
    const int value = l.val(0);
    int suit = l.suit(0);
    int points = setPoints(value);
    int jolly = 0;
    for (int k = 1; k < n; ++k) {
        const int v = l.val(k);
        if (v != kJolly && v == value && l.suit(k) != suit) {
            suit = l.suit(k);  // sorted input: a repeated suit would sit right after its twin
            points += setPoints(value);
        } else if (v == kJolly) {
            l.write(k, value, 5, true);
            ++jolly;
            points += setPoints(value);
        } else {
            points = 0;
            break;
        }
    }
    if (jolly == 1 && n <= 4) {
        // the joker takes the lowest suit that no real card of the set has
        unsigned held = 0;
        int firstJolly = -1;
        for (int k = 0; k < n; ++k) {
            if (l.val(k) != kJolly) {
                const int s = l.suit(k);
                if (s >= 0 && s <= 3) held |= 1u << s;
            } else if (firstJolly < 0) {
                firstJolly = k;
            }
        }
        int freeSuit = 0;
        while (freeSuit < 4 && (held & (1u << freeSuit))) ++freeSuit;
        if (freeSuit < 4) l.write(firstJolly, value, freeSuit, true);
    }
    if (n >= 5) points = 0;
    return jolly > 1 ? 0 : points;
}

template <class L>
int checkRun(L& l, int n) {
    const bool aceFirst = l.val(0) == 1;  // an ace goes before the 2 or after the king: decided last
    const int start = aceFirst ? 2 : 1;
    int value = l.val(start - 1);
    const int suit = l.suit(start - 1);
    int points = runPoints(value);
    const int last = n - 1;
    bool placed = false;
    int jolly = 0;
    for (int k = start; k < n; ++k) {
        const int v = l.val(k);
        const int s = l.suit(k);
        const bool isJolly = v == kJolly;  // a joker never passes for a card of the run's suit
        if (!isJolly && s == suit && v == value + 1) {
            value = v;
            points += runPoints(value);
        } else if (!isJolly && s == suit) {
            // a one-card gap, which only a joker at the end of the list can fill
            const bool fits = !placed && v == value + 2 && l.val(last) == kJolly &&
                              (l.freez(last) == -1 || l.freez(last) == value + 1);
            if (!fits) return 0;
            value = v;
            l.write(last, value - 1, suit, false);
            placed = true;
            points += runPoints(value) + runPoints(value - 1);
        } else if (!isJolly) {
            return 0;
        } else {
            ++jolly;
            if (placed || l.freez(k) != -1) continue;  // a laid joker the run does not need keeps its place
            int stands;
            int worth;
            if (value == 12) {
                stands = 13;
                worth = 10;
            } else if (value == 13) {
                if (aceFirst) {
                    stands = l.val(1) - 1;
                    worth = stands <= 9 ? stands : 10;
                } else {
                    stands = 14;
                    worth = 10;
                }
            } else {
                stands = value + 1;
                worth = runPoints(value + 1);
                if (aceFirst && value == 3 && l.val(k - 2) != 2) {
                    stands = 2;  // A-3 with the joker as the 2
                    worth = 2;
                }
            }
            l.write(k, stands, suit, false);
            placed = true;
            points += worth;
        }
    }
    if (aceFirst && points > 0) {
        const int aceSuit = l.suit(0);
        const bool lastJolly = l.val(last) == kJolly;
        if (aceSuit != l.suit(1)) {
            points = 0;
        } else if (l.val(1) == 2 || (l.val(1) == 3 && lastJolly && l.myValOrd(last) == 2)) {
            l.write(0, 1, aceSuit, false);
            points += 1;
        } else if (l.val(last) == 13 || l.val(last - 1) == 13 ||
                   (l.val(last - 1) == 12 && lastJolly && l.myValOrd(last) == 13)) {
            l.write(0, 14, aceSuit, false);
            points += 10;
        } else {
            points = 0;  // no wrap-around: K-A-2 is no run
        }
    }
    return jolly > 1 ? 0 : points;
}

template <class L>
int check(L& l) {
    const int n = l.size();
    if (n < 3 || l.val(0) == kJolly) return 0;
    // only the first three cards decide the kind
    const bool isSet = l.val(0) == l.val(1) || l.val(0) == l.val(2) || l.val(1) == l.val(2);
    return isSet ? checkSet(l, n) : checkRun(l, n);
}

}  // namespace meldcheck
