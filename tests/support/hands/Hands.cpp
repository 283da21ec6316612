/*
 * Turns card codes, seeds and text lines into hands of card identities, and identities into card
 * records. A dealt hand is the front of a shuffled 108-card deck and the rest become its other
 * cards; a loaded hand is parsed token by token and gets its other cards from othersOf. One Random
 * stream feeds the shuffle, the hand size and the opened flag in turn, so changing the order of
 * the draws changes what a seed deals.
 */
#include "support/hands/Hands.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hands {

// Within a pack the codes run through the thirteen values of seme 0, then of seme 1 and so on,
// with the two jokers last. Code 14 gives value 1 of seme 1; code 108 becomes 54 and gives the
// joker of seme 6 with dorso 1.
CardId cardOfCode(int code) {
    const int dorso = code > 54 ? 1 : 0;
    const int b = code > 54 ? code - 54 : code;
    if (b == 53) return CardId{CardRecord::VAL_JOLLY, 5, dorso};
    if (b == 54) return CardId{CardRecord::VAL_JOLLY, 6, dorso};
    return CardId{(b - 1) % 13 + 1, (b - 1) / 13, dorso};
}

std::vector<CardId> fullDeck() {
    std::vector<CardId> deck;
    for (int code = 1; code <= 108; ++code) deck.push_back(cardOfCode(code));
    return deck;
}

CardRecord* CardPool::make(const CardId& id) {
    cards_.emplace_back(id.valore, id.seme, id.dorso);
    return &cards_.back();
}

CardList CardPool::make(const std::vector<CardId>& ids) {
    CardList cs;
    cs.reserve(ids.size());
    for (const CardId& id : ids) cs.push_back(make(id));
    return cs;
}

std::uint64_t Random::next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// n must be above zero, as a remainder by zero is undefined.
int Random::below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

namespace {

void shuffle(std::vector<CardId>& cards, Random& random) {
    // Walks from the back and swaps each place with one at or before it, so n cards use n - 1
    // draws.
    for (int i = static_cast<int>(cards.size()) - 1; i > 0; --i) std::swap(cards[i], cards[random.below(i + 1)]);
}

std::vector<CardId> othersOf(const std::vector<CardId>& hand, Random& random) {
    std::vector<CardId> others;
    for (const CardId& id : fullDeck()) {
        if (std::find(hand.begin(), hand.end(), id) == hand.end()) others.push_back(id);
    }
    shuffle(others, random);
    return others;
}

}  // namespace

Hand HandGenerator::next() {
    std::vector<CardId> deck = fullDeck();
    shuffle(deck, random_);
    Hand h;
    const int kind = random_.below(3);
    const int size = kind == 2 ? 14 : 13 + kind;  // 13; 13 and the top discard; 14 after a draw
    h.cards.assign(deck.begin(), deck.begin() + size);
    h.others.assign(deck.begin() + size, deck.end());
    h.opened = random_.coin();
    h.label = "seed " + std::to_string(seed_) + " hand " + std::to_string(count_++);
    return h;
}

// Hands read before a bad line stay in out, and error is written only when the load fails.
bool loadHands(const std::string& path, std::vector<Hand>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string label;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            label = line.substr(hash + 1);
            line.erase(hash);
            // A label of spaces only becomes empty here and falls back to the file and line below.
            label.erase(0, label.find_first_not_of(' '));
        }
        std::istringstream words(line);
        std::string mode;
        if (!(words >> mode)) continue;
        const std::string where = path + ":" + std::to_string(lineNo);
        if (mode != "opened" && mode != "closed" && mode != "both") {
            error = where + ": expected opened, closed or both, got '" + mode + "'";
            return false;
        }
        Hand h;
        std::string token;
        while (words >> token) {
            auto id = parseCardToken(token);
            if (!id) {
                error = where + ": unknown card '" + token + "'";
                return false;
            }
            if (std::find(h.cards.begin(), h.cards.end(), *id) != h.cards.end()) {
                error = where + ": card '" + token + "' twice";
                return false;
            }
            h.cards.push_back(*id);
        }
        // The line number is the seed, so the other cards keep their order from run to run but
        // change when the line moves.
        Random random(static_cast<std::uint64_t>(lineNo));
        h.others = othersOf(h.cards, random);
        h.label = (label.empty() ? where : label);
        if (mode != "closed") {
            h.opened = true;
            out.push_back(h);
        }
        if (mode != "opened") {
            h.opened = false;
            out.push_back(h);
        }
    }
    return true;
}

std::string hardHandsPath() {
    // Built from the path the compiler was given, so the source tree must still be in place at run
    // time.
    return (std::filesystem::path(__FILE__).parent_path() / "hard-hands.txt").string();
}

std::string tokens(const std::vector<CardId>& ids) {
    std::string s;
    for (const CardId& id : ids) {
        if (!s.empty()) s += ' ';
        s += cardToken(id.valore, id.seme, id.dorso);
    }
    return s;
}

std::string tokens(const CardList& cs) {
    std::string s;
    for (const CardRecord* c : cs) {
        if (!s.empty()) s += ' ';
        s += cardToken(*c);
    }
    return s;
}

}  // namespace hands
