/*
 * Takes options one at a time into fields that stay empty until a good value arrives. take()
 * reports the outcome as a code, refusal() puts that code into words, and applyScreenHeight() acts
 * on the kept height afterwards. Only this last step touches the screen; the scale and the script
 * path are left to the caller.
 */
#include "platform/ui/application/HostOptions.h"

#include "platform/core/NumberFormat.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/view/Screen.h"

#include <cstdint>

namespace platform {

namespace {

// A value that did not parse is an empty optional, which equals neither height, so it is refused
// here too.
bool isScreenHeight(const std::optional<double>& height) {
    return height == HostOptions::kShortScreenHeight || height == HostOptions::kTallScreenHeight;
}

bool isScale(const std::optional<double>& scale) {
    return scale && *scale > 0 && *scale <= RenderSurface::kMaxScale;
}

// Takes a value into an option that is given once.
template <class Value, class Check>
HostOptions::Taken takeOnce(std::optional<Value>& option, std::optional<Value> value, Check isGood) {
    // Asked before the value is checked: a second --height is Repeated even when its value is bad,
    // while one refused as BadValue leaves the field empty for another try.
    if (option) return HostOptions::Taken::Repeated;
    if (!isGood(value)) return HostOptions::Taken::BadValue;
    option = value;
    return HostOptions::Taken::Taken;
}

}  // namespace

HostOptions::Taken HostOptions::take(std::string_view option, const char* value) {
    if (option == "--script") {
        if (scriptPath) return Taken::Repeated;
        scriptPath = value;
        return Taken::Taken;
    }
    if (option == "--height") return takeOnce(screenHeight, parseWholeDouble(value), isScreenHeight);
    if (option == "--scale") return takeOnce(scale, parseWholeDouble(value), isScale);
    return Taken::NotOurs;
}

std::string HostOptions::refusal(Taken taken, std::string_view option, std::string_view value) {
    const std::string named(option);
    if (taken == Taken::NotOurs) return "unknown option " + named;
    if (taken == Taken::Repeated) return named + " is given twice";
    if (taken != Taken::BadValue) return {};
    const std::string given = named + " " + std::string(value) + ": ";
    if (option == "--height")
        return given + "the screen is " + formatInteger(std::int64_t(kShortScreenHeight)) + " or " +
               formatInteger(std::int64_t(kTallScreenHeight)) + " points tall";
    return given + "a scale is a number above 0 and at most " +
           formatInteger(std::int64_t(RenderSurface::kMaxScale));
}

bool HostOptions::applyScreenHeight() const {
    return !screenHeight || Screen::setMainBounds({Screen::mainBounds().width(), *screenHeight});
}

}  // namespace platform
