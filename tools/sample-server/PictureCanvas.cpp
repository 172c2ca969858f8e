/*
 * Draws with cairo and Pango on an in-memory surface and encodes the result. The constructor
 * creates the surface and its drawing context and paints the background; each drawing call then
 * sets its own colour and paints at once, so later shapes cover earlier ones. Encoding copies the
 * pixels into a platform image, which leaves the canvas ready for more drawing.
 */
#include "tools/sample-server/PictureCanvas.h"

#include "platform/ui/draw/Image.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace sampleserver {

// Holds cairo's raw pointers, so the header needs no cairo include. It releases nothing itself;
// the canvas's destructor does that.
struct PictureCanvas::Surface {
    cairo_surface_t* surface = nullptr;
    cairo_t* cairo = nullptr;
};

namespace {

void setColour(cairo_t* cairo, PictureCanvas::Colour colour) {
    cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, colour.alpha);
}

}  // namespace

PictureCanvas::PictureCanvas(int width, int height, Colour background)
    : width_(width), height_(height), surface_(std::make_unique<Surface>()) {
    surface_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    surface_->cairo = cairo_create(surface_->surface);
    fillRect(0, 0, width, height, background);
}

PictureCanvas::~PictureCanvas() {
    // The context holds its own reference to the surface, so both destroys are needed before the
    // pixels are freed.
    cairo_destroy(surface_->cairo);
    cairo_surface_destroy(surface_->surface);
}

void PictureCanvas::fillRect(double x, double y, double width, double height, Colour colour) {
    setColour(surface_->cairo, colour);
    cairo_rectangle(surface_->cairo, x, y, width, height);
    // cairo_fill also clears the current path, so the next shape does not include this one.
    cairo_fill(surface_->cairo);
}

void PictureCanvas::fillCircle(double centreX, double centreY, double radius, Colour colour) {
    setColour(surface_->cairo, colour);
    cairo_arc(surface_->cairo, centreX, centreY, radius, 0, 2 * M_PI);
    cairo_fill(surface_->cairo);
}

void PictureCanvas::line(double x1, double y1, double x2, double y2, double lineWidth, Colour colour) {
    setColour(surface_->cairo, colour);
    cairo_set_line_width(surface_->cairo, lineWidth);
    cairo_move_to(surface_->cairo, x1, y1);
    cairo_line_to(surface_->cairo, x2, y2);
    cairo_stroke(surface_->cairo);
}

void PictureCanvas::text(double x, double y, const std::string& utf8, double size, Colour colour, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(surface_->cairo);
    PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei");
    // An absolute size is in device units times PANGO_SCALE, so a size of 20 means 20 pixels here,
    // whatever the font resolution.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
    setColour(surface_->cairo, colour);
    // Pango puts the layout's top-left corner, not the text baseline, at the current point.
    cairo_move_to(surface_->cairo, x, y);
    pango_cairo_show_layout(surface_->cairo, layout);
    // The layout keeps its own copy of the font description, so the two are released separately:
    // one by its free function, the other as a GObject.
    pango_font_description_free(font);
    g_object_unref(layout);
}

namespace {

// The canvas as a platform image: cairo's ARGB32 is the image's own pixel layout.
std::shared_ptr<platform::Image> imageOf(cairo_surface_t* surface, int width, int height) {
    // Finishes any pending drawing before the pixel memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint32_t> pixels(size_t(width) * size_t(height));
    // Copied row by row because cairo may pad its rows: the stride can exceed width * 4, while the
    // image's rows are packed.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(width)], data + y * stride, size_t(width) * 4);
    return platform::Image::fromPixels(width, height, std::move(pixels));
}

}  // namespace

// Failing to make the image and failing to encode it look the same to the caller: empty bytes.
platform::Bytes PictureCanvas::jpeg(double quality) const {
    const auto image = imageOf(surface_->surface, width_, height_);
    return image ? image->jpegData(quality).value_or(platform::Bytes{}) : platform::Bytes{};
}

platform::Bytes PictureCanvas::png() const {
    const auto image = imageOf(surface_->surface, width_, height_);
    return image ? image->pngData().value_or(platform::Bytes{}) : platform::Bytes{};
}

}  // namespace sampleserver
