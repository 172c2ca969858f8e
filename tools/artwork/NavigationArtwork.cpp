// The navigation bar and the buttons that sit on it.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

namespace artwork {
namespace {

// A wide bar button whose title the screen sets; only the glass pill is drawn.
void drawTitleButton(cairo_t* cr, double w, double h) {
    setColor(cr, palette::kGlass);
    roundedRect(cr, 1, 1, w - 2, h - 2, 5);
    cairo_fill(cr);
    setColor(cr, {1, 1, 1, 0.5});
    cairo_set_line_width(cr, 1);
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 5);
    cairo_stroke(cr);
}

Artwork barButton(const char* name, double w, double h, Glyph glyph) {
    return {name, w, h, [glyph](cairo_t* cr, double bw, double bh) { drawBarButton(cr, bw, bh, glyph); }};
}

const ArtworkFamily navigation{
    {"NaviBar3", 320, 44, drawBlueBar},
    // The one back arrow of every bar: drawn at the bar button's size, so the bars that show it as an
    // image (centred) and those that stretch it as a background show the same arrow.
    {"imgControllerBack", 24, 30,
     [](cairo_t* cr, double, double h) { drawGlyph(cr, Glyph::Back, -2, h / 2 - 14, 28); }},
    barButton("NaviBack", 44, 44, Glyph::Home),
    barButton("imgControllerHome", 30, 30, Glyph::Home),
    barButton("naviBtnEdit3", 30, 30, Glyph::Edit),
    barButton("NaviRefresh", 30, 30, Glyph::Refresh),
    barButton("imgControllerSearch", 30, 30, Glyph::Search),
    {"TabSelected", 70, 30, drawTitleButton},
    barButton("imgControllerHelp", 30, 30, Glyph::Help),
    barButton("naviBtnFinish2", 30, 30, Glyph::Check),
    barButton("btnLogout", 40, 30, Glyph::Logout),
    barButton("imgControllerShare", 36, 28.5, Glyph::Share),
    barButton("NaviCarManageAdd", 30, 30, Glyph::Plus),
    barButton("NaviCarManageEdit", 30, 30, Glyph::Edit),
    barButton("NaviCarManageDelete", 30, 30, Glyph::Trash),
    barButton("NaviMap", 30, 30, Glyph::MapPin),
    barButton("NaviNearCCTV", 30, 30, Glyph::Camera),
};

}  // namespace
}  // namespace artwork
