// Camera play mode: the play and stop buttons of auto-play and the grey arrow of the source rows.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <algorithm>

namespace artwork {
namespace {

constexpr Rgb kButtonRing{1, 1, 1, 0.85};
constexpr Rgb kButtonFill{1, 1, 1, 0.12};
constexpr Rgb kArrowGrey{0.62, 0.66, 0.72};

// The round button both auto-play images stand on: a faint disc inside a white ring.
void playButtonDisc(cairo_t* cr, double w, double h) {
    ringedDisc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, kButtonFill, kButtonRing, 1.5);
}

void drawPlayButton(cairo_t* cr, double w, double h) {
    playButtonDisc(cr, w, h);
    setColor(cr, palette::kWhite);
    polyline(cr, {{w * 0.40, h * 0.28}, {w * 0.74, h * 0.5}, {w * 0.40, h * 0.72}});
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Two bars: what the button does now, pause the pages.
void drawStopButton(cairo_t* cr, double w, double h) {
    playButtonDisc(cr, w, h);
    setColor(cr, palette::kWhite);
    cairo_rectangle(cr, w * 0.34, h * 0.3, w * 0.11, h * 0.4);
    cairo_rectangle(cr, w * 0.55, h * 0.3, w * 0.11, h * 0.4);
    cairo_fill(cr);
}

// The back chevron of the bars turned round, in grey: the row leads on.
void drawRowArrow(cairo_t* cr, double w, double h) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
    drawGlyph(cr, Glyph::Back, (w - h) / 2, 0, h, kArrowGrey);
}

const ArtworkFamily kFamily{
    {"HomeCellPlay", 24, 24, drawPlayButton},
    {"HomeCellStopPlay", 24, 24, drawStopButton},
    {"btnCellArrow", 10, 14, drawRowArrow},
};

}  // namespace
}  // namespace artwork
