#pragma once
#include "platform/ui/view/Color.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

// How far apart two opaque colours are to the eye, from 1 (the same) to 21 (black and white), by
// their relative luminance; text needs 4.5 against its background to be read easily.
inline double contrastRatio(platform::Color a, platform::Color b) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](platform::Color c) {
        return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace testsupport
