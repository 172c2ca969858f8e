#pragma once
#include "platform/core/Bytes.h"

#include <memory>
#include <string>

namespace sampleserver {

// Draws the sample city's generated pictures (camera snapshots, sign boards, banners, captchas):
// filled shapes and text in the CJK font, then JPEG or PNG bytes.
class PictureCanvas {
public:
    struct Colour {
        double red = 0, green = 0, blue = 0, alpha = 1;  // 0..1
    };

    PictureCanvas(int width, int height, Colour background);
    ~PictureCanvas();
    PictureCanvas(const PictureCanvas&) = delete;
    PictureCanvas& operator=(const PictureCanvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    void fillRect(double x, double y, double width, double height, Colour colour);
    void fillCircle(double centreX, double centreY, double radius, Colour colour);
    void line(double x1, double y1, double x2, double y2, double lineWidth, Colour colour);
    // Text with its top-left corner at (x, y), in points of the CJK font.
    void text(double x, double y, const std::string& utf8, double size, Colour colour, bool bold = false);

    platform::Bytes jpeg(double quality = 0.8) const;
    platform::Bytes png() const;

private:
    struct Surface;
    int width_;
    int height_;
    std::unique_ptr<Surface> surface_;
};

}  // namespace sampleserver
