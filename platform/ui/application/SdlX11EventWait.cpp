#include "platform/ui/application/SdlX11EventWait.h"

#include "platform/ui/application/SdlX11Handles.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

struct SdlX11EventWait::Connection {
    Display* display = nullptr;
    int wakeFd = -1;
    ~Connection() {
        if (wakeFd >= 0) close(wakeFd);
    }
};

std::unique_ptr<SdlX11EventWait> SdlX11EventWait::create(SDL_Window* window) {
    const auto x11 = x11WindowOf(window);
    if (!x11) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = x11->display;
    connection->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (connection->wakeFd < 0) return nullptr;
    return std::unique_ptr<SdlX11EventWait>(new SdlX11EventWait(std::move(connection)));
}

void SdlX11EventWait::wake() {
    const std::uint64_t one = 1;
    while (write(connection_->wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

bool SdlX11EventWait::wait(int milliseconds) {
    Display* display = connection_->display;
    // Events Xlib has read already (while a frame waited for the server) or that SDL holds in its queue
    // leave the connection quiet: poll would sleep on them.
    if (XEventsQueued(display, QueuedAlready) > 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return true;
    XFlush(display);
    pollfd watched[] = {{ConnectionNumber(display), POLLIN, 0}, {connection_->wakeFd, POLLIN, 0}};
    if (poll(watched, 2, milliseconds) <= 0) return false;
    if (watched[1].revents) {
        std::uint64_t count = 0;
        while (read(connection_->wakeFd, &count, sizeof count) < 0 && errno == EINTR) {
        }
    }
    return watched[0].revents != 0;
}

#else

struct SdlX11EventWait::Connection {};

std::unique_ptr<SdlX11EventWait> SdlX11EventWait::create(SDL_Window*) {
    return nullptr;
}

void SdlX11EventWait::wake() {}

bool SdlX11EventWait::wait(int) {
    return true;
}

#endif

SdlX11EventWait::SdlX11EventWait(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SdlX11EventWait::~SdlX11EventWait() = default;

}  // namespace platform
