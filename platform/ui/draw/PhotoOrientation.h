#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// How a camera stored a photo against how it is meant to be seen: the eight Exif orientations, 1 being
// upright. Phones keep the sensor's landscape pixels and record the turn here, so every portrait photo
// is stored on its side.
class PhotoOrientation {
public:
    // From the payload of a JPEG's APP1 marker ("Exif\0\0" and its TIFF block); upright when the payload
    // is no Exif, is broken, or records no orientation or one out of range.
    static PhotoOrientation fromExif(std::span<const std::uint8_t> app1);
    // 1 to 8; anything else is upright.
    explicit PhotoOrientation(int value = 1);

    int value() const { return value_; }
    bool isUpright() const { return value_ == 1; }
    // The stored width is the shown height (orientations 5 to 8).
    bool swapsSides() const;
    // The stored pixels (width x height, row after row) as they are meant to be seen; their width and
    // height swap when swapsSides().
    std::vector<std::uint32_t> turnedUpright(const std::vector<std::uint32_t>& pixels, int width,
                                             int height) const;

private:
    int value_;
};

}  // namespace platform
