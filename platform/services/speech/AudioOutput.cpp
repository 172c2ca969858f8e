/*
 * Opens the default sound device through SDL and plays speech by queueing samples on it. If the
 * audio subsystem or the device cannot be opened, callers get a silent output whose play returns
 * false, so they never have to handle a null pointer.
 */
#include "platform/services/speech/AudioOutput.h"

#include "platform/core/Log.h"
#include "platform/services/speech/SoundLibraryLog.h"

#include <SDL.h>

#include <string>

namespace platform {

namespace {

// Owns the open device and one SDL_InitSubSystem call, both given back in the destructor, device
// first.
class SdlAudioOutput : public AudioOutput {
public:
    explicit SdlAudioOutput(SDL_AudioDeviceID device, int sampleRate)
        : device_(device), sampleRate_(sampleRate) {}
    ~SdlAudioOutput() override {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool play(const std::vector<std::int16_t>& samples, int sampleRate) override {
        // Cleared before the rate check, so a refused call also silences the earlier speech.
        SDL_ClearQueuedAudio(device_);
        if (sampleRate != sampleRate_) return false;  // the device was opened at the voice's rate
        if (SDL_QueueAudio(device_, samples.data(), Uint32(samples.size() * sizeof(std::int16_t))) != 0)
            return false;
        // SDL opens devices paused, so without this the queued samples would not be heard.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }
    void stop() override { SDL_ClearQueuedAudio(device_); }

private:
    SDL_AudioDeviceID device_;
    int sampleRate_;
};

// A machine without a sound device.
class NoSoundDevice : public AudioOutput {
public:
    bool play(const std::vector<std::int16_t>&, int) override { return false; }
    void stop() override {}
};

constexpr int kVoiceSampleRate = 22050;  // espeak-ng's

// The one line the log gets about it; the sound library's own messages are traces.
std::unique_ptr<AudioOutput> noSoundDevice() {
    logMessage(std::string("no sound device, speech stays silent: ") + SDL_GetError(), LogLevel::Warning);
    return std::make_unique<NoSoundDevice>();
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::openDevice() {
    routeSoundLibraryMessagesToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return noSoundDevice();
    // Zeroing leaves the callback null, which SDL requires for SDL_QueueAudio to work.
    SDL_AudioSpec wanted{};
    wanted.freq = kVoiceSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 2048;
    // The final 0 allows no format changes: SDL converts for the hardware, so the rate stays as
    // asked.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        // Logged before the subsystem is shut down, while SDL_GetError still describes the failed
        // opening.
        auto none = noSoundDevice();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return none;
    }
    return std::make_unique<SdlAudioOutput>(device, kVoiceSampleRate);
}

}  // namespace platform
