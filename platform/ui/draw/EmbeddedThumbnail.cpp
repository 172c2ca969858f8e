#include "platform/ui/draw/EmbeddedThumbnail.h"

#include "platform/ui/draw/ExifBlock.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/PhotoOrientation.h"

#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr std::uint8_t kMarkerPrefix = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kApp1 = 0xE1;
// Thumbnails are a few kilobytes; one claiming more pixels than this is no thumbnail.
constexpr long long kMaxThumbnailPixels = 1024 * 1024;
// How far the thumbnail's width-to-height may stray from the photo's (rounding to whole pixels).
constexpr double kShapeTolerance = 0.03;

// Start-of-frame markers give the picture's size; C4, C8 and CC share their range but are no frames.
bool isStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

struct Head {
    int width = 0;
    int height = 0;
    std::vector<std::span<const std::uint8_t>> app1s;  // in file order
};

// Walks the markers up to the pixel data; a marker cut off or out of bounds ends the walk.
Head readHead(std::span<const std::uint8_t> jpeg) {
    Head head;
    if (jpeg.size() < 2 || jpeg[0] != kMarkerPrefix || jpeg[1] != kStartOfImage) return head;
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == kMarkerPrefix) {
        const std::uint8_t marker = jpeg[at + 1];
        if (marker == kMarkerPrefix) {  // fill byte
            ++at;
            continue;
        }
        if (marker == kStartOfScan || marker == kEndOfImage) break;
        const std::size_t length = std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (length < 2 || at + 2 + length > jpeg.size()) break;
        const auto payload = jpeg.subspan(at + 4, length - 2);
        if (marker == kApp1) head.app1s.push_back(payload);
        if (isStartOfFrame(marker) && payload.size() >= 5) {
            head.height = payload[1] << 8 | payload[2];
            head.width = payload[3] << 8 | payload[4];
        }
        at += 2 + length;
    }
    return head;
}

bool sameShape(const Image& thumbnail, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const double photo = double(width) / height;
    return std::fabs(double(thumbnail.width()) / thumbnail.height() - photo) <= kShapeTolerance * photo;
}

}  // namespace

// As the full decode does, the first Exif block that records a turn gives the orientation.
std::shared_ptr<Image> EmbeddedThumbnail::decodeUpright(std::span<const std::uint8_t> jpegHead) {
    const Head head = readHead(jpegHead);
    PhotoOrientation orientation;
    std::shared_ptr<Image> thumbnail;
    for (const auto app1 : head.app1s) {
        const ExifBlock block(app1);
        if (orientation.isUpright()) orientation = PhotoOrientation(block.orientation());
        if (!thumbnail && !block.thumbnail().empty())
            thumbnail = Image::decode(block.thumbnail(), kMaxThumbnailPixels);
    }
    if (!thumbnail || !sameShape(*thumbnail, head.width, head.height)) return nullptr;
    if (orientation.isUpright()) return thumbnail;
    const bool swaps = orientation.swapsSides();
    return Image::fromPixels(
        swaps ? thumbnail->height() : thumbnail->width(), swaps ? thumbnail->width() : thumbnail->height(),
        orientation.turnedUpright(thumbnail->pixels(), thumbnail->width(), thumbnail->height()));
}

}  // namespace platform
