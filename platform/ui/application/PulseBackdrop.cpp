#include "platform/ui/application/PulseBackdrop.h"

#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/LayerVisibility.h"

#include <algorithm>

namespace platform {

bool PulseBackdrop::drawPulseFrame(RenderSurface& surface, const Rect& dirty) {
    const auto pulse = Animator::shared().lonePulse();
    if (!pulse) {
        forget();
        return false;
    }
    const auto area = surface.pixelsCovering(dirty);
    if (!area) return true;  // nothing of it lies on the surface
    if (pulse->layer == layer_.lock() && contains(*area)) {
        if (drawStep(surface, dirty, *area, pulse->shown)) return true;
        forget();
        return false;
    }
    if (!keep(surface, *pulse)) {
        forget();
        return false;
    }
    return contains(*area);
}

// Puts back the box as the step showed it when it was drawn before; draws it, and keeps it, otherwise.
bool PulseBackdrop::drawStep(RenderSurface& surface, const Rect& dirty, const RenderSurface::PixelRect& area,
                             const Animator::CycleStep& shown) {
    if (!keepsSteps(shown)) {
        surface.restorePixels(pixels_, kept_, area);
        return Renderer::renderScreenPart(surface, dirty, path_, Renderer::SplitPart::From);
    }
    auto& step = steps_[std::size_t(shown.step)];
    if (!step.empty()) {
        surface.restorePixels(step, kept_, area);
        return true;
    }
    surface.restorePixels(pixels_, kept_, kept_);
    if (!Renderer::renderScreenPart(surface, keptBox(surface), path_, Renderer::SplitPart::From))
        return false;
    step = surface.copyPixels(kept_);
    return true;
}

// Draws the box the pulse reaches in two parts, keeping the pixels of the first, and the whole box as
// this step shows it when all of a cycle's steps fit the budget.
bool PulseBackdrop::keep(RenderSurface& surface, const Animator::Pulse& pulse) {
    forget();
    auto path = layersAround(*pulse.layer);
    if (!Renderer::isSplittable(path)) return false;
    const auto onScreen = areaOnScreen(*pulse.layer, pulse.reach);
    const auto pixels = onScreen ? surface.pixelsCovering(*onScreen) : std::nullopt;
    if (!pixels) return false;
    kept_ = *pixels;
    const Rect box = keptBox(surface);
    if (Renderer::renderScreenPart(surface, box, path, Renderer::SplitPart::Before)) {
        pixels_ = surface.copyPixels(kept_);
        if (Renderer::renderScreenPart(surface, box, path, Renderer::SplitPart::From)) {
            layer_ = pulse.layer;
            path_ = std::move(path);
            const auto steps = std::size_t(std::max<std::int64_t>(pulse.shown.steps, 0));
            if (pixels_.size() * sizeof(std::uint32_t) * steps <= kStepBudgetBytes) steps_.resize(steps);
            if (keepsSteps(pulse.shown)) steps_[std::size_t(pulse.shown.step)] = surface.copyPixels(kept_);
            return true;
        }
    }
    Renderer::renderScreen(surface, box);  // what the parts drew of the box is not the frame
    return false;
}

// Steps are kept for the pulse whose cycle they were made for.
bool PulseBackdrop::keepsSteps(const Animator::CycleStep& shown) const {
    return shown.steps > 0 && steps_.size() == std::size_t(shown.steps) && shown.step >= 0 &&
           shown.step < shown.steps;
}

Rect PulseBackdrop::keptBox(const RenderSurface& surface) const {
    const double scale = surface.scale();
    return Rect::make(kept_.x / scale, kept_.y / scale, kept_.width / scale, kept_.height / scale);
}

bool PulseBackdrop::contains(const RenderSurface::PixelRect& area) const {
    return !pixels_.empty() && area.x >= kept_.x && area.y >= kept_.y &&
           area.x + area.width <= kept_.x + kept_.width && area.y + area.height <= kept_.y + kept_.height;
}

void PulseBackdrop::forget() {
    layer_.reset();
    path_.clear();
    pixels_.clear();
    steps_.clear();
}

}  // namespace platform
