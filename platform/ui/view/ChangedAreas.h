#pragma once
#include "platform/ui/view/Geometry.h"

#include <cstdint>
#include <optional>

namespace platform {

// Timers and tasks of the main run loop whose only visible change is one known area of the screen (a
// caret's blink) say so here, once each; a host that saw nothing else run since its last frame draws
// only those areas again. Main thread only.
class ChangedAreas {
public:
    static ChangedAreas& shared();

    // Called once by the timer or task that changed only this area, in screen points; none when it
    // changed nothing that can be seen.
    void markOnlyChange(std::optional<Rect> screenArea);
    // Such timers and tasks so far.
    std::uint64_t marks() const { return marks_; }
    // The box around the areas marked since the last forgetArea(); none when no area was.
    std::optional<Rect> area() const { return area_; }
    void forgetArea() { area_.reset(); }

private:
    ChangedAreas() = default;

    std::uint64_t marks_ = 0;
    std::optional<Rect> area_;
};

}  // namespace platform
