/*
 * Plays the same hands through two implementations of the card rules, the fast one and the
 * reference, and tallies every difference found. For each hand a fresh HandRun compares the sorts,
 * the meld checks on subsets, the searches, the choice of a discard and finally the melds as they
 * lie on the table; the melds found by the searches feed that last step. The rules write records
 * on the cards they check, so each engine works on cards of its own, matched by value, suit and
 * pack, and shared cards are restored between table trials. All random choices come from one
 * generator seeded by the hand, so adding or moving a draw changes the later ones.
 */
#include "support/diff/RulesDiff.hpp"

#include <algorithm>
#include <sstream>

#include "rules/DiscardChoice.hpp"
#include "rules/Scala40.hpp"
#include "support/reference/Scala40.hpp"

namespace diff {
namespace {

using Ids = std::vector<CardId>;
using Fast = ::Scala40;
using Ref = ref::Scala40;

// Value, suit and pack identify a card across the two engines, whose card objects, and therefore
// pointers, differ.
CardId idOf(const CardRecord* c) { return CardId{c->valore, c->seme, c->dorso}; }

Ids idsOf(const CardList& cs) {
    Ids ids;
    for (const CardRecord* c : cs) ids.push_back(idOf(c));
    return ids;
}

// Keeps the order of the melds and of the cards inside them, so two answers with the same melds in
// another order count as different.
std::vector<Ids> idsOf(const CombList& melds) {
    std::vector<Ids> out;
    for (const Combination& m : melds) out.push_back(idsOf(m));
    return out;
}

// "0" stands for no meld at all, so an empty answer stays visible in a report.
std::string text(const std::vector<Ids>& melds) {
    if (melds.empty()) return "0";
    std::string s;
    for (const Ids& m : melds) s += (s.empty() ? "" : " | ") + hands::tokens(m);
    return s;
}

bool contains(const Ids& ids, const CardId& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Everything the rules write on a card, compared.
bool sameRecords(const CardList& a, const CardList& b) {
    // Compares position by position and looks only at the written records, not at value or suit.
    // Whether the lists hold the same cards is a separate comparison through idsOf.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const CardRecord& x = *a[i];
        const CardRecord& y = *b[i];
        if (x.valoreOrd != y.valoreOrd || x.mySemeOrder != y.mySemeOrder || x.valoreOrdFreez != y.valoreOrdFreez ||
            x.mySemeOrderFreez != y.mySemeOrderFreez || x.isJollyTris != y.isJollyTris)
            return false;
    }
    return true;
}

// Gives each of the 108 cards its own slot: 52 plain cards and two jokers per pack. The king of
// suit 3 is (13 - 1) * 4 + 3 = 51, the jokers of suits 5 and 6 are 52 and 53, and the second pack
// adds 54, so the last slot is 107.
int deckIndex(const CardId& id) {
    int base = id.valore == CardRecord::VAL_JOLLY ? 52 + (id.seme == 6 ? 1 : 0) : (id.valore - 1) * 4 + id.seme;
    return base + 54 * (id.dorso == 1 ? 1 : 0);
}

// Writes each card as its token, a colon and the five fields that sameRecords compares, so a
// report shows which field differs. An empty list gives an empty string, as front() is only
// reached inside the loop.
std::string recText(const CardList& cs) {
    std::ostringstream s;
    for (const CardRecord* c : cs) {
        if (c != cs.front()) s << ' ';
        s << cardToken(*c) << ':' << c->valoreOrd << ',' << c->mySemeOrder << ',' << c->valoreOrdFreez << ','
          << c->mySemeOrderFreez << ',' << (c->isJollyTris ? 'T' : 'F');
    }
    return s.str();
}

// A comparison function promises only the sign of its result, so the sizes are reduced to -1, 0 or
// 1 before the engines are compared.
int sign(int x) { return (x > 0) - (x < 0); }

// Mixes in one byte at a time, with unsigned wrap-around. The same label gives the same seed in
// every run and on every platform, which std::hash does not promise, so a reported hand can be
// repeated.
std::uint64_t hashOf(const std::string& s) {
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ULL;
    return h;
}

// Lays a meld as the table does: sorted, checked, jokers and aces frozen, shown descending.
template <class Engine>
int lay(CardList& meld) {
    // The order matters: the check reads the list sorted by value and writes the records, freezing
    // comes after they are written, and only then is the list put in its table order. The points
    // come back even when they are 0, so the caller has to test for a list that is no meld.
    Engine::sortListByValore(meld);
    int points = Engine::chkCombinaziona(meld);
    for (CardRecord* c : meld) c->setValoreOrdFreez();
    Engine::sortListByAppoggio(meld);
    return points;
}

// One hand's comparisons. Each engine has a pool of its own cards.
class HandRun {
public:
    // The opened flag flips the lowest bit of the seed, so one label played opened and closed
    // draws different random choices. Options, tally and hand are kept as references and must
    // outlive this object.
    HandRun(const Options& options, Tally& tally, const hands::Hand& hand)
        : o_(options), t_(tally), h_(hand), random_(hashOf(hand.label) ^ (hand.opened ? 1 : 0)) {
        // Both decks are filled by deckIndex rather than in the order of fullDeck, so equal slots
        // hold the same card in both engines.
        const Ids deck = hands::fullDeck();
        fastDeck_.resize(deck.size());
        refDeck_.resize(deck.size());
        for (const CardId& id : deck) {
            fastDeck_[deckIndex(id)] = fastPool_.make(id);
            refDeck_[deckIndex(id)] = refPool_.make(id);
        }
    }

    // The searches come before the table melds because they supply them. A hand counts once in
    // skippedHands, however many of its reference searches gave up.
    void run() {
        ++t_.hands;
        sorts();
        meldSubsets();
        std::vector<Ids> found = searches();
        discard();
        tableMelds(found);
        if (skippedHere_) ++t_.skippedHands;
    }

private:
    const Options& o_;
    Tally& t_;
    const hands::Hand& h_;
    hands::Random random_;
    hands::CardPool fastPool_, refPool_;
    // One card of each of the 108 per engine, for the many short lists: meld checks, offers, lay-offs.
    CardList fastDeck_, refDeck_;
    // Scratch lists that meld() and layoff() refill on each call to spare allocations. Their
    // content lasts only until the next call, so neither may be called while the other still uses
    // them.
    CardList fastList_, refList_;
    bool skippedHere_ = false;
    // The cards on which the reference's automatic search last ran out of steps. autoSearch
    // consults it to avoid spending the whole step limit again when only isApertura changes.
    Ids autoGaveUpOn_;

    // Fills both lists with the shared deck cards in the order of ids. These are not fresh cards:
    // records written by an earlier check are still on them, so a step that needs a known state
    // has to save and restore them itself.
    void onDeck(const Ids& ids, CardList& fast, CardList& ref) const {
        fast.clear();
        ref.clear();
        for (const CardId& id : ids) {
            fast.push_back(fastDeck_[deckIndex(id)]);
            ref.push_back(refDeck_[deckIndex(id)]);
        }
    }

    // Counts a check like same(). Callers join the two with ||, so once the results differ the
    // records are neither compared nor counted.
    bool sameRecs(const CardList& fast, const CardList& ref) {
        ++t_.checks;
        return sameRecords(fast, ref);
    }

    std::string where() const { return h_.label + (h_.opened ? " opened" : " closed"); }

    // Every mismatch is counted, but only the first maxReports are kept as text, so a widespread
    // difference cannot flood the output.
    void report(const std::string& what, const std::string& input, const std::string& fast, const std::string& ref) {
        ++t_.mismatches;
        if (static_cast<int>(t_.reports.size()) < o_.maxReports)
            t_.reports.push_back(where() + " " + what + ": " + input + "\n    fast: " + fast + "\n    ref:  " + ref);
    }

    // For a rule that one answer breaks by itself, with no second answer to set beside it. It
    // shares the counter and the report limit with report().
    void broken(const std::string& what, const std::string& input, const std::string& why) {
        ++t_.mismatches;
        if (static_cast<int>(t_.reports.size()) < o_.maxReports)
            t_.reports.push_back(where() + " " + what + ": " + input + "\n    " + why);
    }

    // Counts the comparison whether or not it succeeds, so the tally shows how much was compared.
    // Reporting is left to the caller, which knows the input.
    template <class T>
    bool same(const T& fast, const T& ref) {
        ++t_.checks;
        return fast == ref;
    }

    void sorts() {
        CardList f = fastPool_.make(h_.cards), r = refPool_.make(h_.cards);
        for (std::size_t i = 0; i < f.size(); ++i) {
            // Takes every ordered pair, so each two cards are compared in both directions and each
            // card also with itself, where ties show.
            for (std::size_t j = 0; j < f.size(); ++j) {
                int a = sign(Fast::sortByValore(f[i], f[j])), b = sign(Ref::sortByValore(r[i], r[j]));
                if (!same(a, b))
                    report("sortByValore", cardToken(*f[i]) + " " + cardToken(*f[j]), std::to_string(a), std::to_string(b));
                a = sign(Fast::sortByAppoggio(f[i], f[j]));
                b = sign(Ref::sortByAppoggio(r[i], r[j]));
                if (!same(a, b))
                    report("sortByAppoggio", cardToken(*f[i]) + " " + cardToken(*f[j]), std::to_string(a), std::to_string(b));
            }
        }
        // Copies of the pointer lists, so that the sort by appoggio below starts from the hand's
        // given order again and not from the result of the sort by value.
        CardList fs = f, rs = r;
        Fast::sortListByValore(fs);
        Ref::sortListByValore(rs);
        if (!same(idsOf(fs), idsOf(rs)))
            report("sortListByValore", hands::tokens(h_.cards), hands::tokens(fs), hands::tokens(rs));
        Fast::sortListByAppoggio(f);
        Ref::sortListByAppoggio(r);
        if (!same(idsOf(f), idsOf(r)))
            report("sortListByAppoggio", hands::tokens(h_.cards), hands::tokens(f), hands::tokens(r));
    }

    // One sorted list as a meld: points, records and the rule codes.
    void meld(const Ids& sorted) {
        // The ids must already be in value order, as chkCombinaziona gets them here without a
        // sort.
        CardList& f = fastList_;
        CardList& r = refList_;
        onDeck(sorted, f, r);
        int a = Fast::chkCombinaziona(f), b = Ref::chkCombinaziona(r);
        if (!same(a, b) || !sameRecs(f, r))
            report("chkCombinaziona", hands::tokens(sorted), std::to_string(a) + " " + recText(f),
                   std::to_string(b) + " " + recText(r));
        // The two bits cover the four combinations: 0 is closed and new, 1 opened and new, 2
        // closed and attacco, 3 opened and attacco. The calls see the records that chkCombinaziona
        // has just left on the cards.
        for (int flags = 0; flags < 4; ++flags) {
            bool okAper = (flags & 1) != 0, isAttacco = (flags & 2) != 0;
            a = Fast::chkGiocata(f, okAper, isAttacco);
            b = Ref::chkGiocata(r, okAper, isAttacco);
            if (!same(a, b))
                report("chkGiocata", hands::tokens(sorted) + (okAper ? " opened" : " closed") + (isAttacco ? " attacco" : " new"),
                       std::to_string(a), std::to_string(b));
        }
    }

    // Sorts cards of a local pool, so no shared card is touched, and returns plain ids that stay
    // valid when the pool is gone. The reference's order is given to both engines; differences in
    // sorting are found in sorts().
    Ids sortedIds(const Ids& ids) {
        hands::CardPool pool;
        CardList cs = pool.make(ids);
        Ref::sortListByValore(cs);
        return idsOf(cs);
    }

    void meldSubsets() {
        // Rising indices into the sorted hand keep every subset sorted, as meld() requires. A hand
        // of 13 cards has 286 subsets of three and 715 of four, so allSmallSubsets costs 1001
        // melds for that hand.
        const Ids sorted = sortedIds(h_.cards);
        const int n = static_cast<int>(sorted.size());
        if (n >= 3) meld(sorted);
        for (int i = 0; i < n && o_.allSmallSubsets; ++i)
            for (int j = i + 1; j < n; ++j)
                for (int k = j + 1; k < n; ++k) {
                    meld({sorted[i], sorted[j], sorted[k]});
                    for (int l = k + 1; l < n; ++l) meld({sorted[i], sorted[j], sorted[k], sorted[l]});
                }
        for (int s = 0; s < o_.largerSubsets && n >= 5; ++s) {
            // Aims at 5 to 8 cards, or at most n in a smaller hand: with 13 cards below(4) adds 0
            // to 3, with 5 cards below(1) adds nothing. The n >= 5 in the loop condition keeps the
            // bound above zero.
            int size = 5 + random_.below(std::min(n, 8) - 4);
            Ids pick;
            for (const CardId& id : sorted) {
                // Each card is kept with a chance of size in n, so size is the expected number and
                // not an exact one. Going through the sorted hand keeps the pick sorted, and picks
                // under three cards are dropped.
                if (random_.below(n) < size) pick.push_back(id);
            }
            if (pick.size() >= 3) meld(pick);
        }
    }

    // What every returned play must satisfy, whichever engine returned it.
    void checkPlay(const std::string& what, const Ids& from, const std::vector<Ids>& melds, bool complete,
                   bool isApertura) {
        // No melds means that no play was found, which breaks no rule.
        if (melds.empty()) return;
        // A pool of its own keeps this check from writing on the cards whose records are compared
        // later. The reference is the judge of points for the answers of both engines.
        hands::CardPool pool;
        Ids used;
        int total = 0;
        for (const Ids& m : melds) {
            CardList cs = pool.make(m);
            int points = Ref::chkCombinaziona(cs);
            if (points == 0) broken(what, hands::tokens(from), "returned no meld: " + hands::tokens(m));
            total += points;
            for (const CardId& id : m) {
                // Ids include the pack, so two equal cards of different packs may both be used,
                // while the same card in two melds is caught.
                if (contains(used, id)) broken(what, hands::tokens(from), "card used twice: " + hands::tokens(Ids{id}));
                if (!contains(from, id)) broken(what, hands::tokens(from), "card not given: " + hands::tokens(Ids{id}));
                used.push_back(id);
            }
        }
        // A complete play has to use every card given; any other play has to keep at least one to
        // throw. From 13 cards that means exactly 13 or at most 12.
        if (complete && used.size() != from.size()) broken(what, hands::tokens(from), "cards left out: " + text(melds));
        if (!complete && used.size() >= from.size()) broken(what, hands::tokens(from), "no card left to throw: " + text(melds));
        if (isApertura && total < Ref::VAL_APERTURA) broken(what, hands::tokens(from), "opening under 40: " + text(melds));
        ++t_.checks;
    }

    // The melds must be made of the very cards given: the table freezes records on them.
    bool ownCards(const std::string& what, const Ids& ids, const CardList& given, const CombList& melds,
                  const CardList* left = nullptr) {
        // Compares pointers, not ids: a copy with the same value, suit and pack is still the wrong
        // object.
        auto owned = [&given](const CardRecord* c) { return std::find(given.begin(), given.end(), c) != given.end(); };
        bool ok = true;
        for (const Combination& m : melds) ok = ok && std::all_of(m.begin(), m.end(), owned);
        if (left != nullptr) ok = ok && std::all_of(left->begin(), left->end(), owned);
        ++t_.checks;
        if (!ok) broken(what, hands::tokens(ids), "returned card objects that were not given");
        return ok;
    }

    // The table checks every meld once more before laying it: the same points and the same records.
    // The records left by the searches' trials are cleared first: a fast search makes other trials,
    // and a set's check never writes on its aces.
    void recheck(const std::string& what, const std::string& input, const CombList& fastMelds,
                 const CombList& refMelds) {
        for (const CombList* melds : {&fastMelds, &refMelds}) {
            for (const Combination& m : *melds) {
                for (CardRecord* c : m) c->resetRecords();
            }
        }
        // Pairs the melds by index, so it makes sense only when both answers were found equal, as
        // its callers ensure.
        for (std::size_t i = 0; i < fastMelds.size() && i < refMelds.size(); ++i) {
            int a = Fast::chkCombinaziona(fastMelds[i]), b = Ref::chkCombinaziona(refMelds[i]);
            if (!same(a, b) || !sameRecs(fastMelds[i], refMelds[i]))
                report(what + " meld re-check", input, std::to_string(a) + " " + recText(fastMelds[i]),
                       std::to_string(b) + " " + recText(refMelds[i]));
        }
    }

    // Counts the skip as well as asking for it, so it must be called just once for each search.
    // The hand's flag may be set repeatedly.
    bool gaveUp() {
        if (!Ref::gaveUp()) return false;
        ++t_.skippedCalls;
        skippedHere_ = true;
        return true;
    }

    // Returns the reference's answer (empty when it gave up).
    std::vector<Ids> autoSearch(const Ids& ids, bool isApertura) {
        // Each search gets its own lists made from the same ids; fk and rk receive the cards that
        // the engines leave over.
        CardList f = fastPool_.make(ids), r = refPool_.make(ids);
        CardList fk, rk;
        const CombList fastMelds = Fast::findCombinazionaAuto(f, fk, isApertura);
        if (!ownCards("findCombinazionaAuto", ids, f, fastMelds, &fk)) return {};
        std::vector<Ids> a = idsOf(fastMelds);
        // The fast answer is checked against the rules before the reference runs, so it is tested
        // even where the reference gives up and nothing can be compared.
        checkPlay("findCombinazionaAuto", ids, a, false, isApertura);
        // the search does the same work whatever isApertura says: once it gave up, it gives up again
        if (ids == autoGaveUpOn_) {
            ++t_.skippedCalls;
            return {};
        }
        const CombList refMelds = Ref::findCombinazionaAuto(r, rk, isApertura);
        ownCards("reference findCombinazionaAuto", ids, r, refMelds, &rk);
        std::vector<Ids> b = idsOf(refMelds);
        const std::string input = hands::tokens(ids) + (isApertura ? " (closed)" : " (opened)");
        if (gaveUp()) {
            autoGaveUpOn_ = ids;
            return {};
        }
        checkPlay("reference findCombinazionaAuto", ids, b, false, isApertura);
        // The leftover cards have to agree as well, in the same order. Only equal answers go on to
        // the re-check, which would otherwise pair unrelated melds.
        if (!same(a, b) || !same(idsOf(fk), idsOf(rk)))
            report("findCombinazionaAuto", input, text(a) + " ko " + hands::tokens(fk), text(b) + " ko " + hands::tokens(rk));
        else
            recheck("findCombinazionaAuto", input, fastMelds, refMelds);
        return b;
    }

    // Here the whole selection has to break up into melds, so checkPlay is told that the play is
    // complete. When the reference gives up, the fast answer has still been checked, and an empty
    // list is returned.
    std::vector<Ids> split(const Ids& ids, bool isApertura) {
        CardList f = fastPool_.make(ids), r = refPool_.make(ids);
        const CombList fastMelds = Fast::findCombinaziona(f, isApertura);
        const CombList refMelds = Ref::findCombinaziona(r, isApertura);
        ownCards("reference findCombinaziona", ids, r, refMelds);
        if (!ownCards("findCombinaziona", ids, f, fastMelds)) return {};
        std::vector<Ids> a = idsOf(fastMelds);
        std::vector<Ids> b = idsOf(refMelds);
        checkPlay("findCombinaziona", ids, a, true, isApertura);
        if (gaveUp()) return {};
        checkPlay("reference findCombinaziona", ids, b, true, isApertura);
        const std::string input = hands::tokens(ids) + (isApertura ? " (closed)" : " (opened)");
        if (!same(a, b))
            report("findCombinaziona", input, text(a), text(b));
        else
            recheck("findCombinaziona", input, fastMelds, refMelds);
        return b;
    }

    std::vector<Ids> searches() {
        // The limit is static state of the reference and not part of this object, so it is set for
        // these searches and put back to 0 at the end.
        Ref::setStepLimit(o_.refStepLimit);
        const bool isApertura = !h_.opened;
        std::vector<Ids> found = autoSearch(h_.cards, isApertura);
        // The same hand is searched with the opposite flag too, so both the opening rule and free
        // play are exercised, and more melds reach the table checks.
        std::vector<Ids> other = autoSearch(h_.cards, !isApertura);
        std::vector<Ids> whole = split(h_.cards, isApertura);

        // selections a person could make: the melds the search found, the same with a stray card,
        // and a handful of cards picked at random
        std::vector<Ids> tableMelds = found;
        tableMelds.insert(tableMelds.end(), other.begin(), other.end());
        tableMelds.insert(tableMelds.end(), whole.begin(), whole.end());
        Ids chosen;
        // Collects the cards of the melds in hand order, not meld by meld, so the split has to
        // find the grouping again. The melds of the opposite flag serve when the hand's own search
        // found none.
        for (const CardId& id : h_.cards) {
            for (const Ids& m : found.empty() ? other : found) {
                if (contains(m, id)) chosen.push_back(id);
            }
        }
        if (!chosen.empty()) {
            for (bool flag : {false, true}) {
                std::vector<Ids> s = split(chosen, flag);
                tableMelds.insert(tableMelds.end(), s.begin(), s.end());
            }
            // Adds the first card of the hand that no meld uses. When the melds already take the
            // whole hand there is none, the sizes stay equal and no split is tried.
            Ids stray = chosen;
            for (const CardId& id : h_.cards) {
                if (!contains(chosen, id)) {
                    stray.push_back(id);
                    break;
                }
            }
            if (stray.size() > chosen.size()) split(stray, isApertura);
        }
        Ids picked;
        // Aims at 6 to 9 cards, each kept with a chance of size in the hand's length. A hand no
        // longer than size is therefore taken whole.
        const int size = 6 + random_.below(4);
        for (const CardId& id : h_.cards) {
            if (random_.below(static_cast<int>(h_.cards.size())) < size) picked.push_back(id);
        }
        if (picked.size() >= 3) split(picked, isApertura);
        Ref::setStepLimit(0);
        return tableMelds;
    }

    void discard() {
        Ids good;
        // Offers 0 to 3 of the other cards, fewer when the hand has fewer of them to give.
        const int count = random_.below(4);
        for (int i = 0; i < count && i < static_cast<int>(h_.others.size()); ++i) good.push_back(h_.others[i]);
        if (!h_.cards.empty() && random_.coin()) {
            // The twin is the same card from the other pack, since 1 - dorso turns 0 into 1 and 1
            // into 0. It tests that a card's pack is handled alike by both engines.
            CardId twin = h_.cards[random_.below(static_cast<int>(h_.cards.size()))];
            twin.dorso = 1 - twin.dorso;
            good.push_back(twin);
        }
        CardList f = fastPool_.make(h_.cards), r = refPool_.make(h_.cards);
        CardList fg = fastPool_.make(good), rg = refPool_.make(good);
        std::vector<int> fs, rs;
        // The scores are compared along with the index, so a difference in judgement shows even
        // when both engines pick the same card.
        int a = findDiscardIndex(f, fg, &fs), b = ref::findDiscardIndex(r, rg, &rs);
        if (!same(a, b) || !same(fs, rs)) {
            auto show = [](int idx, const std::vector<int>& scores) {
                std::ostringstream s;
                s << idx << " :";
                for (int x : scores) s << ' ' << x;
                return s.str();
            };
            report("findDiscardIndex", hands::tokens(h_.cards) + " -- " + hands::tokens(good), show(a, fs), show(b, rs));
        }
    }

    // A run or a set with a joker in it, from any cards of the two packs.
    Ids jokerMeld() {
        const CardId joker{CardRecord::VAL_JOLLY, 5 + random_.below(2), random_.below(2)};
        Ids m;
        if (random_.coin()) {
            const int length = 3 + random_.below(3), suit = random_.below(4);
            // The run may start as high as 15 - length, so it can end on 14, the ace after the
            // king, written as value 1. With length 3 and first 12 the places are queen, king and
            // ace.
            const int first = 1 + random_.below(14 - length + 1);
            // A hole inside the run is filled by the joker, so the total stays at length. A hole
            // equal to length skips nothing, and the joker makes the run one card longer.
            const int hole = random_.below(length + 1);  // length: the joker goes at the end
            for (int i = 0; i < length; ++i) {
                if (i == hole) continue;
                int v = first + i;
                m.push_back({v == 14 ? 1 : v, suit, random_.below(2)});
            }
        } else {
            // Leaves out one suit and takes two or three of the others, so with the joker the set
            // has three or four cards and no suit twice. With skip 0 and size 2 the suits are 1
            // and 2.
            const int value = 1 + random_.below(13), skip = random_.below(4), size = 2 + random_.below(2);
            for (int s = 0; s < 4 && static_cast<int>(m.size()) < size; ++s) {
                if (s != skip) m.push_back({value, s, random_.below(2)});
            }
        }
        m.push_back(joker);
        return m;
    }

    // Takes the list by value, so the made-up joker melds can be appended without changing the
    // caller's list.
    void tableMelds(std::vector<Ids> melds) {
        for (int i = 0; i < o_.jokerMelds; ++i) melds.push_back(jokerMeld());
        for (const Ids& m : melds) tableMeld(m);
    }

    void tableMeld(const Ids& meldIds) {
        CardList fm = fastPool_.make(meldIds), rm = refPool_.make(meldIds);
        int a = lay<Fast>(fm), b = lay<Ref>(rm);
        if (!same(a, b) || !same(idsOf(fm), idsOf(rm)) || !sameRecs(fm, rm))
            report("laid meld", hands::tokens(meldIds), std::to_string(a) + " " + recText(fm),
                   std::to_string(b) + " " + recText(rm));
        // Goes on only with a real meld that both engines laid in the same order; otherwise every
        // trial below would repeat the same difference or mean nothing.
        if (b == 0 || idsOf(fm) != idsOf(rm)) return;
        // The trials write on the laid cards themselves. Restoring from these copies after each
        // trial lets every offer meet the meld as it was first laid.
        const std::vector<CardRecord> fSaved = snapshot(fm), rSaved = snapshot(rm);
        const std::string laid = hands::tokens(rm);

        Ids offers;
        for (const CardId& id : hands::fullDeck()) {
            if (!contains(meldIds, id)) offers.push_back(id);
        }
        // Shuffles only the first offersPerMeld places, each swapped with a random place from
        // itself to the end, which gives a sample without repeats. A limit of 0 tries every offer:
        // 105 of them for a meld of three.
        if (o_.offersPerMeld > 0 && static_cast<int>(offers.size()) > o_.offersPerMeld) {
            for (int i = 0; i < o_.offersPerMeld; ++i)
                std::swap(offers[i], offers[i + random_.below(static_cast<int>(offers.size()) - i)]);
            offers.resize(o_.offersPerMeld);
        }
        for (const CardId& id : offers) {
            CardRecord* fc = fastDeck_[deckIndex(id)];
            CardRecord* rc = refDeck_[deckIndex(id)];
            // The offered card belongs to the shared deck, so its records are put back before
            // layoff() takes the same card and before later melds use it.
            const CardRecord fcSaved = *fc, rcSaved = *rc;
            int x = Fast::chkGetJolly(fm, fc), y = Ref::chkGetJolly(rm, rc);
            if (!same(x, y) || !sameRecs({fc}, {rc}))
                report("chkGetJolly", laid + " -- " + cardToken(*fc), std::to_string(x) + " " + recText({fc}),
                       std::to_string(y) + " " + recText({rc}));
            *fc = fcSaved;
            *rc = rcSaved;
            layoff(fm, rm, Ids{id});
            restore(fm, fSaved);
            restore(rm, rSaved);
        }
        // Tries up to six pairs of added cards. A draw that gives the same card twice is skipped
        // and not repeated, so there may be fewer.
        for (int i = 0; i < 6 && offers.size() >= 2; ++i) {
            const CardId& p = offers[random_.below(static_cast<int>(offers.size()))];
            const CardId& q = offers[random_.below(static_cast<int>(offers.size()))];
            if (p == q) continue;
            layoff(fm, rm, Ids{p, q});
            restore(fm, fSaved);
            restore(rm, rSaved);
        }
    }

    // The offered cards followed by the meld's, sorted and checked together: the lay-off check,
    // which rewrites the live records of the meld's jokers.
    void layoff(const CardList& fm, const CardList& rm, const Ids& added) {
        CardList fAdded, rAdded;
        onDeck(added, fAdded, rAdded);
        // The snapshots belong to fAdded and rAdded, which keep their order. The scratch lists get
        // sorted together with the meld, so restoring through them would put records on the wrong
        // cards.
        const std::vector<CardRecord> fSaved = snapshot(fAdded), rSaved = snapshot(rAdded);
        CardList& f = fastList_;
        CardList& r = refList_;
        f = fAdded;
        r = rAdded;
        checkLayoff(fm, rm, added, f, r);
        restore(fAdded, fSaved);
        restore(rAdded, rSaved);
    }

    void checkLayoff(const CardList& fm, const CardList& rm, const Ids& added, CardList& f, CardList& r) {
        f.insert(f.end(), fm.begin(), fm.end());
        r.insert(r.end(), rm.begin(), rm.end());
        Fast::sortListByValore(f);
        Ref::sortListByValore(r);
        const std::string input = hands::tokens(added) + " -- " + hands::tokens(rm);
        // The records are compared by position, so after a different sort the checks below would
        // only report the same difference again.
        if (!same(idsOf(f), idsOf(r))) {
            report("layoff sort", input, hands::tokens(f), hands::tokens(r));
            return;
        }
        int a = Fast::chkCombinaziona(f), b = Ref::chkCombinaziona(r);
        if (!same(a, b) || !sameRecs(f, r))
            report("layoff", input, std::to_string(a) + " " + recText(f), std::to_string(b) + " " + recText(r));
        // Cards added to a laid meld are always an attacco, so only the opened flag varies here,
        // unlike in meld().
        for (bool okAper : {false, true}) {
            a = Fast::chkGiocata(f, okAper, true);
            b = Ref::chkGiocata(r, okAper, true);
            if (!same(a, b)) report("chkGiocata attacco", input + (okAper ? " opened" : " closed"), std::to_string(a), std::to_string(b));
        }
    }

    // Copies whole cards by value, so a later write through the pointers does not reach the saved
    // state.
    static std::vector<CardRecord> snapshot(const CardList& cs) {
        std::vector<CardRecord> out;
        for (const CardRecord* c : cs) out.push_back(*c);
        return out;
    }

    // Works by position: the list must hold the same cards in the same order as when the snapshot
    // was taken.
    static void restore(const CardList& cs, const std::vector<CardRecord>& saved) {
        for (std::size_t i = 0; i < cs.size(); ++i) *cs[i] = saved[i];
    }
};

}  // namespace

// A new HandRun for each hand means that neither cards nor generator carry over. Only the tally
// adds up from one hand to the next.
void RulesDiff::run(const hands::Hand& hand, Tally& tally) const {
    HandRun(options_, tally, hand).run();
}

}  // namespace diff
