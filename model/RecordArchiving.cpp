/*
 * Converts pictures to archive values and back, counting each decoded picture against the pixels
 * its decoder has left.
 */
#include "model/RecordArchiving.h"

#include <cstdint>

void encodeImage(platform::KeyedEncoder& coder, std::string_view key,
                 const std::shared_ptr<platform::Image>& image) {
    if (image) coder.encode(key, platform::ArchiveValue(image->archived()));
}

std::shared_ptr<platform::Image> decodeImage(const platform::KeyedDecoder& coder, std::string_view key) {
    const auto value = coder.decode(key);
    const auto* archived = value ? value->asImage() : nullptr;
    if (!archived) return nullptr;
    auto image = platform::Image::fromArchived(*archived, static_cast<long long>(coder.pixelsLeft()));
    // A 100 by 50 picture leaves 5000 fewer for later ones; widening before multiplying avoids int
    // overflow.
    if (image) coder.takePixels(std::uint64_t(image->width()) * std::uint64_t(image->height()));
    return image;
}
