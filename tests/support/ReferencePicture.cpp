/*
 * Passes a picture whose pixels nearly all match a stored reference, or rewrites that reference
 * when the environment asks for it. One threshold decides whether a pixel counts as different, the
 * other how large a share of such pixels is let through.
 */
#include "tests/support/ReferencePicture.h"

#include "platform/core/Files.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>

namespace testsupport {

namespace {

constexpr int kChannelTolerance = 24;
// Of the 153600 pixels in a 320 x 480 picture, 768 may differ and 769 may not.
constexpr double kDifferingShareTolerance = 0.005;

int channel(std::uint32_t pixel, int shift) {
    return int((pixel >> shift) & 0xFF);
}

bool regenerating() {
    const char* regenerate = std::getenv("REGENERATE_REFERENCE");
    return regenerate && std::string(regenerate) == "1";
}

}  // namespace

int largestChannelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    // Alpha counts like the colours: 0xFF102030 against 0xFF104030 gives 32.
    for (int shift : {0, 8, 16, 24})
        largest = std::max(largest, std::abs(channel(a, shift) - channel(b, shift)));
    return largest;
}

::testing::AssertionResult matchesReference(const platform::Image& image,
                                            const std::filesystem::path& reference) {
    // Handled before any reading, so a reference that does not exist yet can be made.
    if (regenerating()) {
        const auto png = image.pngData();
        if (!png || !platform::writeFileAtomically(reference, *png))
            return ::testing::AssertionFailure() << "could not write " << reference;
        return ::testing::AssertionSuccess() << "wrote " << reference;
    }
    const auto bytes = platform::readFile(reference);
    if (!bytes)
        return ::testing::AssertionFailure()
               << "no reference at " << reference << "; run once with REGENERATE_REFERENCE=1";
    const auto expected = platform::Image::decode(*bytes);
    // The sizes must agree before the pixels are compared, since inner_product walks the second
    // range by the length of the first.
    if (!expected || expected->width() != image.width() || expected->height() != image.height())
        return ::testing::AssertionFailure() << "the reference " << reference << " has another size";
    // Each pair of pixels yields 1 or 0, and the sum is the number that differ.
    const auto differing =
        std::inner_product(image.pixels().begin(), image.pixels().end(), expected->pixels().begin(),
                           size_t(0), std::plus<>(), [](std::uint32_t a, std::uint32_t b) {
                               return size_t(largestChannelDifference(a, b) > kChannelTolerance);
                           });
    if (double(differing) / double(image.pixels().size()) <= kDifferingShareTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ from " << reference;
}

}  // namespace testsupport
