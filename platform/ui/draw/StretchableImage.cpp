/*
 * Cuts an image into a three by three grid and lays it over a destination, so that corners keep
 * their size while the middle row and column stretch. The constructor fits the caps into the
 * image, and slices relies on that for source pieces of no negative length. Each axis is worked
 * out on its own, then rows are paired with columns.
 */
#include "platform/ui/draw/StretchableImage.h"

#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

struct Span {
    double start = 0;
    double length = 0;
};

// The three pieces along one axis: start cap, middle, end cap, as (source pixels, destination points).
struct AxisPieces {
    std::array<Span, 3> source;
    std::array<Span, 3> destination;
};

std::array<Span, 3> split(double start, double capStart, double middle, double capEnd) {
    return {Span{start, capStart}, Span{start + capStart, middle}, Span{start + capStart + middle, capEnd}};
}

// A 20-point image at scale 2 with caps of 8 and 8 has source pieces of 16, 8 and 16 pixels. Over
// 100 points they cover 8, 84 and 8; over 8 points the caps shrink by 8 / 16 to 4 each and the
// middle gets nothing.
AxisPieces piecesAlong(double imagePoints, double scale, double capStart, double capEnd, Span destination) {
    AxisPieces pieces;
    pieces.source = split(0, capStart * scale, (imagePoints - capStart - capEnd) * scale, capEnd * scale);
    const double caps = capStart + capEnd;
    // Without the test for caps above 0, a negative length and no caps would divide by zero.
    const double shrink =
        caps > destination.length && caps > 0 ? std::max(destination.length, 0.0) / caps : 1;
    const double middle = std::max(destination.length - caps * shrink, 0.0);
    pieces.destination = split(destination.start, capStart * shrink, middle, capEnd * shrink);
    return pieces;
}

// Both caps of an axis within the image's length.
std::pair<double, double> keptWithin(double length, double capStart, double capEnd) {
    // The start cap is served first: caps of 8 and 6 in a length of 10 become 8 and 2.
    const double start = std::clamp(capStart, 0.0, length);
    return {start, std::clamp(capEnd, 0.0, length - start)};
}

}  // namespace

StretchableImage::StretchableImage(std::shared_ptr<const Image> image, EdgeInsets capInsets)
    : image_(std::move(image)) {
    // Reads the member, as the parameter has already been moved from.
    const Size size = image_ ? pointSize(*image_) : Size{};
    const auto [left, right] = keptWithin(size.width, capInsets.left, capInsets.right);
    const auto [top, bottom] = keptWithin(size.height, capInsets.top, capInsets.bottom);
    capInsets_ = {top, left, bottom, right};
}

StretchableImage StretchableImage::withLeftCapWidth(std::shared_ptr<const Image> image, int leftCapWidth,
                                                    int topCapHeight) {
    const Size size = image ? pointSize(*image) : Size{};
    // A length of 20 with a cap of 9 gives an end cap of 10, leaving one point between. A cap as
    // long as the image gives -1, which the constructor raises to 0.
    const auto endCap = [](double length, int cap) { return cap > 0 ? length - cap - 1 : 0; };
    const EdgeInsets insets{double(std::max(topCapHeight, 0)), double(std::max(leftCapWidth, 0)),
                            endCap(size.height, topCapHeight), endCap(size.width, leftCapWidth)};
    return StretchableImage(std::move(image), insets);
}

std::vector<StretchableImage::Slice> StretchableImage::slices(const Rect& destination) const {
    if (!image_) return {};
    const Size size = pointSize(*image_);
    // Taken from the width alone and used for both axes.
    const double scale = size.width > 0 ? image_->width() / size.width : 1;  // pixels per point
    const AxisPieces across = piecesAlong(size.width, scale, capInsets_.left, capInsets_.right,
                                          {destination.minX(), destination.width()});
    const AxisPieces down = piecesAlong(size.height, scale, capInsets_.top, capInsets_.bottom,
                                        {destination.minY(), destination.height()});
    std::vector<Slice> result;
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const Slice slice{Rect::make(across.source[column].start, down.source[row].start,
                                         across.source[column].length, down.source[row].length),
                              Rect::make(across.destination[column].start, down.destination[row].start,
                                         across.destination[column].length, down.destination[row].length)};
            // A cap of 0 or a middle squeezed to nothing yields an empty piece, which has nothing
            // to draw.
            if (!slice.source.isEmpty() && !slice.destination.isEmpty()) result.push_back(slice);
        }
    }
    return result;
}

}  // namespace platform
