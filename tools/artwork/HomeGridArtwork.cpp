// The home screen's grid of feature buttons (a coloured tile with a white line glyph each) and the
// dark strip under the advert titles.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <cmath>

namespace artwork {
namespace {

// Each glyph draws itself in a unit box, with a white source, round caps and the line width already
// set; it strokes or fills what it needs and may use the tile's colour to cut marks out of white.
using GlyphDraw = void (*)(cairo_t*, Rgb tile);

// A tow truck: cab on the left, flat bed, and a boom with its hook over the back.
void towTruck(cairo_t* cr, Rgb) {
    polyline(cr, {{0.14, 0.72},
                  {0.08, 0.72},
                  {0.08, 0.5},
                  {0.18, 0.34},
                  {0.4, 0.34},
                  {0.4, 0.58},
                  {0.9, 0.58},
                  {0.9, 0.72},
                  {0.8, 0.72}});
    polyline(cr, {{0.34, 0.72}, {0.6, 0.72}});
    polyline(cr, {{0.15, 0.46}, {0.32, 0.46}});
    polyline(cr, {{0.5, 0.58}, {0.8, 0.2}, {0.86, 0.28}, {0.86, 0.4}});
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.82, 0.42, 0.04, 0, M_PI);
    circle(cr, 0.24, 0.74, 0.085);
    circle(cr, 0.7, 0.74, 0.085);
    cairo_stroke(cr);
}

// A surveillance camera under its sun visor, tilted down at the road from an arm on its pole.
void surveillanceCamera(cairo_t* cr, Rgb) {
    cairo_save(cr);
    cairo_translate(cr, 0.46, 0.3);
    cairo_rotate(cr, -0.4);
    roundedRect(cr, -0.28, -0.09, 0.48, 0.2, 0.04);
    polyline(cr, {{-0.38, -0.17}, {0.24, -0.17}});
    cairo_stroke(cr);
    circle(cr, -0.2, 0.01, 0.035);
    cairo_fill(cr);
    cairo_restore(cr);
    polyline(cr, {{0.56, 0.38}, {0.72, 0.38}});
    polyline(cr, {{0.72, 0.28}, {0.72, 0.88}});
    polyline(cr, {{0.58, 0.88}, {0.86, 0.88}});
    cairo_stroke(cr);
}

// A message sign on a gantry, with two lines of text.
void gantrySign(cairo_t* cr, Rgb) {
    roundedRect(cr, 0.08, 0.18, 0.84, 0.42, 0.06);
    polyline(cr, {{0.22, 0.6}, {0.22, 0.88}});
    polyline(cr, {{0.78, 0.6}, {0.78, 0.88}});
    polyline(cr, {{0.22, 0.32}, {0.78, 0.32}});
    polyline(cr, {{0.22, 0.46}, {0.6, 0.46}});
    cairo_stroke(cr);
}

// A solid warning triangle with the exclamation mark cut out in the tile's colour.
void warningSign(cairo_t* cr, Rgb tile) {
    polyline(cr, {{0.5, 0.14}, {0.9, 0.84}, {0.1, 0.84}});
    cairo_close_path(cr);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    setColor(cr, tile);
    polyline(cr, {{0.5, 0.4}, {0.5, 0.62}});
    polyline(cr, {{0.5, 0.74}, {0.5, 0.74}});
    cairo_stroke(cr);
}

// A megaphone with its handle, calling out.
void megaphone(cairo_t* cr, Rgb) {
    polyline(cr, {{0.12, 0.42}, {0.28, 0.42}, {0.66, 0.2}, {0.66, 0.8}, {0.28, 0.58}, {0.12, 0.58}});
    cairo_close_path(cr);
    polyline(cr, {{0.3, 0.6}, {0.34, 0.8}, {0.44, 0.8}, {0.42, 0.66}});
    polyline(cr, {{0.78, 0.36}, {0.88, 0.3}});
    polyline(cr, {{0.8, 0.5}, {0.92, 0.5}});
    polyline(cr, {{0.78, 0.64}, {0.88, 0.7}});
    cairo_stroke(cr);
}

// A solid map pin standing over a folded map; a ring in the tile's colour keeps the two apart.
void pinOverMap(cairo_t* cr, Rgb tile) {
    polyline(cr, {{0.1, 0.56},
                  {0.36, 0.48},
                  {0.64, 0.56},
                  {0.9, 0.48},
                  {0.9, 0.84},
                  {0.64, 0.92},
                  {0.36, 0.84},
                  {0.1, 0.92}});
    cairo_close_path(cr);
    polyline(cr, {{0.36, 0.48}, {0.36, 0.84}});
    polyline(cr, {{0.64, 0.56}, {0.64, 0.92}});
    cairo_stroke(cr);
    cairo_move_to(cr, 0.5, 0.7);
    cairo_curve_to(cr, 0.4, 0.56, 0.32, 0.46, 0.32, 0.3);
    cairo_arc(cr, 0.5, 0.3, 0.18, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 0.68, 0.46, 0.6, 0.56, 0.5, 0.7);
    cairo_close_path(cr);
    setColor(cr, tile);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    setColor(cr, tile);
    circle(cr, 0.5, 0.3, 0.07);
    cairo_fill(cr);
}

// A ticket with lines of text under a magnifier: looking up a car's violations.
void ticketUnderMagnifier(cairo_t* cr, Rgb tile) {
    roundedRect(cr, 0.16, 0.1, 0.52, 0.72, 0.05);
    polyline(cr, {{0.28, 0.28}, {0.56, 0.28}});
    polyline(cr, {{0.28, 0.42}, {0.5, 0.42}});
    cairo_stroke(cr);
    circle(cr, 0.62, 0.62, 0.16);
    setColor(cr, tile);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kWhite);
    polyline(cr, {{0.74, 0.74}, {0.88, 0.88}});
    cairo_stroke(cr);
}

// A road diagram: streets in the traffic colours inside a white frame, crossings marked.
void roadDiagram(cairo_t* cr, Rgb) {
    roundedRect(cr, 0.1, 0.1, 0.8, 0.8, 0.1);
    cairo_stroke(cr);
    const double width = cairo_get_line_width(cr);
    cairo_set_line_width(cr, width * 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setColor(cr, palette::kSmooth);
    polyline(cr, {{0.1, 0.36}, {0.9, 0.36}});
    cairo_stroke(cr);
    setColor(cr, palette::kSlow);
    polyline(cr, {{0.6, 0.1}, {0.6, 0.9}});
    cairo_stroke(cr);
    setColor(cr, palette::kJam);
    cairo_move_to(cr, 0.1, 0.8);
    cairo_curve_to(cr, 0.3, 0.76, 0.4, 0.62, 0.6, 0.62);
    cairo_line_to(cr, 0.9, 0.62);
    cairo_stroke(cr);
    setColor(cr, palette::kWhite);
    circle(cr, 0.6, 0.36, 0.06);
    circle(cr, 0.6, 0.62, 0.06);
    cairo_fill(cr);
}

// A small solid pin whose point rests at (x, y).
void smallPin(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - 0.05, y - 0.05, x - 0.08, y - 0.09, x - 0.08, y - 0.13);
    cairo_arc(cr, x, y - 0.13, 0.08, M_PI, 2 * M_PI);
    cairo_curve_to(cr, x + 0.08, y - 0.09, x + 0.05, y - 0.05, x, y);
    cairo_fill(cr);
}

// A list of nearby places, each row with its pin: the convenience services.
void placeList(cairo_t* cr, Rgb) {
    for (const double y : {0.32, 0.56, 0.8}) {
        smallPin(cr, 0.2, y);
        polyline(cr, {{0.38, y - 0.12}, {0.86, y - 0.12}});
        cairo_stroke(cr);
    }
}

// A gear of eight teeth around a hub.
void gear(cairo_t* cr, Rgb) {
    constexpr int kTeeth = 8;
    constexpr double kInner = 0.28, kOuter = 0.4, kRoot = 0.2, kTip = 0.13;
    const double step = 2 * M_PI / kTeeth;
    cairo_new_sub_path(cr);
    for (int i = 0; i < kTeeth; ++i) {
        const double a = i * step;
        cairo_arc(cr, 0.5, 0.5, kInner, a - step / 2 + kRoot, a - kRoot);
        cairo_line_to(cr, 0.5 + kOuter * std::cos(a - kTip), 0.5 + kOuter * std::sin(a - kTip));
        cairo_line_to(cr, 0.5 + kOuter * std::cos(a + kTip), 0.5 + kOuter * std::sin(a + kTip));
        cairo_line_to(cr, 0.5 + kInner * std::cos(a + kRoot), 0.5 + kInner * std::sin(a + kRoot));
    }
    cairo_close_path(cr);
    circle(cr, 0.5, 0.5, 0.11);
    cairo_stroke(cr);
}

// An identity card with a portrait and lines of text: vehicle and licence business.
void identityCard(cairo_t* cr, Rgb) {
    roundedRect(cr, 0.08, 0.2, 0.84, 0.6, 0.08);
    cairo_stroke(cr);
    circle(cr, 0.32, 0.42, 0.08);
    cairo_fill(cr);
    cairo_arc(cr, 0.32, 0.68, 0.14, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
    polyline(cr, {{0.56, 0.4}, {0.8, 0.4}});
    polyline(cr, {{0.56, 0.52}, {0.74, 0.52}});
    polyline(cr, {{0.56, 0.64}, {0.8, 0.64}});
    cairo_stroke(cr);
}

constexpr double kGlyphSide = 34;

Artwork gridButton(const char* name, Rgb tile, GlyphDraw glyph) {
    return {name, 57, 57, [tile, glyph](cairo_t* cr, double w, double h) {
                drawMarkedTile(cr, w, h, 12, tile, kGlyphSide, 0.07,
                               [&](cairo_t* mark) { glyph(mark, tile); });
            }};
}

// The strip the advert's title sits on, dark enough for white text over any picture.
void drawAdvertStrip(cairo_t* cr, double w, double h) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

const ArtworkFamily homeGrid{
    gridButton("mainBtn_TuoChe", {0.90, 0.52, 0.24}, towTruck),
    gridButton("mainBtn_CCTV", {0.16, 0.60, 0.56}, surveillanceCamera),
    gridButton("mainBtn_VMS", {0.36, 0.42, 0.74}, gantrySign),
    gridButton("mainBtn_News", {0.86, 0.34, 0.31}, warningSign),
    gridButton("mainBtn_Report", {0.56, 0.37, 0.74}, megaphone),
    gridButton("mainBtn_Navi", {0.22, 0.55, 0.84}, pinOverMap),
    gridButton("mainBtn_CarKnow", {0.82, 0.60, 0.17}, ticketUnderMagnifier),
    gridButton("mainBtn_SimPic", {0.27, 0.33, 0.41}, roadDiagram),
    gridButton("mainBtn_Convient", {0.29, 0.66, 0.40}, placeList),
    gridButton("mainBtn_Setting", {0.45, 0.51, 0.60}, gear),
    gridButton("mainBtn_CarManage", {0.80, 0.36, 0.53}, identityCard),
    {"adBar", 320, 28, drawAdvertStrip},
};

}  // namespace
}  // namespace artwork
