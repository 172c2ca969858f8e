// The three-shot viewer's favourite button while its camera is not a favourite, and the arrow of the
// near-by pager's hints.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <cmath>

namespace artwork {
namespace {

// The not-favourite look of the viewers' favourite button: a white star on a light square. The
// favourite look "FrameViewFavi", the same square with a gold star, comes with the map's pop views.
void drawFaviOff(cairo_t* cr, double w, double h) {
    roundedRect(cr, 1, 1, w - 2, h - 2, 6);
    setColor(cr, palette::kPage);
    cairo_fill(cr);
    starPath(cr, w / 2, h / 2 + 1, 13, 5.85);
    setColor(cr, palette::kWhite);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kMuted);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A white arrow pointing down: the direction the near-by pager's content is pulled for the page above.
void drawPullArrow(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    polyline(cr, {{cx, 3}, {cx, h - 4}});
    cairo_stroke(cr);
    polyline(cr, {{cx - w * 0.32, h - 4 - w * 0.32}, {cx, h - 4}, {cx + w * 0.32, h - 4 - w * 0.32}});
    cairo_stroke(cr);
}

const ArtworkFamily kFamily{
    {"imgControllerFavi", 38, 38, drawFaviOff},
    {"nearScrollTipArrow", 20, 30, drawPullArrow},
};

}  // namespace
}  // namespace artwork
