#pragma once
// For the SDL host's X11 files only: it pulls in Xlib.
#include "platform/ui/application/SdlX11Handles.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <memory>

namespace platform {

// A window-sized image in memory shared with a local X server (MIT-SHM): a frame's changed area is copied
// into it and the server reads it from there, so the pixels do not travel through the X socket.
class SdlX11SharedImage {
public:
    // None where the server has no MIT-SHM, is not on this machine or cannot attach a segment.
    static std::unique_ptr<SdlX11SharedImage> create(Display* display, Visual* visual, int depth, int width,
                                                     int height);
    ~SdlX11SharedImage();
    SdlX11SharedImage(const SdlX11SharedImage&) = delete;
    SdlX11SharedImage& operator=(const SdlX11SharedImage&) = delete;

    bool fits(const SDL_Surface& shown) const;
    // Copies the area of `shown` (which it fits) into the image and asks the server to draw it there.
    void send(const SDL_Surface& shown, const SDL_Rect& area, ::Window window, GC gc);

private:
    struct Segment;
    explicit SdlX11SharedImage(std::unique_ptr<Segment> segment);

    std::unique_ptr<Segment> segment_;
};

}  // namespace platform
#endif
