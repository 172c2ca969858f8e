// The personal-route screens: the stops and line of a route's station strip, the page's flip
// button, and the camera picker's panel arrow, road mark and chooser tick.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace artwork {
namespace {

// A stop: a white disc in a blue ring, like a station on a metro map.
void drawStation(cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) / 2;
    circle(cr, w / 2, h / 2, r - 0.5);
    setColor(cr, palette::kAccent);
    cairo_fill(cr);
    circle(cr, w / 2, h / 2, r * 0.52);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
}

// The line between two stops, in the smooth-traffic green, as thick as a stop's ring.
void drawLine(cairo_t* cr, double w, double h) {
    const double thickness = h * 0.3;
    setColor(cr, palette::kSmooth);
    roundedRect(cr, -1, (h - thickness) / 2, w + 2, thickness, thickness / 2);
    cairo_fill(cr);
}

// Two cards, one turning over the other: the page flips between its grid and its pager.
void drawFlip(cairo_t* cr, double w, double h) {
    setColor(cr, palette::kAccent);
    roundedRect(cr, 0, 0, w, h, 4);
    cairo_fill(cr);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 1.6);
    roundedRect(cr, w * 0.18, h * 0.22, w * 0.4, h * 0.34, 1.5);
    cairo_stroke(cr);
    roundedRect(cr, w * 0.42, h * 0.46, w * 0.4, h * 0.34, 1.5);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, w * 0.5, h * 0.5, w * 0.36, M_PI * 1.55, M_PI * 1.95);
    cairo_stroke(cr);
}

// A chevron pointing left: the road panel lies to the right and comes in from there.
void drawExpanderArrow(cairo_t* cr, double w, double h) {
    setRoundPen(cr, palette::kWhite, 2.6);
    polyline(cr, {{w * 0.62, h * 0.22}, {w * 0.34, h * 0.5}, {w * 0.62, h * 0.78}});
    cairo_stroke(cr);
    polyline(cr, {{w * 0.82, h * 0.22}, {w * 0.54, h * 0.5}, {w * 0.82, h * 0.78}});
    setColor(cr, {1, 1, 1, 0.55});
    cairo_stroke(cr);
}

void drawTick(cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, std::min(w, h) / 2 - 0.5);
    setColor(cr, palette::kAccent);
    cairo_fill(cr);
    drawGlyph(cr, Glyph::Check, w * 0.15, h * 0.15, std::min(w, h) * 0.7);
}

const ArtworkFamily route{
    {"TraffStation", 20, 20, drawStation},      {"TraffStateGreen", 108, 20, drawLine},
    {"MyRouteBtnChangeView", 24, 24, drawFlip}, {"MyRouteExpanderArrow", 24, 24, drawExpanderArrow},
    {"MyRouteRoadMark", 15, 15, drawStation},   {"MyRouteChooseTick", 20, 20, drawTick},
};

}  // namespace
}  // namespace artwork
