// The road-camera screens' own pictures: the favourites bar button, the pop-up pager's round buttons
// (refresh, favourite off and on, share) and the chosen look of a road row.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <algorithm>

namespace artwork {
namespace {

constexpr Rgb kChosenBlue{27 / 255.0, 177 / 255.0, 233 / 255.0};
constexpr Rgb kStarGold{1.0, 0.78, 0.16};
constexpr Rgb kRoundButton{1, 1, 1, 0.14};
constexpr Rgb kRoundEdge{1, 1, 1, 0.55};

// The translucent disc with a thin light edge that the pager's buttons stand on.
void roundButtonBase(cairo_t* cr, double w, double h) {
    ringedDisc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1.5, kRoundButton, kRoundEdge, 1.2);
}

void roundGlyphButton(cairo_t* cr, double w, double h, Glyph glyph) {
    roundButtonBase(cr, w, h);
    const double side = std::min(w, h) * 0.56;
    drawGlyph(cr, glyph, (w - side) / 2, (h - side) / 2, side);
}

// The favourite buttons' star, on the round base.
void likeStar(cairo_t* cr, double w, double h) {
    roundButtonBase(cr, w, h);
    const double r = std::min(w, h) * 0.3;
    starPath(cr, w / 2, h / 2 + 1, r, r * 0.42);
}

// Not a favourite: a white outlined star.
void drawLikeOff(cairo_t* cr, double w, double h) {
    likeStar(cr, w, h);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A favourite: the star filled gold.
void drawLikeOn(cairo_t* cr, double w, double h) {
    likeStar(cr, w, h);
    setColor(cr, kStarGold);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The bar button that opens the favourites: a gold star before three list lines.
void drawCollect(cairo_t* cr, double w, double h) {
    setColor(cr, palette::kGlass);
    roundedRect(cr, 1, 1, w - 2, h - 2, 5);
    cairo_fill(cr);
    starPath(cr, h * 0.62, h / 2 + 0.5, h * 0.32, h * 0.32 * 0.42);
    setColor(cr, kStarGold);
    cairo_fill(cr);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double y = h * (0.32 + 0.18 * i);
        polyline(cr, {{h * 1.25, y}, {w - 8, y}});
    }
    cairo_stroke(cr);
}

void drawRefreshButton(cairo_t* cr, double w, double h) {
    roundGlyphButton(cr, w, h, Glyph::Refresh);
}

void drawShareButton(cairo_t* cr, double w, double h) {
    roundGlyphButton(cr, w, h, Glyph::Share);
}

// The chosen road row: a pale blue band with the accent at its left edge and a line under it.
void drawChosenRow(cairo_t* cr, double w, double h) {
    fillVerticalGradient(cr, 0, 0, w, h, {0.93, 0.97, 1.0}, {0.86, 0.93, 0.98});
    setColor(cr, kChosenBlue);
    cairo_rectangle(cr, 0, 0, 4, h);
    cairo_fill(cr);
    setColor(cr, palette::kLine);
    cairo_rectangle(cr, 0, h - 1, w, 1);
    cairo_fill(cr);
}

// The arrow of a chosen camera road: a blue chevron pointing at the pager above's content.
void drawRoadArrow(cairo_t* cr, double w, double h) {
    setRoundPen(cr, kChosenBlue, 2.4);
    polyline(cr, {{w * 0.35, h * 0.2}, {w * 0.68, h * 0.5}, {w * 0.35, h * 0.8}});
    cairo_stroke(cr);
}

// The mark of a chosen sign road: a blue disc with a white tick.
void drawSelectBlue(cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, std::min(w, h) / 2 - 0.5);
    setColor(cr, kChosenBlue);
    cairo_fill(cr);
    drawGlyph(cr, Glyph::Check, 0, 0, std::min(w, h));
}

const ArtworkFamily cameras{
    {"btn_collect", 63, 25, drawCollect},        {"btn_like_f2", 40, 40, drawLikeOff},
    {"btn_like_f3", 40, 40, drawLikeOn},         {"btn_cctv_refresh", 40, 40, drawRefreshButton},
    {"btn_cctv_share", 40, 40, drawShareButton}, {"btnCellBack2", 320, 44, drawChosenRow},
    {"cctvRoadArrow", 16, 16, drawRoadArrow},    {"cellSelectBlue", 16, 16, drawSelectBlue},
};

}  // namespace
}  // namespace artwork
