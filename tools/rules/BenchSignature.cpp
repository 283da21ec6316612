/*
 * Runs the rules' searches and the discard choice over the bench hands and reduces the answers to
 * one hash, with the time the calls took. Each hand becomes card records, the answers about them
 * become text, and the text goes into the running hash in a fixed order. That order counts as much
 * as the content, so moving a call or changing the text format changes the signature too.
 */
#include "BenchSignature.hpp"

#include <chrono>
#include <cstdio>
#include <deque>

#include "BenchHands.hpp"
#include "rules/DiscardChoice.hpp"
#include "rules/Scala40.hpp"

namespace {

// Changing the seed or the count changes the hash, and earlier signatures can no longer be
// compared.
constexpr std::uint64_t kSeed = 40;
constexpr int kSeededHands = 3000;

// 64-bit FNV-1a: XOR the byte in, then multiply. The newline added after each string marks its
// end, so "ab", "c" and "a", "bc" hash differently.
struct Fnv {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void add(const std::string& s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 0x100000001b3ull;
        }
        h ^= '\n';
        h *= 0x100000001b3ull;
    }
};

std::string text(const CardList& cs) {
    std::string s;
    for (const CardRecord* c : cs) s += cardToken(*c) + " ";
    return s;
}

std::string text(const CombList& melds) {
    std::string s;
    for (const Combination& m : melds) s += "| " + text(m) + std::to_string(Scala40::chkCombinaziona(m)) + " ";
    return s;
}

}  // namespace

BenchSignature runBenchSignature() {
    std::vector<benchhands::BenchHand> hands = benchhands::seededHands(kSeed, kSeededHands);
    for (benchhands::BenchHand& h : benchhands::hardHands()) hands.push_back(std::move(h));

    BenchSignature sig;
    Fnv fnv;
    std::chrono::steady_clock::duration spent{};
    for (const benchhands::BenchHand& h : hands) {
        // A deque, because growing at the back leaves earlier records in place and the pointers in
        // cs valid. The same records serve all five calls on a hand.
        std::deque<CardRecord> store;
        CardList cs;
        for (const CardId& id : h.cards) {
            store.emplace_back(id.valore, id.seme, id.dorso);
            cs.push_back(&store.back());
        }
        // The hand's own last two cards serve as the good list, so a hand needs at least two.
        const CardList good(cs.end() - 2, cs.end());
        for (bool isApertura : {false, true}) {
            CardList ko;
            auto t0 = std::chrono::steady_clock::now();
            CombList split = Scala40::findCombinaziona(cs, isApertura);
            CombList chain = Scala40::findCombinazionaAuto(cs, ko, isApertura);
            spent += std::chrono::steady_clock::now() - t0;
            fnv.add(text(split));
            fnv.add(text(chain) + "ko " + text(ko));
            sig.calls += 2;
        }
        std::vector<int> scores;
        auto t0 = std::chrono::steady_clock::now();
        const int idx = findDiscardIndex(cs, good, &scores);
        spent += std::chrono::steady_clock::now() - t0;
        std::string d = std::to_string(idx);
        for (int s : scores) d += " " + std::to_string(s);
        // The scores are hashed with the index, so a changed score shows even when the same card
        // is chosen.
        fnv.add(d);
        ++sig.calls;
        ++sig.hands;
    }
    sig.hash = fnv.h;
    sig.milliseconds = std::chrono::duration<double, std::milli>(spent).count();
    return sig;
}

std::string formatSignature(const BenchSignature& s) {
    char buf[160];
    // The cast matches %llx whatever type std::uint64_t is; the hash is padded with zeros to 16
    // digits.
    std::snprintf(buf, sizeof buf, "signature %016llx hands %d calls %d time %.1f ms",
                  static_cast<unsigned long long>(s.hash), s.hands, s.calls, s.milliseconds);
    return buf;
}
