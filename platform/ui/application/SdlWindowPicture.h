#pragma once
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/view/Geometry.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class SdlX11WindowUpdate;

// Shows a render surface in a desktop window through the window's own pixels rather than a GPU texture:
// under X11 SDL then sends the server only the rectangles it is given, so a small change costs its own
// area and an unchanged window costs nothing. A window resized by the user shows the whole picture scaled
// to fit, centred, with black around it.
class SdlWindowPicture {
public:
    // Null when SDL gives the window no pixels. The surface must outlive the picture.
    static std::unique_ptr<SdlWindowPicture> create(SDL_Window* window, const RenderSurface& surface);
    ~SdlWindowPicture();
    SdlWindowPicture(const SdlWindowPicture&) = delete;
    SdlWindowPicture& operator=(const SdlWindowPicture&) = delete;

    // Shows all of the surface; false when SDL cannot.
    bool showWhole();
    // Shows the surface's pixels in the area, or all of them where the window is scaled.
    bool showPart(RenderSurface::PixelRect area);
    // The point on the surface under a position in the window.
    Point pointAt(int x, int y) const;
    // A pixel the window shows (0xAARRGGBB); none outside the window or when it cannot be read.
    std::optional<std::uint32_t> shownPixel(int x, int y) const;

private:
    SdlWindowPicture(SDL_Window* window, const RenderSurface& surface, SDL_Surface* source,
                     std::unique_ptr<SdlX11WindowUpdate> update);
    // Where the picture lies in a window this size: as large as fits, centred.
    SDL_Rect placement(int width, int height) const;
    bool isUnscaled(const SDL_Rect& placed) const { return placed.w == source_->w && placed.h == source_->h; }

    SDL_Window* window_;
    const RenderSurface& surface_;
    SDL_Surface* source_;                         // the surface's own pixels, not copied
    std::unique_ptr<SdlX11WindowUpdate> update_;  // sends a changed area without waiting, on X11
};

}  // namespace platform
