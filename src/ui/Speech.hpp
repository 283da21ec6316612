#pragma once

#include "platform/I18n.hpp"

#include <string>
#include <vector>

class Engine;
class ProcessLauncher;

// Where spoken play goes: the desktop's speech service, or a recording for tests and transcripts.
// Saying never waits for the voice, and a new utterance cuts a stale one short.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    virtual bool available() const = 0;
    virtual void say(const std::string& text) = 0;
};

// speech-dispatcher through spd-say, the service screen readers speak through. Each utterance has
// the priority "text", which the service cancels when a newer "text" comes.
class SpdSayOutput : public SpeechOutput {
public:
    // looks spd-say up on PATH once; without it nothing is spawned
    explicit SpdSayOutput(ProcessLauncher& launcher);
    bool available() const override { return available_; }
    void say(const std::string& text) override;
    // the argument vector of one utterance (no shell: the text is one argument)
    static std::vector<std::string> argv(const std::string& text);
    static bool onPath(const std::string& program);

private:
    ProcessLauncher& launcher_;
    bool available_ = false;
};

// Keeps what would have been said; the last one is the one still speaking, the ones before it were
// cut short when the next came (interrupted counts them).
class RecordingSpeech : public SpeechOutput {
public:
    bool available() const override { return true; }
    void say(const std::string& text) override;
    // every utterance, in order
    std::vector<std::string> said;
    int interrupted = 0;
    // the last n utterances, oldest first
    std::vector<std::string> last(size_t n) const;
};

class Speech;
// The engine's speech, made on first use and kept across its scenes: spd-say, or, with
// SCALA40_SPEECH_LOG=FILE, a recording that also writes each utterance to FILE as a line (for
// transcripts); the recording, if that is the output, else none.
Speech& speechOf(Engine& engine);
RecordingSpeech* speechRecording(Engine& engine);
// --speech-log FILE: the same recording as the variable, which it overrides; only before the
// engine's speech is first used
void setSpeechLog(Engine& engine, const std::string& file);

// The setting "Lettura ad alta voce": off by default; when on, say() goes to the output.
class Speech {
public:
    static constexpr const char* kUnavailable = N_("sintesi vocale non disponibile");
    explicit Speech(SpeechOutput& out) : out_(out) {}
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool available() const { return out_.available(); }
    // what the setting shows beside its toggle
    std::string status() const;
    void say(const std::string& text);
    // said even while reading is off: the word that the reading was just switched off
    void announce(const std::string& text) {
        if (available()) out_.say(text);
    }

private:
    SpeechOutput& out_;
    bool enabled_ = false;
};
