#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace platform {
class Image;
}

namespace testsupport {

// The largest difference of one channel between two pixels.
int largestChannelDifference(std::uint32_t a, std::uint32_t b);

// Whether a picture matches the reference kept at `reference` (a path under tests/): at most a small share
// of pixels may differ by more than a shade, as font rasterising may between library builds. With
// REGENERATE_REFERENCE=1 in the environment the reference is written instead.
::testing::AssertionResult matchesReference(const platform::Image& image,
                                            const std::filesystem::path& reference);

}  // namespace testsupport
