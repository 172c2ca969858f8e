// Tab strips: backgrounds, the sliding highlight and marker bars, and the edge indicators.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

namespace artwork {
namespace {

void drawDarkStrip(cairo_t* cr, double w, double h) {
    fillVerticalGradient(cr, 0, 0, w, h, {0.20, 0.24, 0.29}, {0.11, 0.13, 0.16});
    // The faint white line goes on after the gradient, since it is translucent and lightens the
    // top row beneath it.
    setColor(cr, {1, 1, 1, 0.08});
    cairo_rectangle(cr, 0, 0, w, 1);
    cairo_fill(cr);
}

void drawHighlight(cairo_t* cr, double w, double h) {
    // Alpha 0.9 lets a tenth of whatever lies behind the highlight show through.
    fillVerticalGradient(cr, 0, 0, w, h, {0.10, 0.55, 0.88, 0.9}, {0.0, 0.40, 0.72, 0.9});
}

// The colour is an extra argument that the table's callbacks do not pass, so small lambdas there
// supply it.
void drawMarker(Rgb colour, cairo_t* cr, double w, double h) {
    setColor(cr, colour);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

void drawIndicator(bool pointsLeft, cairo_t* cr, double w, double h) {
    setColor(cr, {0, 0, 0, 0.25});
    cairo_rectangle(cr, 0, 0, w, h);
    // This fill clears the path, so the backing rectangle is not stroked along with the chevron
    // below.
    cairo_fill(cr);
    const double mid = h / 2;
    // The two directions mirror each other: at w = 10 the left chevron runs from base 7 to tip
    // 2.5, the right one from 3 to 7.5.
    const double tip = pointsLeft ? 2.5 : w - 2.5;
    const double base = pointsLeft ? w - 3 : 3;
    polyline(cr, {{base, mid - 4}, {tip, mid}, {base, mid + 4}});
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

const ArtworkFamily tabs{
    {"tabBack6", 320, 44, drawDarkStrip},
    {"tabselected6", 80, 44, drawHighlight},
    {"TabBackWhite", 320, 34, [](cairo_t* cr, double w, double h) { drawMarker(palette::kWhite, cr, w, h); }},
    {"comTab2Back2", 320, 34, drawDarkStrip},
    {"comTab2BottomBarBlue2", 80, 4,
     [](cairo_t* cr, double w, double h) {
         drawMarker({0, 132 / 255.0, 206 / 255.0}, cr, w, h);
     }},
    {"comTab2BottomBarWhite", 80, 4,
     [](cairo_t* cr, double w, double h) { drawMarker(palette::kWhite, cr, w, h); }},
    {"tabLeftIndicator_", 10, 34, [](cairo_t* cr, double w, double h) { drawIndicator(true, cr, w, h); }},
    {"tabRightIndicator_", 10, 34, [](cairo_t* cr, double w, double h) { drawIndicator(false, cr, w, h); }},
};

}  // namespace
}  // namespace artwork
