#pragma once
#include "platform/services/speech/SpeechRecognizerDelegate.h"

#include <map>
#include <string>

namespace platform {

// Dictation. There is no Mandarin recogniser to run here, so what the microphone "hears" comes from the
// host (`dictate TEXT`) or a test through hear(); the recogniser turns it into results in the layout its
// listeners read, while it listens. One recogniser listens at a time. Main thread only.
class SpeechRecognizer {
public:
    static constexpr const char* kDomain = "domain";           // "iat": dictation
    static constexpr const char* kResultType = "result_type";  // "json"
    static constexpr int kNoSpeech = 10118;

    explicit SpeechRecognizer(SpeechRecognizerDelegate* delegate);
    ~SpeechRecognizer();
    SpeechRecognizer(const SpeechRecognizer&) = delete;
    SpeechRecognizer& operator=(const SpeechRecognizer&) = delete;

    void setDelegate(SpeechRecognizerDelegate* delegate) { delegate_ = delegate; }
    bool setParameter(const std::string& value, const std::string& key);
    std::string parameter(const std::string& key) const;

    // False while another recogniser listens.
    bool startListening();
    // Ends the session: end of speech, the last (empty) result, then the closing code.
    void stopListening();
    // Ends it without a word more.
    void cancel();
    bool isListening() const { return listening_; }

    // The words spoken into the microphone; false when this recogniser does not listen.
    bool hear(const std::string& text);
    // The recogniser listening now, if any.
    static SpeechRecognizer* listening();

    // The raw result text of words, as the recogniser delivers it.
    static std::string resultText(const std::string& words, bool isLast);

private:
    SpeechRecognizerDelegate* delegate_;  // not owned
    std::map<std::string, std::string> parameters_;
    bool listening_ = false;
    bool heardSomething_ = false;
};

}  // namespace platform
