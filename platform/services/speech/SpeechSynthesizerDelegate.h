#pragma once
#include <optional>
#include <string>

namespace platform {

class SpeechSynthesizer;

// Each utterance has its own id, so a message about an utterance that was stopped is known for what it is.
using UtteranceId = unsigned;

// What the synthesiser tells its listener, on the main thread, in this order for one utterance: began,
// then completed (finished, or failed with an error) or cancelled (stopped). Defaults do nothing.
class SpeechSynthesizerDelegate {
public:
    virtual ~SpeechSynthesizerDelegate() = default;
    virtual void onSpeakBegin(SpeechSynthesizer&, UtteranceId) {}
    virtual void onCompleted(SpeechSynthesizer&, UtteranceId, const std::optional<std::string>& /*error*/) {}
    virtual void onSpeakCancel(SpeechSynthesizer&, UtteranceId) {}
    virtual void onBufferProgress(SpeechSynthesizer&, UtteranceId, int /*percent*/) {}
    virtual void onSpeakProgress(SpeechSynthesizer&, UtteranceId, int /*percent*/) {}
    virtual void onSpeakPaused(SpeechSynthesizer&, UtteranceId) {}
    virtual void onSpeakResumed(SpeechSynthesizer&, UtteranceId) {}

protected:
    SpeechSynthesizerDelegate() = default;
};

}  // namespace platform
