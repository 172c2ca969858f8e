#pragma once
// For the SDL host's X11 files only: it pulls in SDL's window-manager info and, on X11, Xlib.
#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>

#include <optional>

namespace platform {

struct X11WindowHandles {
    Display* display = nullptr;
    ::Window window = 0;
};

// The X11 connection and window behind an SDL window; none when the window is not on X11.
inline std::optional<X11WindowHandles> x11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return X11WindowHandles{info.info.x11.display, info.info.x11.window};
}

}  // namespace platform
#endif
