// The three-shot viewer's favourite button while its camera is not a favourite, and the arrow of the
// near-by pager's hints.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

namespace artwork {
namespace {

// The not-favourite look of the viewers' favourite button: a white star, a little fuller than the pop
// views' one, on a light square. The favourite look "FrameViewFavi" comes with the map's pop views.
void drawFaviOff(cairo_t* cr, double w, double h) {
    drawFavouriteButton(cr, w, h, false, 5.85);
}

// A white arrow pointing down: the direction the near-by pager's content is pulled for the page above.
void drawPullArrow(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    setRoundPen(cr, palette::kWhite, 2.4);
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
