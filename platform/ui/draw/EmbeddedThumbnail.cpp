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
constexpr std::uint8_t kApp1 = 0xE1;
// Thumbnails are a few kilobytes; one claiming more pixels than this is no thumbnail.
constexpr long long kMaxThumbnailPixels = 1024 * 1024;
// How far the thumbnail's width-to-height may stray from the photo's (rounding to whole pixels).
constexpr double kShapeTolerance = 0.03;

// Start-of-frame markers give the picture's size; C4, C8 and CC share their range but are no frames.
bool isStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Restart markers and TEM carry no length.
bool standsAlone(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// APPn, COM and DNL, which the decoder steps over by their length, reading one under 2 as no payload.
bool isSkipped(std::uint8_t marker) {
    return (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE || marker == 0xDC;
}

// The markers ahead of the pixel data that the decoder reads rather than refuses the file for.
bool isKnownSegment(std::uint8_t marker) {
    return isStartOfFrame(marker) || isSkipped(marker) || marker == 0xC4 || marker == 0xCC ||
           marker == 0xDB || marker == 0xDD;
}

struct Head {
    int width = 0;
    int height = 0;
    std::vector<std::span<const std::uint8_t>> app1s;  // in file order
};

// Where the next marker's code is, as the decoder finds it: bytes up to a marker prefix are skipped, then
// fill bytes, and a stuffed zero (FF 00) is no marker either. The end when there is none.
std::size_t nextMarker(std::span<const std::uint8_t> jpeg, std::size_t at) {
    while (at < jpeg.size()) {
        while (at < jpeg.size() && jpeg[at] != kMarkerPrefix) ++at;
        while (at < jpeg.size() && jpeg[at] == kMarkerPrefix) ++at;
        if (at < jpeg.size() && jpeg[at] != 0) return at;
        ++at;
    }
    return jpeg.size();
}

// Walks the markers up to the pixel data as the decoder does, so the photo's turn and its thumbnail come
// from the same Exif blocks; a marker cut off, out of bounds or one the decoder refuses ends the walk.
Head readHead(std::span<const std::uint8_t> jpeg) {
    Head head;
    if (jpeg.size() < 2 || jpeg[0] != kMarkerPrefix || jpeg[1] != kStartOfImage) return head;
    for (std::size_t at = nextMarker(jpeg, 2); at + 3 <= jpeg.size(); at = nextMarker(jpeg, at)) {
        const std::uint8_t marker = jpeg[at++];
        if (standsAlone(marker)) continue;
        if (!isKnownSegment(marker)) break;  // the pixel data, the end, a second start or an unknown marker
        std::size_t length = std::size_t(jpeg[at]) << 8 | jpeg[at + 1];
        if (length < 2 && isSkipped(marker)) length = 2;
        if (length < 2 || at + length > jpeg.size()) break;
        const auto payload = jpeg.subspan(at + 2, length - 2);
        if (marker == kApp1) head.app1s.push_back(payload);
        if (isStartOfFrame(marker) && payload.size() >= 5) {
            head.height = payload[1] << 8 | payload[2];
            head.width = payload[3] << 8 | payload[4];
        }
        at += length;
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
            thumbnail =
                Image::decode(block.thumbnail(), kMaxThumbnailPixels, Image::JpegSource::ExifThumbnail);
    }
    if (!thumbnail || !sameShape(*thumbnail, head.width, head.height)) return nullptr;
    if (orientation.isUpright()) return thumbnail;
    const bool swaps = orientation.swapsSides();
    return Image::fromPixels(
        swaps ? thumbnail->height() : thumbnail->width(), swaps ? thumbnail->width() : thumbnail->height(),
        orientation.turnedUpright(thumbnail->pixels(), thumbnail->width(), thumbnail->height()));
}

}  // namespace platform
