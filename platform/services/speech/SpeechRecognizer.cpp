/*
 * Turns text handed to hear() into the delegate calls of a dictation session. startListening()
 * claims a slot shared by all recognisers, hear() delivers partial results while the claim stands,
 * and stopListening() or cancel() gives it up. Parameters are only stored and read back here; they
 * do not alter the results.
 */
#include "platform/services/speech/SpeechRecognizer.h"

namespace platform {

namespace {

constexpr int kConfidence = 100;
constexpr int kSpeakingVolume = 18;  // of 30

SpeechRecognizer*& listeningOne() {
    static SpeechRecognizer* recognizer = nullptr;
    return recognizer;
}

// One candidate word per character: the listeners join them back, as they would the engine's words.
Json wordsOf(const std::string& text) {
    Json words = Json::array();
    for (size_t index = 0; index < text.size();) {
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[index]);
        // The lead byte gives the length: 0xE5 means three bytes, so the six bytes of "前方" make
        // two entries. A byte below 0xC0 stands alone, even a stray continuation byte, and substr
        // clips a character cut off at the end.
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        const std::string word = text.substr(index, length);
        index += length;
        words.push(Json::object({{"cw", Json::array({Json::object({{"w", word}, {"sc", 0}})})}}));
    }
    return words;
}

Json resultsOf(const std::string& raw) {
    return Json::array({Json::object({{raw, kConfidence}})});
}

}  // namespace

SpeechRecognizer::SpeechRecognizer(SpeechRecognizerDelegate* delegate) : delegate_(delegate) {}

SpeechRecognizer::~SpeechRecognizer() {
    // Left in the slot, a destroyed recogniser would dangle in listening() and keep the others
    // from starting.
    if (listeningOne() == this) listeningOne() = nullptr;
}

bool SpeechRecognizer::setParameter(const std::string& value, const std::string& key) {
    if (key.empty()) return false;
    parameters_[key] = value;
    return true;
}

std::string SpeechRecognizer::parameter(const std::string& key) const {
    const auto found = parameters_.find(key);
    return found == parameters_.end() ? std::string() : found->second;
}

bool SpeechRecognizer::startListening() {
    // Starting again while already listening succeeds and makes the next hear() announce a
    // beginning of speech anew.
    if (listeningOne() && listeningOne() != this) return false;
    listeningOne() = this;
    listening_ = true;
    heardSomething_ = false;
    return true;
}

void SpeechRecognizer::stopListening() {
    if (!listening_) return;
    // Comes before the callbacks, so isListening() is already false inside them and another
    // recogniser can start there. It leaves heardSomething_ alone, which is still needed below.
    cancel();
    if (!delegate_) return;
    // Any accepted hear() counts as speech, even one with empty text.
    if (!heardSomething_) return delegate_->onError(*this, kNoSpeech, "您好像没有说话哦");
    delegate_->onEndOfSpeech(*this);
    delegate_->onResults(*this, resultsOf(resultText("", true)), true);
    delegate_->onError(*this, 0, "");
}

void SpeechRecognizer::cancel() {
    listening_ = false;
    if (listeningOne() == this) listeningOne() = nullptr;
}

bool SpeechRecognizer::hear(const std::string& text) {
    if (!listening_) return false;
    const bool first = !heardSomething_;
    heardSomething_ = true;
    if (!delegate_) return true;
    if (first) delegate_->onBeginOfSpeech(*this);
    delegate_->onVolumeChanged(*this, kSpeakingVolume);
    // The listener may stop listening on a result; nothing follows then.
    delegate_->onResults(*this, resultsOf(resultText(text, false)), false);
    return true;
}

SpeechRecognizer* SpeechRecognizer::listening() {
    return listeningOne();
}

std::string SpeechRecognizer::resultText(const std::string& words, bool isLast) {
    return Json::object({{"sn", 1}, {"ls", isLast}, {"bg", 0}, {"ed", 0}, {"ws", wordsOf(words)}}).dump();
}

}  // namespace platform
