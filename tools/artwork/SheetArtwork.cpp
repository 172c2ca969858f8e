// The black toolbar of the wheel sheets and the two kinds of button that sit on it.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

namespace artwork {
namespace {

constexpr Rgb kToolbarTop{0.22, 0.23, 0.25};
constexpr Rgb kToolbarBottom{0.03, 0.03, 0.04};
constexpr Rgb kButtonTop{0.32, 0.33, 0.36};
constexpr Rgb kButtonBottom{0.12, 0.12, 0.14};
constexpr Rgb kEdge{0, 0, 0, 0.8};

void drawToolbar(cairo_t* cr, double w, double h) {
    fillVerticalGradient(cr, 0, 0, w, h, kToolbarTop, kToolbarBottom);
    setColor(cr, {1, 1, 1, 0.15});
    cairo_rectangle(cr, 0, 0, w, 1);
    cairo_fill(cr);
}

void outline(cairo_t* cr) {
    setColor(cr, kEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A button pointing left, the way the bar's "back" button looks; the title goes on top.
void backShape(cairo_t* cr, double w, double h) {
    const double point = 10, radius = 5;
    polyline(cr, {{0.5, h / 2}, {point, 1}, {w - radius - 0.5, 1}});
    cairo_arc(cr, w - radius - 0.5, 1 + radius, radius, -1.5708, 0);
    cairo_arc(cr, w - radius - 0.5, h - 1 - radius, radius, 0, 1.5708);
    cairo_line_to(cr, point, h - 1);
    cairo_close_path(cr);
}

void drawBackButton(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    backShape(cr, w, h);
    cairo_clip(cr);
    fillVerticalGradient(cr, 0, 0, w, h, kButtonTop, kButtonBottom);
    cairo_restore(cr);
    backShape(cr, w, h);
    outline(cr);
}

// The bar's "done" button: the app's blue, rounded.
void drawDoneButton(cairo_t* cr, double w, double h) {
    fillRoundedGradient(cr, 0.5, 1, w - 1, h - 2, 5, palette::kBarTop, palette::kBarBottom);
    roundedRect(cr, 0.5, 1, w - 1, h - 2, 5);
    outline(cr);
}

const ArtworkFamily sheets{
    {"ZelSheetToolbar", 320, 45, drawToolbar},
    {"ZelSheetBarBack", 48, 30, drawBackButton},
    {"ZelSheetBarDone", 48, 30, drawDoneButton},
};

}  // namespace
}  // namespace artwork
