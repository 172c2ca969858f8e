// The enforcement-camera screen: the two tabs that slide between its list and its map, the map's two
// camera markers (a speed-limit sign on a stem, red for city roads and blue for fast roads, left blank
// in the middle for the limit the screen writes on it) and the round detail button of their callouts.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

namespace artwork {
namespace {

constexpr Rgb kTab{0.10, 0.16, 0.22, 0.78};
constexpr Rgb kCityRing{0.86, 0.16, 0.14};
constexpr Rgb kFastRing{0.0, 0.42, 0.78};
constexpr double kSignCentreY = 16;  // the limit text stands 4 points above the marker's middle
constexpr double kSignRadius = 14.5;

// A tab 34 x 55 against one edge of a page: rounded on the side away from the edge, with a chevron
// pointing the way the pages move.
void drawSlideTab(cairo_t* cr, double w, double h, bool onRightEdge) {
    const double r = 9;
    const double x = onRightEdge ? 0 : -r;
    roundedRect(cr, x, 0, w + r, h, r);
    setColor(cr, kTab);
    cairo_fill(cr);
    const double tip = onRightEdge ? w * 0.36 : w * 0.64;
    const double tail = onRightEdge ? w * 0.62 : w * 0.38;
    polyline(cr, {{tail, h / 2 - 9}, {tip, h / 2}, {tail, h / 2 + 9}});
    setRoundPen(cr, palette::kWhite, 3);
    cairo_stroke(cr);
}

// A round limit sign on a short stem whose foot is the bottom middle of the 40 x 40 marker.
void drawEyeMarker(cairo_t* cr, double w, double h, Rgb ring) {
    const double cx = w / 2;
    polyline(
        cr,
        {{cx - 4, kSignCentreY + kSignRadius - 2}, {cx, h - 0.5}, {cx + 4, kSignCentreY + kSignRadius - 2}});
    cairo_close_path(cr);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    circle(cr, cx, kSignCentreY, kSignRadius);
    setColor(cr, ring);
    cairo_fill(cr);
    circle(cr, cx, kSignCentreY, kSignRadius - 3.5);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
}

void drawCalloutDetail(cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 1);
    setColor(cr, palette::kAccent);
    cairo_fill(cr);
    polyline(cr, {{w * 0.42, h * 0.3}, {w * 0.62, h / 2}, {w * 0.42, h * 0.7}});
    setRoundPen(cr, palette::kWhite, 2.6);
    cairo_stroke(cr);
}

const ArtworkFamily kTrafficEyeArtwork{
    {"YTBtnSlideLeft", 34, 55, [](cairo_t* cr, double w, double h) { drawSlideTab(cr, w, h, true); }},
    {"YTBtnSlideRight", 34, 55, [](cairo_t* cr, double w, double h) { drawSlideTab(cr, w, h, false); }},
    {"poiTrafficEyeNew", 40, 40, [](cairo_t* cr, double w, double h) { drawEyeMarker(cr, w, h, kCityRing); }},
    {"poiTrafficEyeNew2", 40, 40,
     [](cairo_t* cr, double w, double h) { drawEyeMarker(cr, w, h, kFastRing); }},
    {"eyeCalloutDetail", 26, 26, drawCalloutDetail},
};

}  // namespace
}  // namespace artwork
