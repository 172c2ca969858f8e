#include "platform/ui/application/SdlX11EventWait.h"

#include "platform/ui/application/SdlX11Handles.h"

#include "platform/core/RunLoop.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <poll.h>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

struct SdlX11EventWait::Connection {
    Display* display = nullptr;
};

std::unique_ptr<SdlX11EventWait> SdlX11EventWait::create(SDL_Window* window) {
    const auto x11 = x11WindowOf(window);
    if (!x11) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = x11->display;
    return std::unique_ptr<SdlX11EventWait>(new SdlX11EventWait(std::move(connection)));
}

bool SdlX11EventWait::wait(int milliseconds) {
    Display* display = connection_->display;
    // Events Xlib has read already (while a frame waited for the server) or that SDL holds in its queue
    // leave the connection quiet: poll would sleep on them.
    if (XEventsQueued(display, QueuedAlready) > 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return true;
    XFlush(display);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    RunLoop::main().sleep({&connection, 1}, milliseconds / 1000.0);
    return connection.revents != 0;
}

#else

struct SdlX11EventWait::Connection {};

std::unique_ptr<SdlX11EventWait> SdlX11EventWait::create(SDL_Window*) {
    return nullptr;
}

bool SdlX11EventWait::wait(int) {
    return true;
}

#endif

SdlX11EventWait::SdlX11EventWait(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SdlX11EventWait::~SdlX11EventWait() = default;

}  // namespace platform
