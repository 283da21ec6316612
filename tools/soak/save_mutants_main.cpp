// scala40-save-mutants: sound saves made by the game itself (scripted games cut at their rest points,
// numbered deals), mutated (SaveMutants.hpp) and each resumed headless by the game. A run must end
// with status 0 or with a clear message; a crash, a sanitizer report, a hang, a broken invariant (the
// game's own consistency check, on in debug and sanitizer builds) or a save written afterwards that
// does not read is a failure, reported with the mutant kept and the command that replays it.
//
//   scala40-save-mutants --bin build-asan/scala40 [--count 500] [--jobs N] [--seed S] [--run-for SEC]
//                        [--timeout SEC] [--keep DIR] [--quiet] [--verbose] [--source DIR]
//
// --verbose prints a line per mutant: its number, its sound save, how the run ended and what was done.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SaveMutants.hpp"
#include "game/SaveGame.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/DataFiles.hpp"
#include "play/Random.hpp"

// posix_spawn is handed this environment, so the variables that main sets and unsets reach each
// game that is started.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// jobs = 0 stands for one run per processor, filled in by main. runFor is what the game is told to
// play for, timeout the time after which this tool kills it, so timeout has to be the longer one.
// An empty keep leaves failures in the work folder.
struct Options {
    std::string bin;
    std::string source = SCALA40_SOURCE_DIR;
    int count = 500;
    int jobs = 0;
    std::uint64_t seed = 1;
    double runFor = 8;
    int timeout = 120;
    std::string keep;
    bool quiet = false;
    bool verbose = false;
};

// One process: its arguments, the folder it runs for, and how it ended.
struct Run {
    Run(std::vector<std::string> a, std::string d) : argv(std::move(a)), dir(std::move(d)) {}
    std::vector<std::string> argv;
    std::string dir;
    pid_t pid = -1;
    std::chrono::steady_clock::time_point deadline;
    bool timedOut = false;
    // The raw status from waitpid, to be read with the W macros, or -1 when the game could not be
    // started at all.
    int status = 0;
    std::string out, err;
};

std::string slurp(const std::string& path) { return readFile(path).value_or(""); }

bool spit(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return bool(f);
}

// At most jobs at once; a run past its timeout is killed with its process group.
void runAll(std::vector<Run>& runs, int jobs, int timeout) {
    // next walks through runs, running counts live processes and finished the runs that are over,
    // failed starts included; the loop ends on finished. jobs must be at least 1, or nothing would
    // start and the loop would not end. runs must not grow meanwhile, since live points into it.
    size_t next = 0, running = 0, finished = 0;
    std::map<pid_t, Run*> live;
    while (finished < runs.size()) {
        while (running < size_t(jobs) && next < runs.size()) {
            Run& r = runs[next++];
            posix_spawn_file_actions_t fa;
            // Output goes to files in the run's folder, not to pipes: nobody has to read while the
            // game runs, and it cannot block on a full pipe. Input from /dev/null ends at once, so
            // no run waits for a keyboard. The folder must exist by now.
            posix_spawn_file_actions_init(&fa);
            posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_addopen(&fa, 1, (r.dir + "/out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_addopen(&fa, 2, (r.dir + "/err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawnattr_t at;
            posix_spawnattr_init(&at);
            // Group 0 makes the child the leader of a new group numbered like its pid. A kill of
            // -pid then reaches the game and what it spawned in that group, but not this tool.
            posix_spawnattr_setflags(&at, POSIX_SPAWN_SETPGROUP);
            posix_spawnattr_setpgroup(&at, 0);
            std::vector<char*> argv;
            for (auto& a : r.argv) argv.push_back(a.data());
            argv.push_back(nullptr);
            const int e = posix_spawn(&r.pid, argv[0], &fa, &at, argv.data(), environ);
            posix_spawn_file_actions_destroy(&fa);
            posix_spawnattr_destroy(&at);
            if (e != 0) {
                // This run never enters live, so it is counted as finished here, and the inner
                // loop goes on to the next one.
                r.status = -1;
                r.err = std::string("spawn: ") + std::strerror(e);
                ++finished;
                continue;
            }
            r.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
            live[r.pid] = &r;
            ++running;
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, WNOHANG);
        if (pid > 0 && live.count(pid)) {
            Run& r = *live[pid];
            live.erase(pid);
            r.status = status;
            // the group too: a child the game spawned (speech, a browser) must not outlive it
            ::kill(-pid, SIGKILL);
            r.out = slurp(r.dir + "/out.txt");
            r.err = slurp(r.dir + "/err.txt");
            --running;
            ++finished;
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        for (auto& [p, r] : live)
            if (!r->timedOut && now > r->deadline) {
                // Marks the run so that it is killed once. It stays in live until waitpid reports
                // it, and main looks at this flag before the signal in its status.
                r->timedOut = true;
                ::kill(-p, SIGKILL);
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string makeDir(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

struct Base {
    std::string name;
    std::vector<std::string> body;
};

// The sound saves: every rest point of the scripted games (the lines before a wait, up to the panel)
// and a few numbered deals after the computer's first turns.
std::vector<Base> makeBases(const Options& o, const std::string& work) {
    struct Script {
        std::string file;
        int players;
    };
    const std::vector<Script> scripts = {
        {o.source + "/tests/resume/stage-four.s40", 4},
        {o.source + "/tests/game/scripts/whole-game.s40", 2},
        {o.source + "/tests/game/scripts/layoff.s40", 2},
        {o.source + "/tests/game/scripts/undo-turn.s40", 2},
        {o.source + "/tests/game/scripts/keys-game.s40", 2},
        {o.source + "/tests/game/scripts/crowded-table.s40", 2},
        {o.source + "/tests/game/scripts/crowded-table.s40", 4},
    };
    // runs and names are filled in step: index i is the same game in both, and its folder is
    // numbered by runs.size() before the run is added.
    std::vector<Run> runs;
    std::vector<std::string> names;
    for (const Script& s : scripts) {
        std::vector<std::string> lines = splitLines(slurp(s.file));
        if (lines.empty()) {
            std::fprintf(stderr, "save-mutants: cannot read %s\n", s.file.c_str());
            continue;
        }
        for (size_t cut = 1; cut <= lines.size(); ++cut) {
            const std::string& l = lines[cut - 1];
            if (l.rfind("wait panel", 0) == 0) break;
            const bool rest = l.rfind("wait ", 0) == 0 || cut == lines.size();
            if (!rest) continue;
            std::string text;
            // Screenshot lines are left out of the copy but still counted by cut, so the name
            // points to a line of the original script.
            for (size_t i = 0; i < cut; ++i)
                if (lines[i].rfind("screenshot", 0) != 0) text += lines[i] + "\n";
            const std::string name =
                fs::path(s.file).stem().string() + "-" + std::to_string(s.players) + "p:" + std::to_string(cut);
            const std::string dir = makeDir(work + "/base/" + std::to_string(runs.size()));
            spit(dir + "/part.s40", text);
            runs.emplace_back(
                std::vector<std::string>{o.bin, "--headless", "--scene", "Game", "--players", std::to_string(s.players),
                                         "--seed", "1", "--data-dir", dir + "/d", "--script", dir + "/part.s40"},
                dir);
            names.push_back(name);
        }
    }
    for (int players : {2, 4})
        for (int deal : {1, 2024, 31415, 48213, 777777, 999999}) {
            const std::string dir = makeDir(work + "/base/" + std::to_string(runs.size()));
            runs.emplace_back(
                std::vector<std::string>{o.bin, "--headless", "--deal", std::to_string(deal), "--players",
                                         std::to_string(players), "--data-dir", dir + "/d", "--run-for", "30"},
                dir);
            names.push_back("deal-" + std::to_string(deal) + "-" + std::to_string(players) + "p");
        }
    runAll(runs, o.jobs, o.timeout);
    std::vector<Base> bases;
    // Two cuts may leave the same save. The first one keeps its name and the others are skipped,
    // or that state would be drawn more often than the rest.
    std::set<std::vector<std::string>> seen;
    for (size_t i = 0; i < runs.size(); ++i) {
        // How the run ended is not looked at: one that failed to start or left no whole save has
        // no body and gives no base. Walking runs in order keeps the bases in the same order
        // however the processes finished, which the draws by seed need.
        const auto body = mutants::bodyOf(slurp(runs[i].dir + "/d/files/partita.sav"));
        if (!body || !seen.insert(*body).second) continue;
        // the tool's hash must be the game's: a sound save reads back whole
        std::string why;
        if (!SaveGame::fromLines(splitLines(mutants::withEndLine(*body)), why)) {
            std::fprintf(stderr, "save-mutants: the game's own save %s does not read here (%s)\n", names[i].c_str(),
                         why.c_str());
            continue;
        }
        bases.push_back({names[i], *body});
    }
    return bases;
}

bool has(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

std::string lastLines(const std::string& text, size_t n) {
    const std::vector<std::string> lines = splitLines(text);
    std::string out;
    // The test comes before the subtraction because size_t cannot go below zero: 3 lines with n =
    // 6 start at 0, 10 lines at 4.
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += "    " + lines[i] + "\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "save-mutants: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--bin") o.bin = value();
        else if (a == "--source") o.source = value();
        else if (a == "--count") o.count = std::atoi(value().c_str());
        else if (a == "--jobs") o.jobs = std::atoi(value().c_str());
        else if (a == "--seed") o.seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--run-for") o.runFor = std::atof(value().c_str());
        else if (a == "--timeout") o.timeout = std::atoi(value().c_str());
        else if (a == "--keep") o.keep = value();
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--verbose") o.verbose = true;
        else {
            std::fprintf(stderr,
                         "usage: scala40-save-mutants --bin SCALA40 [--count N] [--jobs N] [--seed S] [--run-for SEC] "
                         "[--timeout SEC] [--keep DIR] [--quiet] [--verbose] [--source DIR]\n");
            return 2;
        }
    }
    if (o.bin.empty() || ::access(o.bin.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "save-mutants: no game to run (--bin %s)\n", o.bin.c_str());
        return 2;
    }
    // An absolute path lets the replay command in a report work from any folder.
    o.bin = fs::absolute(o.bin).string();
    // hardware_concurrency may give 0 when it does not know, and runAll needs at least one job.
    if (o.jobs <= 0) o.jobs = std::max(1u, std::thread::hardware_concurrency());
    // what the test command sets, for a run started by hand
    ::setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 0);
    // The final 0 in the setenv calls here leaves a value alone that the caller has already set.
    const std::string supp = o.source + "/tools/lsan.supp";
    if (fs::exists(supp)) ::setenv("LSAN_OPTIONS", ("suppressions=" + supp).c_str(), 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::unsetenv("SCALA40_LOG");

    const auto t0 = std::chrono::steady_clock::now();
    // mkdtemp writes over the six X's in place, so it needs the string's own buffer and leaves the
    // finished path in work.
    std::string work = (fs::temp_directory_path() / "scala40-mutants-XXXXXX").string();
    if (!::mkdtemp(work.data())) {
        std::perror("save-mutants: mkdtemp");
        return 1;
    }
    const std::vector<Base> bases = makeBases(o, work);
    if (bases.empty()) {
        std::fprintf(stderr, "save-mutants: the game made no sound save to start from (see %s)\n", work.c_str());
        return 1;
    }

    std::vector<Run> runs;
    std::vector<mutants::Mutant> made;
    std::vector<size_t> baseOf;
    // Bases are drawn from a generator of their own, so mutant i depends on the seed and the list
    // of bases, not on count: a longer run begins with the same mutants.
    Random pickBase(o.seed);
    char runFor[32];
    std::snprintf(runFor, sizeof runFor, "%g", o.runFor);
    for (int i = 0; i < o.count; ++i) {
        const size_t b = size_t(pickBase.range(0, int(bases.size())));
        // The factor keeps the seeds of separate runs apart as long as count stays within 1000003:
        // seed 1 gives mutant 7 the seed 1000010, while seed 2 begins at 2000006.
        made.push_back(mutants::mutate(bases[b].body, o.seed * 1000003u + std::uint64_t(i)));
        baseOf.push_back(b);
        const std::string dir = makeDir(work + "/m/" + std::to_string(i));
        makeDir(dir + "/d/files");
        // The game may write over the save in its data folder; mutant.sav beside that folder stays
        // as made, for the report and the replay.
        spit(dir + "/d/files/partita.sav", made.back().text);
        spit(dir + "/mutant.sav", made.back().text);
        runs.emplace_back(std::vector<std::string>{o.bin, "--headless", "--data-dir", dir + "/d", "--resume",
                                                   "--run-for", runFor, "--log"},
                          dir);
    }
    runAll(runs, o.jobs, o.timeout);

    int resumed = 0, refused = 0, setAside = 0, other = 0, messages = 0;
    int crashes = 0, hangs = 0, invariants = 0, unclear = 0;
    std::vector<std::string> failures;
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        const std::string& err = r.err;
        const bool sanitizer = has(err, "Sanitizer") || has(err, "runtime error:");
        const bool consistency = has(err, "consistency:");
        std::string fault;
        // Asked first, because a run killed at its deadline also ends by a signal and would count
        // as a crash. The consistency message comes next for a like reason: such a run is counted
        // as a broken invariant even if a signal ended it.
        if (r.timedOut) {
            ++hangs;
            fault = "hang (killed after " + std::to_string(o.timeout) + " s)";
        } else if (consistency) {
            ++invariants;
            fault = "broken invariant";
        } else if (r.status < 0 || WIFSIGNALED(r.status) || sanitizer) {
            ++crashes;
            // -1 is no wait status, so it is sorted out before the W macros are used; r.err then
            // holds the spawn error.
            fault = r.status < 0            ? r.err
                    : WIFSIGNALED(r.status) ? std::string("crash, signal ") + strsignal(WTERMSIG(r.status))
                                            : "sanitizer report, exit " + std::to_string(WEXITSTATUS(r.status));
        } else if (WEXITSTATUS(r.status) != 0) {
            // a refusal is fine when it says what it refuses
            bool told = false;
            for (const std::string& l : splitLines(err)) told = told || l.rfind("scala40: ", 0) == 0;
            if (told) ++messages;
            else {
                ++unclear;
                fault = "exit " + std::to_string(WEXITSTATUS(r.status)) + " with no message";
            }
        } else {
            // what the game leaves as its save must read: a resumed mutant, or the clean game after one
            const std::string after = slurp(r.dir + "/d/files/partita.sav");
            std::string why;
            // Stays "other" when the log shows none of the three messages below; the first that
            // matches, in the order asked, gives the count.
            const char* outcome = "other";
            // An absent save, or the mutant still lying there untouched, is nothing the game wrote
            // and is not read; anything else must get through fromLines.
            if (!after.empty() && after != made[i].text && !SaveGame::fromLines(splitLines(after), why)) {
                ++invariants;
                fault = "the game wrote a save that does not read (" + why + ")";
            } else if (has(err, "saved game set aside (")) ++setAside, outcome = "set aside";
            else if (has(err, "resume: the saved game is not sound")) ++refused, outcome = "refused";
            else if (has(err, "resume: deal number")) ++resumed, outcome = "resumed";
            else ++other;
            if (o.verbose && fault.empty())
                std::printf("%zu %s: %s: %s\n", i, bases[baseOf[i]].name.c_str(), outcome, made[i].ops.c_str());
        }
        if (fault.empty()) continue;
        // The replay line copies from here: mutant.sav in the work folder, or partita.sav in the
        // folder under --keep, which outlives the work folder.
        std::string where = r.dir;
        if (!o.keep.empty()) {
            where = makeDir(o.keep + "/mutant-" + std::to_string(i));
            spit(where + "/partita.sav", made[i].text);
            spit(where + "/stderr.txt", err);
        }
        failures.push_back(
            "mutant " + std::to_string(i) + " of " + bases[baseOf[i]].name + ": " + fault + "\n  ops: " + made[i].ops +
            "\n  kept: " + where + (o.keep.empty() ? "/mutant.sav" : "/partita.sav") +
            "\n  replay: D=$(mktemp -d) && mkdir $D/files && cp " + where +
            (o.keep.empty() ? "/mutant.sav" : "/partita.sav") + " $D/files/partita.sav && " + o.bin +
            " --headless --data-dir $D --resume --run-for " + runFor + " --log\n  last lines:\n" + lastLines(err, 6));
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const bool failed = !failures.empty();
    if (!o.quiet || failed) {
        std::printf("save mutants: %zu runs from %zu sound saves (seed %llu, %d jobs, %.0f s)\n", runs.size(),
                    bases.size(), static_cast<unsigned long long>(o.seed), o.jobs, secs);
        std::printf(
            "  resumed %d, refused at the resume %d, set aside as unreadable %d, other clean ends %d, "
            "refused with a message %d\n",
            resumed, refused, setAside, other, messages);
        std::printf("  crashes %d, hangs %d, broken invariants %d, unclear exits %d\n", crashes, hangs, invariants,
                    unclear);
        for (const std::string& f : failures) std::printf("%s\n", f.c_str());
        std::fflush(stdout);
    }
    // the work folder stays while it holds the failures
    if (!failed || !o.keep.empty()) {
        std::error_code ec;
        fs::remove_all(work, ec);
    }
    // 1 also stands for a soak that could not start, and 2 above for wrong arguments or no game to
    // run.
    return failed ? 1 : 0;
}
