// scala40-rules-diff: the fast rules engine against the reference on many dealt hands and on the hard
// hands, printing every disagreement (as card tokens) and a one-line summary.
//
//   scala40-rules-diff [--hands N] [--seed S] [--step-limit STEPS] [--hard FILE] [--no-hard] [--threads T]
//
// N dealt hands (default 100000) from seed S (default 1); the hard hands of FILE (default the file kept
// with the test hands) are run after them. STEPS bounds each reference search (default none); a search
// that runs out is skipped and counted. The exit status is 0 only when nothing disagrees.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/diff/RulesDiff.hpp"
#include "support/hands/Hands.hpp"

namespace {

struct Args {
    long hands = 100000;
    std::uint64_t seed = 1;
    std::uint64_t stepLimit = 0;
    std::string hardFile = hands::hardHandsPath();
    bool hard = true;
    int threads = 0;
};

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (opt == "--no-hard") {
            a.hard = false;
        } else if ((opt == "--hands" || opt == "--seed" || opt == "--step-limit" || opt == "--hard" ||
                    opt == "--threads") && value(v)) {
            if (opt == "--hands") a.hands = std::atol(v);
            else if (opt == "--seed") a.seed = std::strtoull(v, nullptr, 10);
            else if (opt == "--step-limit") a.stepLimit = std::strtoull(v, nullptr, 10);
            else if (opt == "--threads") a.threads = std::atoi(v);
            else a.hardFile = v;
        } else {
            return false;
        }
    }
    return true;
}

void merge(diff::Tally& into, const diff::Tally& t, int maxReports) {
    into.hands += t.hands;
    into.checks += t.checks;
    into.mismatches += t.mismatches;
    into.skippedCalls += t.skippedCalls;
    into.skippedHands += t.skippedHands;
    for (const std::string& r : t.reports) {
        if (static_cast<int>(into.reports.size()) < maxReports) into.reports.push_back(r);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: scala40-rules-diff [--hands N] [--seed S] [--step-limit STEPS] [--hard FILE] "
                     "[--no-hard] [--threads T]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    diff::Options options;
    options.refStepLimit = args.stepLimit;
    options.maxReports = 200;
    const diff::RulesDiff differ(options);
    diff::Tally total;

    // Dealt hands in blocks: block b deals from seed S + b, so the hands do not depend on the threads.
    constexpr long kBlock = 1000;
    const long blocks = (args.hands + kBlock - 1) / kBlock;
    int threads = args.threads > 0 ? args.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::mutex lock;
    long nextBlock = 0;
    auto worker = [&] {
        for (;;) {
            long b;
            {
                std::lock_guard<std::mutex> g(lock);
                if (nextBlock >= blocks) return;
                b = nextBlock++;
            }
            hands::HandGenerator generator(args.seed + static_cast<std::uint64_t>(b));
            diff::Tally t;
            const long count = std::min(kBlock, args.hands - b * kBlock);
            for (long i = 0; i < count; ++i) differ.run(generator.next(), t);
            std::lock_guard<std::mutex> g(lock);
            merge(total, t, options.maxReports);
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();

    long hardHands = 0;
    if (args.hard) {
        std::vector<hands::Hand> hard;
        std::string error;
        if (!hands::loadHands(args.hardFile, hard, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        for (const hands::Hand& h : hard) {
            diff::Tally t;
            differ.run(h, t);
            if (t.skippedHands > 0)
                std::printf("skipped: %s %s: %s\n", h.label.c_str(), h.opened ? "opened" : "closed",
                            hands::tokens(h.cards).c_str());
            merge(total, t, options.maxReports);
        }
        hardHands = static_cast<long>(hard.size());
    }

    for (const std::string& r : total.reports) std::printf("MISMATCH %s\n", r.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("hands %ld (dealt %ld, hard %ld), checks %ld, mismatches %ld, skipped %ld hands (%ld searches), "
                "time %.1f s\n",
                total.hands, args.hands, hardHands, total.checks, total.mismatches, total.skippedHands,
                total.skippedCalls, seconds);
    return total.mismatches == 0 ? 0 : 1;
}
