/*
 * Speaks text by starting spd-say, or keeps it in memory and in a file. speechOf and
 * speechRecording both go through one EngineSpeech held by the engine; whichever is called first
 * settles the output, so setSpeechLog counts only before that. Speech stands in front and drops
 * say() while reading is off or the output is unavailable.
 */
#include "ui/Speech.hpp"
#include "platform/I18n.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/Browser.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"

SpdSayOutput::SpdSayOutput(ProcessLauncher& launcher) : launcher_(launcher), available_(onPath("spd-say")) {}

bool SpdSayOutput::onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    size_t start = 0;
    // With <= an empty last entry is still looked at: "/bin:" gives "/bin", then ".", as an empty
    // PATH entry means the current directory.
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        const std::string dir = end > start ? p.substr(start, end - start) : ".";
        if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

std::vector<std::string> SpdSayOutput::argv(const std::string& text) {
    // "--" ends the options, so a text that begins with a dash is spoken and not parsed.
    return {"spd-say", "-l", i18n::code(i18n::language()), "-P", "text", "--", text};
}

void SpdSayOutput::say(const std::string& text) {
    if (!available_ || text.empty()) return;
    launcher_.launch(argv(text));
    launcher_.reap();
}

void RecordingSpeech::say(const std::string& text) {
    if (!said.empty()) ++interrupted;
    said.push_back(text);
}

std::vector<std::string> RecordingSpeech::last(size_t n) const {
    // Five said and n = 3 start at 2; n = 9 starts at 0, where the unsigned subtraction would
    // wrap.
    const size_t from = said.size() > n ? said.size() - n : 0;
    return {said.begin() + long(from), said.end()};
}

namespace {

// a recording that also appends each utterance to a file
class LoggedSpeech : public RecordingSpeech {
public:
    explicit LoggedSpeech(std::string file) : file_(std::move(file)) {}
    void say(const std::string& text) override {
        RecordingSpeech::say(text);
        // Closed after each line, so the file holds what was said so far; if it cannot be opened,
        // the recording in memory still has the text.
        if (FILE* f = std::fopen(file_.c_str(), "a")) {
            std::fprintf(f, "%s\n", text.c_str());
            std::fclose(f);
        }
    }

private:
    std::string file_;
};

// the output is chosen on first use, so that --speech-log can be given after the engine is made
struct EngineSpeech {
    std::string logOption;
    Log log;
    // Must stay between log, which it is built from, and out, whose SpdSayOutput keeps a reference
    // to it: members are destroyed in reverse order.
    SpawnLauncher launcher{log};
    std::unique_ptr<SpeechOutput> out;
    RecordingSpeech* recording = nullptr;
    std::unique_ptr<Speech> speech;

    EngineSpeech& made() {
        if (speech) return *this;
        const char* env = std::getenv("SCALA40_SPEECH_LOG");
        const std::string file = !logOption.empty() ? logOption : env ? env : "";
        if (!file.empty()) {
            auto r = std::make_unique<LoggedSpeech>(file);
            // Taken before the move, which leaves r null; out is the owner.
            recording = r.get();
            out = std::move(r);
        } else {
            out = std::make_unique<SpdSayOutput>(launcher);
        }
        speech = std::make_unique<Speech>(*out);
        return *this;
    }
};

}  // namespace

Speech& speechOf(Engine& engine) { return *engine.state<EngineSpeech>().made().speech; }
RecordingSpeech* speechRecording(Engine& engine) { return engine.state<EngineSpeech>().made().recording; }
void setSpeechLog(Engine& engine, const std::string& file) { engine.state<EngineSpeech>().logOption = file; }

std::string Speech::status() const { return available() ? (enabled_ ? "attiva" : "disattivata") : kUnavailable; }

void Speech::say(const std::string& text) {
    if (enabled_ && available()) out_.say(text);
}
