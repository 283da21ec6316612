/*
 * Turns moves, cards and melds into sentences, through a Words function that fills in and may
 * translate Italian patterns. moveSentence plays the move on the position it was made from, reads
 * what was there before and what lies there after, and picks a pattern by kind of move, by person
 * and by the article of the card. Card and meld texts come from cardText and meldName, the latter
 * resting on shapeOf, which works out a set or the two ends of a run. Points come from the rules
 * engine, run on copies. No state is kept between calls.
 */
#include "play/Story.hpp"

#include <algorithm>

#include "play/CardCodes.hpp"
#include "play/Rules.hpp"
#include "rules/Scala40.hpp"

namespace play {

namespace {

// marks a pattern for the catalogs (the same name as the ui's marker, which xgettext reads)
constexpr const char* N_(const char* italian) { return italian; }

// Indexed by card value, so place 0 is a filler and place 14 repeats the ace for the one above the
// king. rank() checks 1..14 before it reads here.
const char* const kRanks[] = {"",          N_("asso"),  N_("due"),   N_("tre"),   N_("quattro"),
                              N_("cinque"), N_("sei"),   N_("sette"), N_("otto"),  N_("nove"),
                              N_("dieci"),  N_("fante"), N_("donna"), N_("re"),    N_("asso")};
const char* const kRankSigns[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
// Indexed by seme 0..3; the signs below must keep the same order, or the written and the spoken
// card would name different suits.
const char* const kSuits[] = {N_("fiori"), N_("picche"), N_("cuori"), N_("quadri")};
// Each sign takes three bytes in UTF-8, and jokerStandsFor cuts exactly that many to drop the
// suit.
const char* const kSuitSigns[] = {"\u2663", "\u2660", "\u2665", "\u2666"};

bool isJoker(const CardRecord& c) { return c.valore == CardRecord::VAL_JOLLY; }
// 1..14, 14 the ace above the king
std::string rank(int v, const Words& words) { return v >= 1 && v <= 14 ? words(kRanks[v], {}) : "?"; }
// The values whose Italian name begins with a vowel: asso (1 and 14) and otto (8).
bool vowel(int v) { return v == 1 || v == 8 || v == 14; }
// the article of a value: l'asso, l'otto, la donna, il re (the signs are read as the words)
std::string article(int v) { return vowel(v) ? "l'" : v == 12 ? "la " : "il "; }
// each its own message, as other languages have their own articles
std::string from(int v, const Words& words) {
    return words(vowel(v) ? N_("dall'{0}") : v == 12 ? N_("dalla {0}") : N_("dal {0}"), {rank(v, words)});
}
std::string to(int v, const Words& words) {
    return words(vowel(v) ? N_("all'{0}") : v == 12 ? N_("alla {0}") : N_("al {0}"), {rank(v, words)});
}

// what a meld is: a set of one value, or a run from low to high (14 the ace above the king)
struct MeldShape {
    bool set = false;
    // suit stays -1 when the meld has no real card, which meldName tests before it looks at
    // anything else.
    int low = 0, high = 0, suit = -1, count = 0;
};

// Expects the cards in the order they lie, rising or falling: the ends of a run are counted from
// places in the list, so a shuffled list would give wrong ends.
MeldShape shapeOf(const std::vector<const CardRecord*>& meld) {
    MeldShape m;
    m.count = int(meld.size());
    std::vector<const CardRecord*> real;
    for (const CardRecord* c : meld)
        if (!isJoker(*c)) real.push_back(c);
    // Also keeps real[0] below, and the search for the first real card, from running past the end
    // on an empty or all-joker list.
    if (real.empty()) return m;
    m.suit = real[0]->seme;
    // a set holds one value (two real cards of one value are never a run); one real card and jokers
    // is a set when the jokers stand in it as such
    m.set = std::all_of(real.begin(), real.end(), [&](const CardRecord* c) { return c->valore == real[0]->valore; });
    // With a single real card the test above is true by itself, so the jokers' isJollyTris flag
    // decides: a 7 with two jokers is a set if one of them carries it, else a run.
    if (m.set && real.size() == 1)
        m.set =
            std::any_of(meld.begin(), meld.end(), [](const CardRecord* c) { return isJoker(*c) && c->isJollyTris; });
    if (m.set) {
        m.low = m.high = real[0]->valore;
        return m;
    }
    // a run: the values from one real card and its place, counting in the direction the list runs
    const bool hasKing = std::any_of(real.begin(), real.end(), [](const CardRecord* c) { return c->valore == 13; });
    // The ace moves above the king when a real king is present: Q K A counts 12, 13, 14, while A 2
    // 3 starts from 1.
    auto value = [&](const CardRecord* c) { return c->valore == 1 && hasKing ? 14 : c->valore; };
    size_t first = 0;
    while (isJoker(*meld[first])) ++first;
    size_t second = first + 1;
    while (second < meld.size() && isJoker(*meld[second])) ++second;
    int dir = 1;
    // Two real cards show the direction by themselves. With one, a leading joker's valoreOrd does:
    // joker as 8, then 7, then a joker gives -1, so the run goes from 8 down to 6. Without either
    // clue it is taken as rising.
    if (second < meld.size()) dir = value(meld[second]) > value(meld[first]) ? 1 : -1;
    else if (isJoker(*meld[0]) && meld[0]->valoreOrd > 0) dir = meld[0]->valoreOrd > value(meld[first]) ? -1 : 1;
    // Counts back from the first real card to place 0, then on to the last place: joker 5 6 has
    // its first real card at place 1, so v0 is 5 - 1 = 4 and vn is 4 + 2 = 6.
    const int v0 = value(meld[first]) - dir * int(first);
    const int vn = v0 + dir * int(meld.size() - 1);
    m.low = std::min(v0, vn);
    m.high = std::max(v0, vn);
    return m;
}

// The pointers go into the column itself, so they hold only while it lives and is not resized.
std::vector<const CardRecord*> pointers(const Column& c) {
    std::vector<const CardRecord*> out;
    for (const CardRecord& r : c) out.push_back(&r);
    return out;
}

// "a, b e c", each join one message so that a language may put its own word
std::string joinAnd(const std::vector<std::string>& parts, const Words& words) {
    // An empty list must leave here, as back() needs an element and size() - 1 would wrap round.
    if (parts.empty()) return {};
    // Built from the end: for a, b, c it starts as "c", becomes "b e c" at i = 1, where i + 2
    // equals the size, then "a, b e c" at i = 0. A single part skips the loop.
    std::string out = parts.back();
    for (size_t i = parts.size() - 1; i-- > 0;)
        out = words(i + 2 == parts.size() ? N_("{0} e {1}") : N_("{0}, {1}"), {parts[i], out});
    return out;
}

std::string cardsOf(const std::vector<int>& codes, Voice v, const Words& words) {
    std::vector<std::string> out;
    for (int code : codes) out.push_back(cardText(recordOf(code), v, words));
    if (v == Voice::Spoken) return joinAnd(out, words);
    std::string s;
    for (const std::string& t : out) s += (s.empty() ? "" : " ") + t;
    return s;
}

// a joker laid, as the table's label shows it: "jolly (7♥)"
std::string laidCard(const CardRecord& c, const Words& words) {
    // Empty for a real card or a joker not yet placed, and then the plain card text serves.
    const std::string stands = jokerStandsFor(c);
    return stands.empty() ? cardText(c, Voice::Written, words) : words(N_("jolly ({0})"), {stands});
}

std::string meldText(const Column& meld, Voice v, const Words& words) {
    if (v == Voice::Spoken) return meldName(meld, words);
    std::string s;
    for (const CardRecord& c : meld) s += (s.empty() ? "" : " ") + laidCard(c, words);
    return s;
}

}  // namespace

std::string cardText(const CardRecord& c, Voice v, const Words& words) {
    if (isJoker(c)) return words(N_("jolly"), {});
    // Guards the table lookups below; a record outside these ranges reads "?".
    const bool known = c.valore >= 1 && c.valore <= 13 && c.seme >= 0 && c.seme <= 3;
    if (!known) return "?";
    if (v == Voice::Spoken) return words(N_("{0} di {1}"), {rank(c.valore, words), words(kSuits[c.seme], {})});
    return std::string(kRankSigns[c.valore]) + kSuitSigns[c.seme];
}

std::string jokerStandsFor(const CardRecord& c) {
    if (!isJoker(c)) return {};
    // The frozen value and suit, once set, win over the current ones; -1 in valoreOrdFreez means
    // nothing is frozen. Both are chosen by that same field so that value and suit stay a pair.
    const int v = c.valoreOrdFreez == -1 ? c.valoreOrd : c.valoreOrdFreez;
    const int s = c.valoreOrdFreez == -1 ? c.mySemeOrder : c.mySemeOrderFreez;
    if (v < 1 || v > 14) return {};
    // 14: the ace above the king
    const CardRecord stands(v == 14 ? 1 : v, s >= 0 && s <= 3 ? s : 0, 0);
    const std::string text = cardText(stands, Voice::Written);
    // Cuts bytes, not characters: "10♣" loses the three of its sign and leaves "10". This also
    // hides the suit 0 put in above when the joker has no valid one.
    if (c.isJollyTris || s < 0 || s > 3) return text.substr(0, text.size() - 3);  // a set's: the value alone
    return text;
}

// Gives back one of the pattern pointers unchanged, so the caller still has to pass it to words. A
// joker takes the masculine form, like "il jolly".
const char* byArticle(const CardRecord& c, const char* il, const char* l, const char* la) {
    if (isJoker(c)) return il;
    return vowel(c.valore) ? l : c.valore == 12 ? la : il;
}

std::string cardWithArticle(const CardRecord& c, Voice v) {
    return (isJoker(c) ? std::string("il ") : article(c.valore)) + cardText(c, v);
}

std::string meldName(const std::vector<const CardRecord*>& meld, const Words& words) {
    const MeldShape m = shapeOf(meld);
    // Catches the -1 of a meld without real cards, and keeps any other bad suit from indexing
    // kSuits.
    if (m.suit < 0 || m.suit > 3) return words(N_("combinazione di jolly"), {});
    if (m.set) return words(m.count >= 4 ? N_("poker di {0}") : N_("tris di {0}"), {rank(m.low, words)});
    return words(N_("scala di {0} {1} {2}"), {words(kSuits[m.suit], {}), from(m.low, words), to(m.high, words)});
}

std::string meldName(const Column& meld, const Words& words) { return meldName(pointers(meld), words); }

int meldPoints(const std::vector<const CardRecord*>& meld) {
    // The sort and the check write on the records, so they work on copies. The vector must be full
    // before pointersTo takes addresses, as a later push_back could move the records.
    std::vector<CardRecord> copies;
    for (const CardRecord* c : meld) copies.push_back(*c);
    CardList list = pointersTo(copies);
    Scala40::sortListByValore(list);
    return Scala40::chkCombinaziona(list);
}

int meldPoints(const Column& meld) { return meldPoints(pointers(meld)); }

std::string italian(const char* pattern, const std::vector<std::string>& args) {
    std::string out;
    for (const char* c = pattern; *c; ++c) {
        // A place is one digit in braces, so {0} to {9}; one without an argument stays in the text
        // as it is. The tests run left to right and stop at the closing null, so nothing past the
        // pattern is read.
        if (c[0] == '{' && c[1] >= '0' && c[1] <= '9' && c[2] == '}' && size_t(c[1] - '0') < args.size()) {
            out += args[size_t(c[1] - '0')];
            // Two steps here and one from the loop pass over the three characters of the place.
            // The inserted argument is not scanned again, so braces in a seat's name stay as they
            // are.
            c += 2;
        } else {
            out += *c;
        }
    }
    return out;
}

std::string moveSentence(const Position& before, const Move& m, const std::string& who, Voice v, const Words& words) {
    // The move is really played on the position, so the outcome shows new columns, placed jokers
    // and the winner, and a refused move has no position to tell of.
    const Outcome after = play::play(before, m);
    if (!after.position) return {};
    const Position& p = *after.position;
    const int seat = before.current;
    const bool you = who.empty();
    // the person's sentences have no subject: their places start one lower
    auto say = [&](const char* third, const char* second, std::vector<std::string> args) {
        if (you) return words(second, args);
        // The name goes in front, so {0} is the seat and the rest move up: for 45 points, "{0}
        // apre con {1} punti" and "Apri con {0} punti" both find the 45.
        args.insert(args.begin(), who);
        return words(third, args);
    };
    auto column = [&] { return std::to_string(m.column + 1); };
    switch (m.kind) {
    case MoveKind::Draw:
        if (before.stock.empty()) return words(N_("Il tallone è finito: nessuno vince"), {});
        return say(N_("{0} pesca dal tallone"), N_("Peschi dal tallone"), {});
    case MoveKind::Take: {
        // Read from the position before the move, where the card still lies on top of the pile.
        const CardRecord& c = before.pile.back();
        return say(byArticle(c, N_("{0} prende il {1} dal pozzo"), N_("{0} prende l'{1} dal pozzo"),
                             N_("{0} prende la {1} dal pozzo")),
                   byArticle(c, N_("Prendi il {0} dal pozzo"), N_("Prendi l'{0} dal pozzo"), N_("Prendi la {0} dal pozzo")),
                   {cardText(c, v, words)});
    }
    case MoveKind::Lay: {
        std::vector<std::string> melds;
        int points = 0;
        // New melds are the columns past the old table size: with 2 before and 4 after, k runs
        // over 2 and 3.
        for (size_t k = before.table.size(); k < p.table.size(); ++k) {
            melds.push_back(meldText(p.table[k], v, words));
            points += meldPoints(p.table[k]);
        }
        // Looked up before the move, since this very play may be what opens the seat.
        const bool opening = !before.seats[size_t(seat)].opened;
        const std::string pts = std::to_string(points);
        // the voice names the melds, which the eye sees on the table
        if (v == Voice::Spoken) {
            if (opening) return say(N_("{0} apre con {1}, {2} punti"), N_("Apri con {0}, {1} punti"), {joinAnd(melds, words), pts});
            return say(N_("{0} cala {1}, {2} punti"), N_("Cali {0}, {1} punti"), {joinAnd(melds, words), pts});
        }
        if (opening) return say(N_("{0} apre con {1} punti"), N_("Apri con {0} punti"), {pts});
        return say(N_("{0} cala {1}"), N_("Cali {0}"), {joinAnd(melds, words)});
    }
    case MoveKind::LayOff: {
        if (m.cards.size() != 1)
            return say(N_("{0} attacca {1} alla colonna {2}"), N_("Attacchi {0} alla colonna {1}"),
                       {cardsOf(m.cards, v, words), column()});
        const CardRecord c = recordOf(m.cards[0]);
        std::string card = cardText(c, v, words);
        // A card code does not say what a joker stands for; that is known once it lies in the
        // column, so the laid record is found by its code in the position after the move.
        if (v == Voice::Written && isJoker(c) && size_t(m.column) < p.table.size())
            for (const CardRecord& laid : p.table[size_t(m.column)])
                if (codeOf(laid) == m.cards[0]) card = laidCard(laid, words);
        return say(byArticle(c, N_("{0} attacca il {1} alla colonna {2}"), N_("{0} attacca l'{1} alla colonna {2}"),
                             N_("{0} attacca la {1} alla colonna {2}")),
                   byArticle(c, N_("Attacchi il {0} alla colonna {1}"), N_("Attacchi l'{0} alla colonna {1}"),
                             N_("Attacchi la {0} alla colonna {1}")),
                   {card, column()});
    }
    case MoveKind::Exchange: {
        const CardRecord c = recordOf(m.cards[0]);
        // Here the column comes before the card, the reverse of a lay-off, so the arguments below
        // must keep that order.
        return say(byArticle(c, N_("{0} prende il jolly della colonna {1} con il {2}"),
                             N_("{0} prende il jolly della colonna {1} con l'{2}"),
                             N_("{0} prende il jolly della colonna {1} con la {2}")),
                   byArticle(c, N_("Prendi il jolly della colonna {0} con il {1}"),
                             N_("Prendi il jolly della colonna {0} con l'{1}"),
                             N_("Prendi il jolly della colonna {0} con la {1}")),
                   {column(), cardText(c, v, words)});
    }
    case MoveKind::Throw: {
        const CardRecord c = recordOf(m.cards[0]);
        const std::vector<std::string> args{cardText(c, v, words)};
        // The winner is known only from the position after the throw; a throw that wins the game
        // for this seat gets the closing sentence.
        if (p.over && p.winner == seat)
            return say(byArticle(c, N_("{0} scarta il {1} e chiude"), N_("{0} scarta l'{1} e chiude"),
                                 N_("{0} scarta la {1} e chiude")),
                       byArticle(c, N_("Scarti il {0} e chiudi"), N_("Scarti l'{0} e chiudi"), N_("Scarti la {0} e chiudi")),
                       args);
        return say(byArticle(c, N_("{0} scarta il {1}"), N_("{0} scarta l'{1}"), N_("{0} scarta la {1}")),
                   byArticle(c, N_("Scarti il {0}"), N_("Scarti l'{0}"), N_("Scarti la {0}")), args);
    }
    }
    // Each case above returns, so this is reached only by a kind that none of them names.
    return {};
}

std::vector<int> columnsTaking(const Position& p, int code) {
    std::vector<int> out;
    for (size_t k = 0; k < p.table.size(); ++k) {
        const int col = int(k);
        // Both moves are tried through the full rules, so turn order and house rules count as well
        // as the fit. A column that would accept either is listed once, and p itself is not
        // changed.
        if (play::play(p, Move{MoveKind::LayOff, col, {code}}).position ||
            play::play(p, Move{MoveKind::Exchange, col, {code}}).position)
            out.push_back(col);
    }
    return out;
}

}  // namespace play
