#include "platform/services/web/PagePicture.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// No picture has more pixels on a side (Image::kMaxSide), and drawn larger it only blurs. Held to as many
// points, a hundred thousand pictures one below the other still come to less than an int holds; a number
// in other units (em, %) is held to the same, far from int's ends.
constexpr float kLargestLength = 16384;

void bound(litehtml::css_length& length) {
    if (length.is_predefined()) return;
    const float value = length.val();
    length.set_value(std::isnan(value) ? 0 : std::clamp(value, -kLargestLength, kLargestLength),
                     length.units());
}

}  // namespace

void PagePicture::parse_styles(bool is_reparse) {
    litehtml::el_image::parse_styles(is_reparse);
    for (litehtml::css_length* length : {&m_css_width, &m_css_height, &m_css_min_width, &m_css_min_height,
                                         &m_css_max_width, &m_css_max_height})
        bound(*length);
}

}  // namespace platform
