#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Where synthesised speech is heard: the desktop's sound device in the app, nowhere in tests.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Plays mono 16-bit samples, replacing whatever still plays; false when nothing can be heard.
    virtual bool play(const std::vector<std::int16_t>& samples, int sampleRate) = 0;
    virtual void stop() = 0;

    // The default sound device through SDL; on a machine without one, an output that plays nothing and
    // says so, so speech there fails instead of running silently.
    static std::unique_ptr<AudioOutput> openDevice();
};

}  // namespace platform
