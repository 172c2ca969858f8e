#pragma once
#include "platform/services/speech/SpeechSynthesizerDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AudioOutput;

// Mono 16-bit speech and its rate.
struct SpeechAudio {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

// Reads texts aloud in Mandarin with espeak-ng's "cmn" voice. A text is synthesised off the main thread;
// speaking begins when its audio is ready and completes after the audio's length on the run loop's clock
// (the virtual one in tests), while the audio goes to the output, if any. An output that cannot play
// (no sound device) fails the utterance at once with kCannotPlayError. Starting a new text or stopping
// cancels the one speaking: it is told as cancelled, and nothing more of it ever arrives. Main thread only.
class SpeechSynthesizer {
public:
    static constexpr const char* kCannotPlayError = "no sound device to play the speech";
    static constexpr const char* kSpeed = "speed";    // "0" … "100", "50" the normal pace
    static constexpr const char* kVolume = "volume";  // "0" … "100"
    static constexpr const char* kVoiceName = "voice_name";

    static SpeechSynthesizer& shared();

    SpeechSynthesizerDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(SpeechSynthesizerDelegate* delegate) { delegate_ = delegate; }
    // False for a key it does not know or a value out of range.
    bool setParameter(const std::string& value, const std::string& key);
    void setAudioOutput(std::unique_ptr<AudioOutput> output);

    UtteranceId startSpeaking(const std::string& text);
    void stopSpeaking();
    bool isSpeaking() const { return current_.has_value(); }

    // The audio of a text at a speed and volume (0 … 100); empty when the voice is missing.
    static SpeechAudio synthesize(const std::string& text, int speed = 50, int volume = 100);

private:
    SpeechSynthesizer();
    ~SpeechSynthesizer();
    void ready(UtteranceId id, SpeechAudio audio);
    void finished(UtteranceId id);
    void failed(UtteranceId id, const std::string& error);

    SpeechSynthesizerDelegate* delegate_ = nullptr;
    std::unique_ptr<AudioOutput> output_;
    int speed_ = 50;
    int volume_ = 100;
    UtteranceId lastId_ = 0;
    std::optional<UtteranceId> current_;
    bool begun_ = false;
    std::uint64_t finishTimer_ = 0;
};

}  // namespace platform
