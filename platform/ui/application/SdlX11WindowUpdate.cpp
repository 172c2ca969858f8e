/*
 * Draws a changed rectangle of an SDL window surface with Xlib requests of its own. Creation
 * gathers the window's display, visual, depth and a graphics context; each send then clips the
 * area and passes it to a shared image, or through the socket once sharing has failed. Either way
 * the requests are flushed without waiting for an answer. Without SDL's X11 driver creation gives
 * null.
 */
#include "platform/ui/application/SdlX11WindowUpdate.h"

#include "platform/ui/application/SdlX11Handles.h"
#include "platform/ui/application/SdlX11SharedImage.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

// The display and window are SDL's and are not closed here, but the connection must still be open
// when this is destroyed.
struct SdlX11WindowUpdate::Connection {
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    // Made for the surface's size, again when the window changes size; none once sharing failed.
    std::unique_ptr<SdlX11SharedImage> shared;
    // One failed creation clears this for good, so later frames do not try again.
    bool mayShare = true;
    ~Connection() {
        shared.reset();
        if (gc) XFreeGC(display, gc);
    }

    SdlX11SharedImage* sharedImageFitting(const SDL_Surface& shown) {
        // True on the first send and after a resize: an image made for 800 x 1600 does not fit a
        // surface of 1000 x 1200.
        if (mayShare && !(shared && shared->fits(shown))) {
            shared = SdlX11SharedImage::create(display, visual, depth, shown.w, shown.h);
            mayShare = shared != nullptr;
        }
        return shared.get();
    }

    // Through the socket, where no memory is shared with the server.
    void put(SDL_Surface& shown, const SDL_Rect& area) const {
        // The image only wraps the surface's pixels; XPutImage copies the area into the request.
        XImage* image =
            XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, static_cast<char*>(shown.pixels),
                         unsigned(shown.w), unsigned(shown.h), 32, shown.pitch);
        if (!image) return;
        XPutImage(display, window, gc, image, area.x, area.y, area.x, area.y, unsigned(area.w),
                  unsigned(area.h));
        image->data = nullptr;  // the surface's, not the image's to free
        XDestroyImage(image);
    }
};

std::unique_ptr<SdlX11WindowUpdate> SdlX11WindowUpdate::create(SDL_Window* window) {
    const auto x11 = x11WindowOf(window);
    if (!x11) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = x11->display;
    connection->window = x11->window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection->display, connection->window, &attributes)) return nullptr;
    // The 24 and 32-bit visuals keep a pixel in 32 bits, as SDL's surface for them does.
    if (attributes.depth != 24 && attributes.depth != 32) return nullptr;
    connection->visual = attributes.visual;
    connection->depth = attributes.depth;
    connection->gc = XCreateGC(connection->display, connection->window, 0, nullptr);
    if (!connection->gc) return nullptr;
    return std::unique_ptr<SdlX11WindowUpdate>(new SdlX11WindowUpdate(std::move(connection)));
}

bool SdlX11WindowUpdate::send(SDL_Surface* shown, const SDL_Rect& area) {
    // The shared copy counts four bytes to a pixel; false leaves the area to the caller's other
    // means.
    if (!shown || shown->format->BytesPerPixel != 4) return false;
    SDL_Rect whole{0, 0, shown->w, shown->h};
    SDL_Rect inside;
    // An empty area or one wholly outside needs no drawing and counts as sent. Otherwise it is cut
    // to the surface, so that no row is read past its end: x = 780 with width 50 on 800 pixels
    // becomes width 20.
    if (!SDL_IntersectRect(&area, &whole, &inside)) return true;
    Connection& c = *connection_;
    if (SdlX11SharedImage* shared = c.sharedImageFitting(*shown))
        shared->send(*shown, inside, c.window, c.gc);
    else
        c.put(*shown, inside);
    // Xlib buffers requests, so without this the change could stay unsent while the app sleeps.
    XFlush(c.display);
    return true;
}

#else

struct SdlX11WindowUpdate::Connection {};

std::unique_ptr<SdlX11WindowUpdate> SdlX11WindowUpdate::create(SDL_Window*) {
    return nullptr;
}

bool SdlX11WindowUpdate::send(SDL_Surface*, const SDL_Rect&) {
    return false;
}

#endif

SdlX11WindowUpdate::SdlX11WindowUpdate(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

// Defaulted here because Connection is incomplete in the header, where unique_ptr could not delete
// it.
SdlX11WindowUpdate::~SdlX11WindowUpdate() = default;

}  // namespace platform
