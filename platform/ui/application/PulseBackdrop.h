#pragma once
#include "platform/ui/animation/Animator.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/view/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Layer;

// The pixels drawn under a lone pulsing layer, kept over the box its pulse reaches while nothing but the
// pulse changes: a frame of the pulse then puts them back and draws only the layer and what lies above
// it, not the map tiles and everything else under it again. Every cycle of the pulse shows the same
// steps, so the box as each step showed it is kept too, and the next cycles only put those back.
class PulseBackdrop {
public:
    // Draws a frame in which nothing but the lone pulse changed, within `dirty` (screen points). False
    // when it cannot (no lone pulse, or it is drawn inside a group); the caller then draws the frame.
    bool drawPulseFrame(RenderSurface& surface, const Rect& dirty);
    // Something else changed: what is kept may no longer lie under the pulse.
    void forget();

private:
    // The most the drawn steps of one pulse may keep; a larger pulse draws each frame instead.
    static constexpr std::size_t kStepBudgetBytes = 8 << 20;

    bool keep(RenderSurface& surface, const Animator::Pulse& pulse);
    bool drawStep(RenderSurface& surface, const Rect& dirty, const RenderSurface::PixelRect& area,
                  const Animator::CycleStep& shown);
    bool keepsSteps(const Animator::CycleStep& shown) const;
    bool contains(const RenderSurface::PixelRect& area) const;
    Rect keptBox(const RenderSurface& surface) const;

    std::weak_ptr<Layer> layer_;
    std::vector<const Layer*> path_;  // the layer and every layer it is drawn inside
    RenderSurface::PixelRect kept_{};
    std::vector<std::uint32_t> pixels_;
    std::vector<std::vector<std::uint32_t>> steps_;  // the kept box as each step showed it, once drawn
};

}  // namespace platform
