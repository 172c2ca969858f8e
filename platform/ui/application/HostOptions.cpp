#include "platform/ui/application/HostOptions.h"

#include "platform/core/NumberFormat.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/view/Screen.h"

namespace platform {

HostOptions::Taken HostOptions::take(std::string_view option, const char* value) {
    if (option == "--script") {
        scriptPath = value;
    } else if (option == "--height") {
        screenHeight = parseWholeDouble(value);
        if (!screenHeight) return Taken::BadValue;
    } else if (option == "--scale") {
        scale = parseWholeDouble(value);
        if (!scale || !(*scale > 0 && *scale <= RenderSurface::kMaxScale)) return Taken::BadValue;
    } else {
        return Taken::NotOurs;
    }
    return Taken::Taken;
}

bool HostOptions::applyScreenHeight() const {
    return !screenHeight || Screen::setMainBounds({Screen::mainBounds().width(), *screenHeight});
}

}  // namespace platform
