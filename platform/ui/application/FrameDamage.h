#pragma once
#include "platform/ui/view/Geometry.h"

#include <cstdint>
#include <optional>

namespace platform {

// What a host's next frame must draw again. When all that ran on the main run loop since the last frame
// was pulse steps (Animator::pulseArea) and marked changes (ChangedAreas), only their areas; else the
// whole screen, since any other timer, task or event may have changed anything.
class FrameDamage {
public:
    // In screen points; none for the whole screen, empty when nothing that shows changed.
    std::optional<Rect> area() const;
    // Whether all that ran since the last frame was pulse steps.
    bool isPulsesOnly() const;
    // A frame was drawn: what ran before it is forgotten.
    void frameDrawn();

private:
    std::uint64_t activity_ = 0;
    std::uint64_t frameSteps_ = 0;
    std::uint64_t marks_ = 0;
};

}  // namespace platform
