// The launch pictures the app shows while it starts, one per screen height.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <cmath>

namespace artwork {
namespace {

// A shield with a road running into the distance: the emblem of the traffic police's app.
void drawEmblem(cairo_t* cr, double cx, double top, double size) {
    const double half = size / 2;
    polyline(cr, {{cx, top}, {cx + half, top + size * 0.14}});
    cairo_curve_to(cr, cx + half, top + size * 0.62, cx + half * 0.5, top + size * 0.9, cx,
                   top + size * 1.05);
    cairo_curve_to(cr, cx - half * 0.5, top + size * 0.9, cx - half, top + size * 0.62, cx - half,
                   top + size * 0.14);
    // Closing draws the upper left edge, from the left shoulder back to the peak.
    cairo_close_path(cr);
    setColor(cr, palette::kWhite);
    // The path must survive this fill, because the outline below strokes the same shield.
    cairo_fill_preserve(cr);
    setColor(cr, palette::kBarLine);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    // Widening from 0.12 to 0.6 of the size, about 11.5 to 57.6 points at size 96, gives the road
    // its perspective.
    polyline(cr, {{cx - size * 0.06, top + size * 0.25},
                  {cx + size * 0.06, top + size * 0.25},
                  {cx + size * 0.3, top + size * 0.82},
                  {cx - size * 0.3, top + size * 0.82}});
    cairo_close_path(cr);
    setColor(cr, palette::kAccent);
    cairo_fill(cr);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 2);
    const double dashes[] = {6, 5};
    cairo_set_dash(cr, dashes, 2, 0);
    polyline(cr, {{cx, top + size * 0.27}, {cx, top + size * 0.8}});
    cairo_stroke(cr);
    // The dash pattern stays in the context after a stroke, so it is cleared to keep later lines
    // solid.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Only the gradient stretches with the height; emblem and texts keep their sizes and hang at fixed
// offsets from one rounded top, 134 for a height of 480 and 159 for 568, so they move together.
void drawLaunch(cairo_t* cr, double w, double h) {
    fillVerticalGradient(cr, 0, 0, w, h, palette::kBarTop, palette::kBarBottom);
    const double emblemTop = std::round(h * 0.28);
    drawEmblem(cr, w / 2, emblemTop, 96);
    drawCentredText(cr, "畅行交警", "WenQuanYi Micro Hei Bold 30", w / 2, emblemTop + 124, palette::kWhite);
    drawCentredText(cr, "实时路况 · 出行服务", "WenQuanYi Micro Hei 14", w / 2, emblemTop + 170,
                    {1, 1, 1, 0.8});
}

const ArtworkFamily launch{
    {"Default", 320, 480, drawLaunch},
    {"Default-568h", 320, 568, drawLaunch},
};

}  // namespace
}  // namespace artwork
