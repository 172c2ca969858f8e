#pragma once
#include "platform/ui/draw/Image.h"
#include "platform/ui/view/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace testsupport {

// How sharply a region of an opaque picture (in its pixels) draws its edges: the mean step in luminance
// between neighbouring pixels, across and down, from 0 to 255. A picture stretched from fewer pixels than
// it covers spreads each edge over several pixels and steps less than the same picture drawn from enough.
inline double edgeContrast(const platform::Image& picture, const platform::Rect& region) {
    const auto luminance = [&](int x, int y) {
        const std::uint32_t pixel = picture.pixel(x, y);
        return 0.299 * double((pixel >> 16) & 0xFF) + 0.587 * double((pixel >> 8) & 0xFF) +
               0.114 * double(pixel & 0xFF);
    };
    const int left = std::max(0, int(region.minX())), top = std::max(0, int(region.minY()));
    const int right = std::min(picture.width() - 1, int(region.maxX())),
              bottom = std::min(picture.height() - 1, int(region.maxY()));
    double steps = 0;
    long count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const double here = luminance(x, y);
            steps += std::abs(luminance(x + 1, y) - here) + std::abs(luminance(x, y + 1) - here);
            count += 2;
        }
    }
    return count > 0 ? steps / double(count) : 0;
}

}  // namespace testsupport
