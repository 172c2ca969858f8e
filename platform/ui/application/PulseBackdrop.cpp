#include "platform/ui/application/PulseBackdrop.h"

#include "platform/ui/animation/Animator.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/LayerVisibility.h"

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
        surface.restorePixels(pixels_, kept_, *area);
        if (Renderer::renderScreenPart(surface, dirty, path_, Renderer::SplitPart::From)) return true;
        forget();
        return false;
    }
    if (!keep(surface, pulse->layer, pulse->reach)) {
        forget();
        return false;
    }
    return contains(*area);
}

// Draws the box the pulse reaches in two parts, keeping the pixels of the first.
bool PulseBackdrop::keep(RenderSurface& surface, const std::shared_ptr<Layer>& layer, const Rect& reach) {
    auto path = layersAround(*layer);
    if (!Renderer::isSplittable(path)) return false;
    const auto onScreen = areaOnScreen(*layer, reach);
    const auto pixels = onScreen ? surface.pixelsCovering(*onScreen) : std::nullopt;
    if (!pixels) return false;
    const Rect box = Rect::make(pixels->x / surface.scale(), pixels->y / surface.scale(),
                                pixels->width / surface.scale(), pixels->height / surface.scale());
    if (Renderer::renderScreenPart(surface, box, path, Renderer::SplitPart::Before)) {
        pixels_ = surface.copyPixels(*pixels);
        kept_ = *pixels;
        layer_ = layer;
        path_ = std::move(path);
        if (Renderer::renderScreenPart(surface, box, path_, Renderer::SplitPart::From)) return true;
    }
    Renderer::renderScreen(surface, box);  // what the parts drew of the box is not the frame
    return false;
}

bool PulseBackdrop::contains(const RenderSurface::PixelRect& area) const {
    return !pixels_.empty() && area.x >= kept_.x && area.y >= kept_.y &&
           area.x + area.width <= kept_.x + kept_.width && area.y + area.height <= kept_.y + kept_.height;
}

void PulseBackdrop::forget() {
    layer_.reset();
    path_.clear();
    pixels_.clear();
}

}  // namespace platform
