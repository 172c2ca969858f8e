#pragma once
// For the web page's own .cpp files only: it pulls in litehtml.
#include <litehtml/litehtml.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform::pagelengths {

// A page may ask for lengths at int's very ends ("width:2147483647px"), and litehtml hands them over as
// they are, so its boxes' own right() and bottom() can overflow. The page's code adds and subtracts
// them only through these, which stop at int's ends instead.
inline int saturated(std::int64_t length) {
    return int(
        std::clamp<std::int64_t>(length, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int sum(int a, int b) {
    return saturated(std::int64_t(a) + b);
}

inline int difference(int a, int b) {
    return saturated(std::int64_t(a) - b);
}

inline int rightOf(const litehtml::position& box) {
    return sum(box.x, box.width);
}

inline int bottomOf(const litehtml::position& box) {
    return sum(box.y, box.height);
}

// Whether the boxes share any point, as litehtml's does_intersect tells for boxes far from int's ends.
inline bool intersect(const litehtml::position& a, const litehtml::position& b) {
    return a.x <= rightOf(b) && b.x <= rightOf(a) && a.y <= bottomOf(b) && b.y <= bottomOf(a);
}

}  // namespace platform::pagelengths
