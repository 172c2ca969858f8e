// The home screen's backgrounds, one per screen height: a light sky over a quiet city skyline.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

namespace artwork {
namespace {

// Building heights along the skyline, as fractions of the skyline band.
constexpr double kSkyline[] = {0.35, 0.6, 0.45, 0.8, 0.5, 0.3,  0.7,  0.95,
                               0.55, 0.4, 0.65, 0.3, 0.5, 0.75, 0.45, 0.6};

void drawHomeBackground(cairo_t* cr, double w, double h) {
    fillVerticalGradient(cr, 0, 0, w, h, {0.86, 0.92, 0.98}, {0.96, 0.97, 0.99});
    const double band = 70;
    const double base = h - 40;
    const double step = w / (sizeof kSkyline / sizeof kSkyline[0]);
    setColor(cr, {0.78, 0.85, 0.93});
    for (size_t i = 0; i < sizeof kSkyline / sizeof kSkyline[0]; ++i) {
        const double top = base - band * kSkyline[i];
        cairo_rectangle(cr, i * step + 1, top, step - 2, base - top);
    }
    cairo_fill(cr);
    // The road in front of the city.
    setColor(cr, {0.70, 0.76, 0.83});
    cairo_rectangle(cr, 0, base, w, h - base);
    cairo_fill(cr);
    setColor(cr, palette::kWhite);
    const double dashes[] = {14, 10};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 2);
    polyline(cr, {{0, base + (h - base) / 2}, {w, base + (h - base) / 2}});
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

const ArtworkFamily home{
    {"bgmaini5", 320, 548, drawHomeBackground},
    {"bgmaini4", 320, 460, drawHomeBackground},
};

}  // namespace
}  // namespace artwork
