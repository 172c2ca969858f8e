#include "platform/ui/application/SdlX11Window.h"

#include "platform/ui/application/SdlX11Handles.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace platform {

void setX11WindowProperties([[maybe_unused]] SDL_Window* window, [[maybe_unused]] const std::string& title) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const auto x11 = x11WindowOf(window);
    if (!x11) return;
    Display* display = x11->display;
    const ::Window xwindow = x11->window;
    // SDL writes WM_NAME in the locale's character set, which under the C locale garbles Chinese.
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, xwindow, XA_WM_NAME, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
    XDeleteProperty(display, xwindow, XA_WM_TRANSIENT_FOR);
    XFlush(display);
#endif
}

}  // namespace platform
