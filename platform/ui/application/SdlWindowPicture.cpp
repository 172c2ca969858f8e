/*
 * Copies a render surface's pixels into the SDL window's own surface and then has the changed
 * rectangle put on screen. One placement rule centres the picture for drawing and for mapping
 * pointer positions back to points, so the two agree. A partial update turns into a whole one when
 * the picture is scaled, and goes through SDL's update when the X11 one is absent or declines. The
 * window's surface is fetched again on each use, because SDL replaces it when the window changes
 * size.
 */
#include "platform/ui/application/SdlWindowPicture.h"

#include "platform/ui/application/SdlX11WindowUpdate.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::unique_ptr<SdlWindowPicture> SdlWindowPicture::create(SDL_Window* window, const RenderSurface& surface) {
    // Otherwise SDL backs a window's pixels with an OpenGL texture and presents the whole window for any
    // change: under a software GL that is most of a core while a pulse runs.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The first call for a window creates its pixels, and SDL reads the hint at that moment, so
    // the hint has to be set before it.
    if (!window || !SDL_GetWindowSurface(window)) return nullptr;
    // SDL only reads from it: the const_cast leaves the pixels alone.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(surface.data()),
                                                             surface.pixelWidth(), surface.pixelHeight(), 32,
                                                             surface.stride(), SDL_PIXELFORMAT_ARGB8888);
    if (!source) return nullptr;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);  // the frame is opaque: copy, do not blend
    return std::unique_ptr<SdlWindowPicture>(
        new SdlWindowPicture(window, surface, source, SdlX11WindowUpdate::create(window)));
}

SdlWindowPicture::SdlWindowPicture(SDL_Window* window, const RenderSurface& surface, SDL_Surface* source,
                                   std::unique_ptr<SdlX11WindowUpdate> update)
    : window_(window), surface_(surface), source_(source), update_(std::move(update)) {}

SdlWindowPicture::~SdlWindowPicture() {
    // This frees the wrapper alone; the pixels stay with the render surface they belong to.
    SDL_FreeSurface(source_);
}

SDL_Rect SdlWindowPicture::placement(int width, int height) const {
    // The tighter side decides: an 800 x 1600 picture in a 1000 x 1200 window gets min(1.25, 0.75)
    // = 0.75, so it is 600 x 1200 at x = 200, y = 0.
    const double fit = std::min(double(width) / source_->w, double(height) / source_->h);
    const int placedWidth = int(std::lround(source_->w * fit));
    const int placedHeight = int(std::lround(source_->h * fit));
    return {(width - placedWidth) / 2, (height - placedHeight) / 2, placedWidth, placedHeight};
}

bool SdlWindowPicture::showWhole() {
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) return false;
    SDL_Rect placed = placement(shown->w, shown->h);
    if ((placed.w != shown->w || placed.h != shown->h) &&
        SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0)) != 0)
        return false;
    const int copied = isUnscaled(placed) ? SDL_BlitSurface(source_, nullptr, shown, &placed)
                                          : SDL_BlitScaled(source_, nullptr, shown, &placed);
    return copied == 0 && SDL_UpdateWindowSurface(window_) == 0;
}

bool SdlWindowPicture::showPart(RenderSurface::PixelRect area) {
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) return false;
    const SDL_Rect placed = placement(shown->w, shown->h);
    // The area is in the picture's own pixels, which match the window's one to one only when
    // unscaled.
    if (!isUnscaled(placed)) return showWhole();
    SDL_Rect part{area.x, area.y, area.width, area.height};
    SDL_Rect target{placed.x + area.x, placed.y + area.y, area.width, area.height};
    // The blit clips and writes the rectangle it really drew back into `target`, so the update
    // below covers just that.
    if (SDL_BlitSurface(source_, &part, shown, &target) != 0) return false;
    return (update_ && update_->send(shown, target)) ||
           SDL_UpdateWindowSurfaceRects(window_, &target, 1) == 0;
}

Point SdlWindowPicture::pointAt(int x, int y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const SDL_Rect placed = placement(width, height);
    // With a scale of 2 and 800 pixels shown as 600, a point takes 1.5 window pixels: x = 350 with
    // the picture at 200 is point 100. Positions in the black border give points outside the
    // screen.
    const double pixelsPerPoint = surface_.scale() * placed.w / source_->w;
    return {(x - placed.x) / pixelsPerPoint, (y - placed.y) / pixelsPerPoint};
}

std::optional<std::uint32_t> SdlWindowPicture::shownPixel(int x, int y) const {
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown || x < 0 || y < 0 || x >= shown->w || y >= shown->h) return std::nullopt;
    const auto* at = static_cast<const std::uint8_t*>(shown->pixels) + std::ptrdiff_t(y) * shown->pitch +
                     std::ptrdiff_t(x) * shown->format->BytesPerPixel;
    std::uint32_t pixel = 0;
    // The window's format may differ from the surface's, so the one pixel is converted.
    if (SDL_ConvertPixels(1, 1, shown->format->format, at, shown->pitch, SDL_PIXELFORMAT_ARGB8888, &pixel,
                          sizeof pixel) != 0)
        return std::nullopt;
    return pixel;
}

}  // namespace platform
