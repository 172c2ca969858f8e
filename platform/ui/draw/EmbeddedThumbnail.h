#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

class Image;

// The small picture a camera stores in a photo's Exif block beside the main one: enough for a grid of
// thumbnails without decoding megapixels.
namespace EmbeddedThumbnail {

// How much of a photo's start holds it: the markers ahead of the pixel data, Exif's 64 KB among them.
inline constexpr std::size_t kHeadLength = 128 * 1024;

// From the start of a JPEG (up to kHeadLength bytes): its thumbnail turned as the photo's orientation says,
// so that it shows as the photo does. Null when the markers ahead of the pixel data hold none that decodes,
// or when its shape is not the photo's (some cameras letterbox it).
std::shared_ptr<Image> decodeUpright(std::span<const std::uint8_t> jpegHead);

}  // namespace EmbeddedThumbnail

}  // namespace platform
