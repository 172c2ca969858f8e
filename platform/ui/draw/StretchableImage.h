#pragma once
#include "platform/ui/view/Geometry.h"

#include <memory>
#include <vector>

namespace platform {

class Image;

// Distances from the four edges, in points.
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

// An image drawn larger by stretching its middle while its caps (corners and edges) keep their size:
// the backgrounds of bars and bubbles.
class StretchableImage {
public:
    // Caps in points, each kept within the image.
    StretchableImage(std::shared_ptr<const Image> image, EdgeInsets capInsets);
    // The older form: caps on the left and top; the right and bottom caps leave one point to stretch.
    // A cap of 0 stretches the whole image along that axis.
    static StretchableImage withLeftCapWidth(std::shared_ptr<const Image> image, int leftCapWidth,
                                             int topCapHeight);

    const std::shared_ptr<const Image>& image() const { return image_; }
    EdgeInsets capInsets() const { return capInsets_; }

    // One piece of the image and where it goes.
    struct Slice {
        Rect source;       // in the image's pixels
        Rect destination;  // in points
        bool operator==(const Slice&) const = default;
    };
    // Up to nine slices filling the destination; caps wider than it shrink in proportion, and pieces
    // without area are left out.
    std::vector<Slice> slices(const Rect& destination) const;

private:
    std::shared_ptr<const Image> image_;
    EdgeInsets capInsets_;
};

}  // namespace platform
