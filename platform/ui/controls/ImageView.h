#pragma once
#include "platform/ui/view/ContentMode.h"
#include "platform/ui/view/View.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class Image;

// A view showing an image, placed in its bounds by the content mode, with a second image for its
// highlighted state. Unlike other views it takes no touches until told to.
class ImageView : public View {
public:
    explicit ImageView(Rect frame = {});
    // A view the size of the image, at the origin.
    explicit ImageView(std::shared_ptr<const Image> image);

    std::shared_ptr<const Image> image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image) { setImage(std::move(image), nullptr); }
    // The image with a copy of it already filtered to the device pixels the view stretches it over (made
    // off the main thread by whoever loaded it), drawn in the image's place while it has as many pixels as
    // the image's rectangle covers: filtering a picture down on the main thread costs far more than
    // copying it.
    void setImage(std::shared_ptr<const Image> image, std::shared_ptr<const Image> filteredCopy);
    std::shared_ptr<const Image> highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<const Image> image) {
        highlightedImage_ = std::move(image);
        setNeedsDisplay();
    }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) {
        highlighted_ = highlighted;
        setNeedsDisplay();
    }

    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) {
        contentMode_ = mode;
        setNeedsDisplay();
    }

    // What the view shows now: the highlighted image while highlighted, when it has one.
    std::shared_ptr<const Image> displayedImage() const;
    // Where the displayed image sits in the bounds; empty at the centre without an image.
    Rect imageRect() const;
    // The displayed image's size in points.
    Size sizeThatFits(Size) const override;
    // The displayed image in its rectangle. As on the phone, what the mode pushes past the bounds (aspect
    // fill, a large centred image) shows unless the view clips to its bounds.
    void drawContent(cairo_t* context) const override;
    // The image's rectangle, where its pixels fall one for one on the device's.
    std::optional<Rect> contentExtent(double deviceScale) const override;
    Rect inkedArea() const override;
    // An unscaled picture at whole device pixels: its own pixels are the raster.
    bool drawsAsPlainCopy(cairo_t* context) const override;
    std::uint64_t contentSourceVersion() const override;  // the displayed image's pixels and scale

private:
    const Image* shownFilteredCopy() const;  // null unless the image with a copy is the one displayed
    // The displayed image, or its filtered copy where that has as many pixels as the image's rectangle
    // covers.
    const Image& pictureToDraw(cairo_t* context, const Rect& rect) const;

    std::shared_ptr<const Image> image_;
    std::shared_ptr<const Image> filteredCopy_;
    std::shared_ptr<const Image> highlightedImage_;
    bool highlighted_ = false;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
};

// An image's size in points: its pixels divided by its scale.
Size pointSize(const Image& image);

}  // namespace platform
