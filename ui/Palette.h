#pragma once
#include "platform/ui/view/Color.h"

// The light grounds of the app's forms and lists, and the grey of their secondary text (hints,
// captions, counts, notices), chosen so that the grey reads at 4.5:1 or better on every one of them.
namespace Palette {

inline platform::Color white() {
    return {1, 1, 1, 1};
}
// Behind forms: the report forms, the queries.
inline platform::Color formGround() {
    return platform::Color::fromRGBA255(240, 244, 248);
}
// Behind lists and the feedback form, a shade darker.
inline platform::Color pageGround() {
    return platform::Color::fromRGBA255(235, 240, 245);
}
inline platform::Color hint() {
    return platform::Color::fromRGBA255(96, 106, 118);
}
// A dark panel for texts in colours that are too light for the light grounds.
inline platform::Color darkPanel() {
    return platform::Color::fromRGBA255(34, 52, 74);
}

}  // namespace Palette
