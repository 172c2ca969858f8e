// Pictures arrive from servers (camera snapshots, diagram sources) and from stored archives: any bytes
// must decode or be refused without a crash, and a picture that decodes must come back pixel for
// pixel from our own PNG, come back at its size from our JPEG, and resize.
#include "platform/ui/draw/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::Image;
    const auto image = Image::decode(std::span(data, size));
    if (!image) return 0;
    const int width = image->width();
    const int height = image->height();
    // Large pictures take the same encoding paths as small ones; re-encoding them only slows the search.
    if (image->pixels().size() > 65536) return 0;

    // A copy holds no kept PNG bytes, so this runs the encoder.
    const auto png = Image::fromPixels(width, height, image->pixels())->pngData();
    require(png.has_value());
    const auto fromPng = Image::decode(*png);
    require(fromPng && fromPng->width() == width && fromPng->height() == height);
    require(fromPng->pixels() == image->pixels());

    const auto jpeg = image->jpegData(0.2);
    require(jpeg.has_value());
    const auto fromJpeg = Image::decode(*jpeg);
    require(fromJpeg && fromJpeg->width() == width && fromJpeg->height() == height);

    const auto half = image->resized(std::max(1, width / 2), std::max(1, height / 2));
    require(half && half->width() == std::max(1, width / 2));
    return 0;
}
