#pragma once
#include "platform/core/Files.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>

namespace testsupport {

// Font rasterising may differ by a shade between library builds; a real change moves many pixels far.
inline constexpr int kReferenceChannelTolerance = 24;
inline constexpr double kReferenceDifferingShare = 0.005;

inline int largestChannelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (const int shift : {0, 8, 16, 24})
        largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return largest;
}

// Compares a picture with the reference PNG kept at tests/<path>, within the tolerances above. With
// REGENERATE_REFERENCE=1 it writes the picture there instead and says so, for a person to look at.
inline ::testing::AssertionResult matchesReferencePicture(const platform::Image& image,
                                                          const std::string& path) {
    const auto reference = testsFolder() / path;
    if (const char* regenerate = std::getenv("REGENERATE_REFERENCE");
        regenerate && std::string(regenerate) == "1") {
        const auto png = image.pngData();
        if (!png || !platform::writeFileAtomically(reference, *png))
            return ::testing::AssertionFailure() << "could not write " << reference;
        return ::testing::AssertionSuccess() << "wrote " << reference;
    }
    const auto bytes = readTestFile(reference);
    if (!bytes)
        return ::testing::AssertionFailure()
               << "no reference at " << reference << "; run once with REGENERATE_REFERENCE=1";
    const auto expected = platform::Image::decode(*bytes);
    if (!expected || expected->width() != image.width() || expected->height() != image.height())
        return ::testing::AssertionFailure()
               << "the reference at " << reference << " is not a picture of the same size";
    const auto differing =
        std::inner_product(image.pixels().begin(), image.pixels().end(), expected->pixels().begin(),
                           size_t(0), std::plus<>(), [](std::uint32_t a, std::uint32_t b) {
                               return size_t(largestChannelDifference(a, b) > kReferenceChannelTolerance);
                           });
    const double share = double(differing) / double(image.pixels().size());
    if (share > kReferenceDifferingShare)
        return ::testing::AssertionFailure() << differing << " pixels differ from " << reference;
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
