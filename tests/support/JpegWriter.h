#pragma once
#include "platform/core/Bytes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

// How a test photo is stored: its size, its ink (3 RGB, 1 grey or 4 CMYK samples a pixel), and the
// markers a camera or an editor writes.
struct JpegLayout {
    enum class Ink { Rgb, Gray, Cmyk };
    int width = 0;
    int height = 0;
    Ink ink = Ink::Rgb;
    int quality = 90;
    bool progressive = false;
    bool jfif = true;
    platform::Bytes app1;  // written as the APP1 marker when not empty
};

// Encodes with libjpeg the rows `row(y)` gives, each `width` pixels of the ink's samples.
platform::Bytes writeJpeg(const JpegLayout& layout,
                          const std::function<std::vector<std::uint8_t>(int y)>& row);

}  // namespace testsupport
