// scala40-rules: asks the rules engine one query per line of standard input, or the one query given
// as arguments, and answers each on one line. "--bench" (or the query "bench") prints the bench
// signature. See the README for the queries.

#include <cstdio>
#include <string>

#include "BenchSignature.hpp"
#include "RulesQuery.hpp"

namespace {

std::string respond(const std::string& line) {
    const auto start = line.find_first_not_of(" \t\r");
    if (start != std::string::npos && line.compare(start, 5, "bench") == 0 &&
        line.find_first_not_of(" \t\r", start + 5) == std::string::npos) {
        return formatSignature(runBenchSignature());
    }
    return answerQuery(line);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        std::string line;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            line += (i > 1 ? " " : "") + (i == 1 && arg == "--bench" ? std::string("bench") : arg);
        }
        const std::string answer = respond(line);
        std::printf("%s\n", answer.c_str());
        return answer.rfind("error: ", 0) == 0 ? 1 : 0;
    }
    std::string line;
    for (;;) {
        const LineRead r = readQueryLine(stdin, line);
        if (r == LineRead::end) break;
        const std::string answer =
            r == LineRead::tooLong ? "error: a line of more than " + std::to_string(kMaxQueryLine) + " bytes" : respond(line);
        std::printf("%s\n", answer.c_str());
        std::fflush(stdout);  // a program on the other end of a pipe waits for each answer
    }
    return 0;
}
