// The pictures of the widget library: the pull-to-refresh arrow and the placeholder of a camera
// picture that could not be loaded.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>
#include <algorithm>
#include <cmath>

namespace artwork {
namespace {

// A grey arrow pointing down, the way the content moves while it is pulled.
void drawPullArrow(cairo_t* cr, double w, double h) {
    setColor(cr, palette::kMuted);
    const double shaft = w * 0.28;
    cairo_rectangle(cr, (w - shaft) / 2, 1, shaft, h * 0.62);
    cairo_fill(cr);
    polyline(cr, {{1, h * 0.55}, {w - 1, h * 0.55}, {w / 2, h - 1}});
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A dark panel with a camera crossed out.
void drawNoData(cairo_t* cr, double w, double h) {
    setColor(cr, palette::kDarkPanel);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    const double size = std::min(w, h) * 0.42;
    const double x = (w - size) / 2, y = (h - size) / 2;
    drawGlyph(cr, Glyph::Camera, x, y, size, palette::kMuted);
    setColor(cr, palette::kJam);
    cairo_set_line_width(cr, std::max(2.0, size * 0.08));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    polyline(cr, {{x, y + size}, {x + size, y}});
    cairo_stroke(cr);
}

const ArtworkFamily widgets{
    {"grayArrow", 18, 32, drawPullArrow},
    {"base_cctv_nodata", 160, 120, drawNoData},
};

}  // namespace
}  // namespace artwork
