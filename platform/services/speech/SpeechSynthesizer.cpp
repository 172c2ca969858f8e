#include "platform/services/speech/SpeechSynthesizer.h"

#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/services/speech/AudioOutput.h"

#include <espeak-ng/speak_lib.h>

#include <charconv>
#include <mutex>

namespace platform {

namespace {

// espeak-ng keeps one global state: one synthesis at a time, from any thread.
std::mutex& engineMutex() {
    static std::mutex mutex;
    return mutex;
}

// The sample rate, or 0 when espeak-ng or its Mandarin voice is missing.
int engine() {
    static const int rate = [] {
        const int sampleRate =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (sampleRate <= 0 || espeak_SetVoiceByName("cmn") != EE_OK) return 0;
        return sampleRate;
    }();
    return rate;
}

int collectSamples(short* samples, int count, espeak_EVENT* events) {
    auto* audio = static_cast<SpeechAudio*>(events->user_data);
    if (samples && count > 0) audio->samples.insert(audio->samples.end(), samples, samples + count);
    return 0;  // go on
}

std::optional<int> percent(const std::string& value) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < 0 || number > 100)
        return std::nullopt;
    return number;
}

}  // namespace

SpeechSynthesizer& SpeechSynthesizer::shared() {
    static SpeechSynthesizer synthesizer;
    return synthesizer;
}

SpeechSynthesizer::SpeechSynthesizer() = default;
SpeechSynthesizer::~SpeechSynthesizer() = default;

SpeechAudio SpeechSynthesizer::synthesize(const std::string& text, int speed, int volume) {
    std::lock_guard lock(engineMutex());
    SpeechAudio audio;
    audio.sampleRate = engine();
    if (audio.sampleRate == 0 || text.empty()) return audio;
    espeak_SetSynthCallback(collectSamples);
    // 50 is espeak-ng's normal pace; the ends of the scale are its slowest and a brisk reading.
    espeak_SetParameter(espeakRATE,
                        espeakRATE_MINIMUM + speed * (espeakRATE_NORMAL - espeakRATE_MINIMUM) / 50, 0);
    espeak_SetParameter(espeakVOLUME, volume, 0);
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &audio);
    return audio;
}

bool SpeechSynthesizer::setParameter(const std::string& value, const std::string& key) {
    if (key == kVoiceName) return !value.empty();  // one voice: every name reads in it
    const auto number = percent(value);
    if (!number) return false;
    if (key == kSpeed) {
        speed_ = *number;
    } else if (key == kVolume) {
        volume_ = *number;
    } else {
        return false;
    }
    return true;
}

void SpeechSynthesizer::setAudioOutput(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
}

UtteranceId SpeechSynthesizer::startSpeaking(const std::string& text) {
    stopSpeaking();
    const UtteranceId id = ++lastId_;
    current_ = id;
    begun_ = false;
    dispatchBackground([text, id, speed = speed_, volume = volume_] {
        SpeechAudio audio = synthesize(text, speed, volume);
        dispatchMain([id, audio = std::move(audio)]() mutable { shared().ready(id, std::move(audio)); });
    });
    return id;
}

void SpeechSynthesizer::ready(UtteranceId id, SpeechAudio audio) {
    if (current_ != id) return;  // stopped, or another text took over, while it was made
    begun_ = true;
    if (delegate_) delegate_->onSpeakBegin(*this, id);
    if (current_ != id) return;  // the listener stopped it
    if (audio.samples.empty()) return failed(id, "no voice for this text");
    if (output_ && !output_->play(audio.samples, audio.sampleRate)) return failed(id, kCannotPlayError);
    finishTimer_ = RunLoop::main().performAfterDelay(audio.seconds(), [this, id] { finished(id); });
}

void SpeechSynthesizer::failed(UtteranceId id, const std::string& error) {
    current_.reset();
    if (delegate_) delegate_->onCompleted(*this, id, error);
}

void SpeechSynthesizer::finished(UtteranceId id) {
    if (current_ != id) return;
    current_.reset();
    if (delegate_) delegate_->onCompleted(*this, id, std::nullopt);
}

void SpeechSynthesizer::stopSpeaking() {
    if (!current_) return;
    const UtteranceId id = *current_;
    const bool wasHeard = begun_;
    current_.reset();
    RunLoop::main().cancel(finishTimer_);
    if (output_) output_->stop();
    // An utterance that never began is dropped without a word: its listener heard nothing of it.
    if (wasHeard && delegate_) delegate_->onSpeakCancel(*this, id);
}

}  // namespace platform
