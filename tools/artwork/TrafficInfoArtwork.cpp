// The traffic-information pages' pictures: the travel-time state marks, the picture placeholder of the
// news and event rows, and the news tab's icon.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace artwork {
namespace {

// A round clock face in the state's traffic colour: green flowing, yellow slow, red jammed.
Artwork travelTimeMark(const char* name, Rgb colour) {
    return {name, 36, 36, [colour](cairo_t* cr, double w, double h) {
                ringedDisc(cr, w / 2, h / 2, w / 2 - 1.5, colour, palette::kWhite, 2);
                cairo_save(cr);
                cairo_scale(cr, w, h);
                polyline(cr, {{0.5, 0.24}, {0.5, 0.5}, {0.7, 0.62}});
                cairo_restore(cr);
                setRoundPen(cr, palette::kWhite, 2.4);
                cairo_stroke(cr);
            }};
}

// A light frame with a mountain and a sun: a picture still on its way.
void drawPlaceholder(cairo_t* cr, double w, double h) {
    setColor(cr, {0.90, 0.92, 0.94});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    const double side = std::min(w, h) * 0.5;
    const double x = (w - side) / 2, y = (h - side) / 2;
    setColor(cr, palette::kMuted);
    polyline(cr, {{x, y + side},
                  {x + side * 0.38, y + side * 0.42},
                  {x + side * 0.62, y + side * 0.74},
                  {x + side * 0.78, y + side * 0.58},
                  {x + side, y + side}});
    cairo_close_path(cr);
    cairo_fill(cr);
    circle(cr, x + side * 0.78, y + side * 0.2, side * 0.12);
    cairo_fill(cr);
}

// A folded newspaper with its lines: the news tab.
void drawNewsTab(cairo_t* cr, double w, double h) {
    const double side = std::min(w, h);
    cairo_save(cr);
    cairo_scale(cr, side, side);
    polyline(cr, {{0.14, 0.2}, {0.86, 0.2}, {0.86, 0.82}, {0.14, 0.82}});
    cairo_close_path(cr);
    polyline(cr, {{0.26, 0.36}, {0.74, 0.36}});
    polyline(cr, {{0.26, 0.52}, {0.74, 0.52}});
    polyline(cr, {{0.26, 0.68}, {0.56, 0.68}});
    cairo_restore(cr);
    setRoundPen(cr, palette::kWhite, 1.6);
    cairo_stroke(cr);
}

const ArtworkFamily trafficInfoArtwork{
    travelTimeMark("crossTime1", palette::kSmooth), travelTimeMark("crossTime2", palette::kSlow),
    travelTimeMark("crossTime3", palette::kJam),    {"placeHolderImg", 80, 60, drawPlaceholder},
    {"ic_tab_push", 21, 21, drawNewsTab},
};

}  // namespace
}  // namespace artwork
