#pragma once
#include "platform/core/Bytes.h"

#include <cstdint>

namespace testsupport {

// A PNG of one colour (0xAARRGGBB, straight), written row by row so that even a 64 M-pixel one costs a
// row of memory: what a hostile server sends as a picture bomb, a few hundred kilobytes that decode to
// hundreds of megabytes.
platform::Bytes flatPng(int width, int height, std::uint32_t colour, bool interlaced = false);

}  // namespace testsupport
