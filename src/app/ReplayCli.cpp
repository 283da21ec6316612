/*
 * Reads a game record, replays it in one call and turns the outcome into an exit code. Positions
 * go to standard output and complaints to standard error, so a piped dump holds nothing but JSON
 * lines.
 */
#include "app/ReplayCli.hpp"

#include <cstdio>

#include "game/RecordFiles.hpp"
#include "platform/Log.hpp"
#include "play/PositionJson.hpp"

int runReplayHeadless(const std::string& file, bool dumpMoves) {
    std::string why;
    const std::optional<play::GameRecord> r = RecordFiles::read(file, why);
    if (!r) {
        std::fprintf(stderr, "scala40: impossibile leggere la registrazione %s (%s)\n", printable(file).c_str(), why.c_str());
        return kReplayFailed;
    }
    const play::Replay rp = play::replay(*r);
    if (dumpMoves)
        for (size_t i = 0; i < rp.positions.size(); ++i) {
            std::string head = "{\"move\":" + std::to_string(i);
            // positions[0] is the deal, so position i follows lines[i - 1].
            if (i > 0) {
                const play::RecordLine& l = r->lines[i - 1];
                head += ",\"seat\":" + std::to_string(l.seat) + ",\"play\":\"" +
                        (l.undo ? std::string("undo") : play::toText(l.move)) + "\"";
            }
            // substr(1) drops the position's own opening brace, so its fields follow head's in one
            // object.
            std::printf("%s,%s\n", head.c_str(), play::positionJson(rp.positions[i]).substr(1).c_str());
        }
    std::fflush(stdout);
    if (!rp.error.empty()) {
        std::fprintf(stderr, "scala40: la registrazione %s non si rigioca: %s\n", printable(file).c_str(), rp.error.c_str());
        return kReplayFailed;
    }
    return 0;
}
