#pragma once
#include <SDL.h>

#include <memory>

namespace platform {

// Sends a rectangle of an X11 window's SDL surface to the server and returns at once. SDL's own update
// waits for the server after every change (a round trip, which while a pulse steps is a good part of an
// idle map's work); this one copies the area into memory shared with a local server, or into the request
// where none can be shared, so the surface is free to change again as soon as it returns.
class SdlX11WindowUpdate {
public:
    // None where the window is not an X11 one or its pixels are not 32-bit: SDL's update serves then.
    static std::unique_ptr<SdlX11WindowUpdate> create(SDL_Window* window);
    ~SdlX11WindowUpdate();
    SdlX11WindowUpdate(const SdlX11WindowUpdate&) = delete;
    SdlX11WindowUpdate& operator=(const SdlX11WindowUpdate&) = delete;

    // The area of the window's surface (`shown`, SDL_GetWindowSurface's) to the screen.
    bool send(SDL_Surface* shown, const SDL_Rect& area);

private:
    struct Connection;
    explicit SdlX11WindowUpdate(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

}  // namespace platform
