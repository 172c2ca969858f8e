#pragma once
#include <memory>

struct SDL_Window;

namespace platform {

// Sleeps until the X server has an event for the window, the main run loop has work (a task posted, a
// watched descriptor ready), or the time is up, in the run loop's one poll and without SDL's event pump:
// that reads the connection a dozen times a turn, which while a pulse steps 30 times a second is most of
// an idle map's work. Only a turn in which X sent something needs the pump.
class SdlX11EventWait {
public:
    // None where the window is not an X11 one: the host then sleeps in SDL's own wait.
    static std::unique_ptr<SdlX11EventWait> create(SDL_Window* window);
    ~SdlX11EventWait();
    SdlX11EventWait(const SdlX11EventWait&) = delete;
    SdlX11EventWait& operator=(const SdlX11EventWait&) = delete;

    // True when the window system may have events for SDL's pump to read.
    bool wait(int milliseconds);

private:
    struct Connection;
    explicit SdlX11EventWait(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

}  // namespace platform
