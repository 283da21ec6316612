/*
 * Keeps the score of a match as a sheet of hands and answers from it who still plays, who begins
 * next and who has won. addHand extends the sheet: it writes a row, then updates totals and
 * outAtHand, on which the questions about seats depend. parseSheet rebuilds a sheet by replaying
 * its rows through addHand.
 */
#include "play/Match.hpp"

#include <algorithm>
#include <sstream>

namespace play {

int toMask(const HouseRules& r) {
    return (r.chiusuraInMano ? 1 : 0) | (r.scartoDaCalare ? 2 : 0) | (r.noScartoCheAttacca ? 4 : 0) |
           (r.jollyScopertoRimesso ? 8 : 0);
}

HouseRules fromMask(int mask) {
    // The values go in by position, so the field order in HouseRules and the bits in toMask must
    // change together. Mask 5 sets the first and third rules; bits above 8 are ignored.
    return HouseRules{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
}

int cardPoints(const CardRecord& c) {
    if (c.valore == CardRecord::VAL_JOLLY) return 25;
    if (c.valore == 1) return 11;
    if (c.valore >= 10) return 10;
    return c.valore;
}

int handPoints(const std::vector<CardRecord>& hand) {
    int sum = 0;
    for (const CardRecord& c : hand) sum += cardPoints(c);
    return sum;
}

bool validLimit(int limit) { return std::find(std::begin(kLimits), std::end(kLimits), limit) != std::end(kLimits); }

bool seatPlays(const MatchSheet& m, int seat) {
    if (seat < 0 || seat > 3) return false;
    switch (m.players) {
        case 4: return true;
        case 3: return seat != 2;  // north stays empty
        // Any count other than 3 or 4 is seated as two players.
        default: return seat == 0 || seat == 2;
    }
}

bool isOut(const MatchSheet& m, int seat) {
    return seat >= 0 && seat < 4 && m.outAtHand[size_t(seat)] >= 0;
}

std::vector<int> seatsIn(const MatchSheet& m) {
    std::vector<int> in;
    for (int s = 0; s < 4; ++s)
        if (seatPlays(m, s) && !isOut(m, s)) in.push_back(s);
    return in;
}

bool matchOver(const MatchSheet& m) { return seatsIn(m).size() <= 1; }

// -1 can also mean a finished match: when the stock runs out nobody closes, and all remaining
// seats may pass the limit in the same hand. matchOver tells the two cases apart.
int matchWinner(const MatchSheet& m) {
    const std::vector<int> in = seatsIn(m);
    return in.size() == 1 ? in.front() : -1;
}

// Missing or negative entries in left count as 0. The points are passed undoubled, since the
// doubling happens here.
void addHand(MatchSheet& m, const std::vector<int>& left, int closer, bool doubled) {
    // Taken before the row is pushed, so it is the new row's index.
    const int h = int(m.hands.size());
    std::vector<int> row(4, 0);
    for (int s = 0; s < 4; ++s) {
        if (!seatPlays(m, s) || isOut(m, s) || s == closer) continue;
        const int points = size_t(s) < left.size() ? std::max(0, left[size_t(s)]) : 0;
        row[size_t(s)] = doubled ? 2 * points : points;
    }
    m.hands.push_back(row);
    m.closer.push_back(closer);
    m.doubled.push_back(doubled);
    for (int s = 0; s < 4; ++s) {
        if (!seatPlays(m, s) || isOut(m, s)) continue;
        m.totals[size_t(s)] += row[size_t(s)];
        // Only a total above the limit puts a seat out: at limit 101, a seat on 90 with 6 points
        // doubled reaches 102 and is out, while one on exactly 101 plays on.
        if (m.totals[size_t(s)] > m.limit) m.outAtHand[size_t(s)] = h;
    }
}

// The fourth step comes back to the starting seat, so a lone seat still in is its own successor;
// -1 means nobody is in. With three players, seat 1 is followed by seat 3.
int nextFirstSeat(const MatchSheet& m, int firstOfThisHand) {
    for (int step = 1; step <= 4; ++step) {
        const int s = (firstOfThisHand + step) % 4;
        if (seatPlays(m, s) && !isOut(m, s)) return s;
    }
    return -1;
}

// Summed afresh from the rows. A seat that is out has zeros there, so its line stays flat.
std::vector<std::vector<int>> runningTotals(const MatchSheet& m) {
    std::vector<std::vector<int>> rows;
    std::vector<int> sum(4, 0);
    for (const std::vector<int>& row : m.hands) {
        for (size_t s = 0; s < 4 && s < row.size(); ++s) sum[s] += row[s];
        rows.push_back(sum);
    }
    return rows;
}

// Lines: "match LIMIT PLAYERS HANDS", then one "hand CLOSER DOUBLED P0 P1 P2 P3" a hand. Totals and
// seats out follow from the hands, so a sheet read back is always consistent.
std::vector<std::string> sheetLines(const MatchSheet& m) {
    std::vector<std::string> lines;
    lines.push_back("match " + std::to_string(m.limit) + " " + std::to_string(m.players) + " " +
                    std::to_string(m.hands.size()));
    for (size_t h = 0; h < m.hands.size(); ++h) {
        std::string l = "hand " + std::to_string(m.closer[h]) + " " + (m.doubled[h] ? "1" : "0");
        for (int p : m.hands[h]) l += " " + std::to_string(p);
        lines.push_back(l);
    }
    return lines;
}

bool parseSheet(const std::vector<std::string>& lines, MatchSheet& out) {
    if (lines.empty()) return false;
    std::istringstream head(lines[0]);
    std::string word;
    int limit = 0, players = 0;
    long hands = -1;
    // The announced number of hands must match the lines exactly, so a sheet cut short is refused.
    if (!(head >> word >> limit >> players >> hands) || word != "match" || !validLimit(limit) ||
        players < 2 || players > 4 || hands < 0 || size_t(hands) + 1 != lines.size())
        return false;
    MatchSheet m;
    m.limit = limit;
    m.players = players;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (matchOver(m)) return false;  // no hand after the match's end
        std::istringstream in(lines[i]);
        int closer = 0, doubled = 0;
        if (!(in >> word >> closer >> doubled) || word != "hand" || closer < -1 || closer > 3 ||
            (doubled != 0 && doubled != 1) || (closer >= 0 && (!seatPlays(m, closer) || isOut(m, closer))))
            return false;
        std::vector<int> row(4, 0);
        for (int s = 0; s < 4; ++s) {
            if (!(in >> row[size_t(s)]) || row[size_t(s)] < 0 || row[size_t(s)] > 2 * 13 * 25) return false;
            // Seats that cannot score in this hand must show 0; addHand would otherwise drop the
            // number silently and the sheet would differ from its text.
            const bool scores = seatPlays(m, s) && !isOut(m, s) && s != closer;
            if (!scores && row[size_t(s)] != 0) return false;
            // Rows hold doubled points, and addHand doubles again, so they are halved first: 24 is
            // passed as 12 and stored as 24. An odd number could not survive that.
            if (doubled && row[size_t(s)] % 2 != 0) return false;
        }
        if (in >> word) return false;
        std::vector<int> left = row;
        if (doubled)
            for (int& p : left) p /= 2;
        addHand(m, left, closer, doubled != 0);
    }
    // Written only after the last line has passed, so a refusal halfway leaves out as it was.
    out = m;
    return true;
}

}  // namespace play
