/*
 * Turns the parsed options into an arena configuration, runs it with a progress line on standard
 * error, then prints the report and chooses the exit status.
 */
#include "app/ArenaCli.hpp"

#include <cstdio>

#include "play/Arena.hpp"

int runArena(const Options& o) {
    play::arena::Config c;
    c.a = o.arena->first;
    c.b = o.arena->second;
    c.players = o.players.value_or(2) == 4 ? 4 : 2;
    c.deals = o.deals.value_or(100);
    c.seed = o.seed.value_or(1);
    c.threads = o.threads.value_or(0);
    c.match = o.match.value_or(0);
    int shown = -1;
    const play::arena::Report r = play::arena::run(c, [&](int done, int all) {
        const int percent = all ? done * 100 / all : 100;
        // Of 1000 deals, counts 10 to 19 give 1%, so one update covers them; the final count
        // passes regardless, since it ends the line.
        if (percent == shown && done != all) return;
        shown = percent;
        std::fprintf(stderr, "\rarena: %d/%d deals (%d%%)", done, all, percent);
        if (done == all) std::fputc('\n', stderr);
        std::fflush(stderr);
    });
    std::fputs(play::arena::reportText(c, r).c_str(), stdout);
    if (r.failure.empty()) return 0;
    std::fprintf(stderr, "scala40: arena: %s\n", r.failure.c_str());
    return kArenaFailed;
}
