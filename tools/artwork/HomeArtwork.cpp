// The home screen's backgrounds, one per screen height: a light sky over a quiet city skyline.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

namespace artwork {
namespace {

// Building heights along the skyline, as fractions of the skyline band.
constexpr double kSkyline[] = {0.35, 0.6, 0.45, 0.8, 0.5, 0.3,  0.7,  0.95,
                               0.55, 0.4, 0.65, 0.3, 0.5, 0.75, 0.45, 0.6};

// The dark road in front of the city runs under the grid's page dots: it starts `roadTop` points down,
// just above where the home page puts them on that screen, so the dots stand out from it.
void drawHomeBackground(cairo_t* cr, double w, double h, double roadTop) {
    fillVerticalGradient(cr, 0, 0, w, h, {0.86, 0.92, 0.98}, {0.96, 0.97, 0.99});
    const double band = 70;
    const double step = w / (sizeof kSkyline / sizeof kSkyline[0]);
    setColor(cr, {0.78, 0.85, 0.93});
    for (size_t i = 0; i < sizeof kSkyline / sizeof kSkyline[0]; ++i) {
        const double top = roadTop - band * kSkyline[i];
        cairo_rectangle(cr, i * step + 1, top, step - 2, roadTop - top);
    }
    cairo_fill(cr);
    setColor(cr, {0.13, 0.14, 0.16});
    cairo_rectangle(cr, 0, roadTop, w, h - roadTop);
    cairo_fill(cr);
    // The lane line in the road's lower part, clear of the dots.
    setColor(cr, {0.85, 0.86, 0.88});
    const double dashes[] = {14, 10};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 2);
    const double lane = roadTop + (h - roadTop) * 0.75;
    polyline(cr, {{0, lane}, {w, lane}});
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

Artwork homeBackground(const char* name, double h, double roadTop) {
    return {name, 320, h,
            [roadTop](cairo_t* cr, double w, double bh) { drawHomeBackground(cr, w, bh, roadTop); }};
}

const ArtworkFamily home{
    homeBackground("bgmaini5", 548, 460),
    homeBackground("bgmaini4", 460, 430),
};

}  // namespace
}  // namespace artwork
