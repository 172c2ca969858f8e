#pragma once
#include "platform/core/Json.h"

#include <string>

namespace platform {

class SpeechRecognizer;

// What the recogniser tells its listener, on the main thread. Results come as a list whose first element
// maps each raw result text (JSON: {"ws":[{"cw":[{"w":"前方"}]}, ...]}) to its confidence; the last
// delivery of a session has isLast set. Defaults do nothing.
class SpeechRecognizerDelegate {
public:
    virtual ~SpeechRecognizerDelegate() = default;
    virtual void onResults(SpeechRecognizer&, const Json& /*results*/, bool /*isLast*/) {}
    virtual void onVolumeChanged(SpeechRecognizer&, int /*volume*/) {}
    virtual void onBeginOfSpeech(SpeechRecognizer&) {}
    virtual void onEndOfSpeech(SpeechRecognizer&) {}
    // Code 0 ends every session that heard something; any other code says why it heard nothing.
    virtual void onError(SpeechRecognizer&, int /*code*/, const std::string& /*description*/) {}

protected:
    SpeechRecognizerDelegate() = default;
};

}  // namespace platform
