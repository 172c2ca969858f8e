// The report forms: a tile for each of the eight kinds of traffic report, the add-photo slot, the
// press-and-hold microphone and the locate button.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <cmath>

namespace artwork {
namespace {

constexpr double kTileSide = 50;
constexpr double kReportMarkSide = 34;
constexpr double kReportLineWidth = 0.07;

// A car seen from the side in a unit box, its roof at `top`, `length` long from `left`.
void carAt(cairo_t* cr, double left, double top, double length) {
    const double bottom = top + length * 0.42;
    polyline(cr, {{left, bottom},
                  {left, top + length * 0.2},
                  {left + length * 0.22, top + length * 0.2},
                  {left + length * 0.34, top},
                  {left + length * 0.7, top},
                  {left + length * 0.82, top + length * 0.2},
                  {left + length, top + length * 0.24},
                  {left + length, bottom}});
    cairo_close_path(cr);
    cairo_stroke(cr);
    circle(cr, left + length * 0.24, bottom, length * 0.1);
    circle(cr, left + length * 0.76, bottom, length * 0.1);
    cairo_fill(cr);
}

void slowTraffic(cairo_t* cr) {
    carAt(cr, 0.3, 0.34, 0.62);
    polyline(cr, {{0.04, 0.46}, {0.2, 0.46}});
    polyline(cr, {{0.08, 0.6}, {0.2, 0.6}});
    cairo_stroke(cr);
}

void heavyJam(cairo_t* cr) {
    carAt(cr, 0.04, 0.12, 0.56);
    carAt(cr, 0.4, 0.56, 0.56);
}

// A round no-entry sign: a ring with a bar across.
void badBehaviour(cairo_t* cr) {
    circle(cr, 0.5, 0.5, 0.4);
    cairo_stroke(cr);
    polyline(cr, {{0.22, 0.22}, {0.78, 0.78}});
    cairo_stroke(cr);
}

void rearCollision(cairo_t* cr) {
    carAt(cr, 0.02, 0.44, 0.44);
    carAt(cr, 0.54, 0.44, 0.44);
    polyline(cr, {{0.5, 0.08}, {0.5, 0.3}});
    polyline(cr, {{0.34, 0.14}, {0.42, 0.3}});
    polyline(cr, {{0.66, 0.14}, {0.58, 0.3}});
    cairo_stroke(cr);
}

// The medical cross.
void casualties(cairo_t* cr) {
    polyline(cr, {{0.38, 0.1},
                  {0.62, 0.1},
                  {0.62, 0.38},
                  {0.9, 0.38},
                  {0.9, 0.62},
                  {0.62, 0.62},
                  {0.62, 0.9},
                  {0.38, 0.9},
                  {0.38, 0.62},
                  {0.1, 0.62},
                  {0.1, 0.38},
                  {0.38, 0.38}});
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A spanner across the box, its open jaw at the top right.
void breakdown(cairo_t* cr) {
    polyline(cr, {{0.16, 0.84}, {0.62, 0.38}});
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.7, 0.3, 0.18, M_PI * 0.95, M_PI * 2.55);
    cairo_stroke(cr);
}

// A lorry with its load piled higher than its cab.
void overload(cairo_t* cr) {
    roundedRect(cr, 0.06, 0.2, 0.56, 0.46, 0.03);
    polyline(cr, {{0.62, 0.38}, {0.84, 0.38}, {0.94, 0.52}, {0.94, 0.66}, {0.62, 0.66}});
    cairo_stroke(cr);
    polyline(cr, {{0.34, 0.04}, {0.34, 0.16}});
    polyline(cr, {{0.26, 0.1}, {0.34, 0.02}, {0.42, 0.1}});
    cairo_stroke(cr);
    circle(cr, 0.22, 0.74, 0.08);
    circle(cr, 0.78, 0.74, 0.08);
    cairo_fill(cr);
}

// A warning triangle with its exclamation mark.
void otherAccident(cairo_t* cr) {
    polyline(cr, {{0.5, 0.1}, {0.92, 0.86}, {0.08, 0.86}});
    cairo_close_path(cr);
    cairo_stroke(cr);
    polyline(cr, {{0.5, 0.38}, {0.5, 0.6}});
    polyline(cr, {{0.5, 0.74}, {0.5, 0.74}});
    cairo_stroke(cr);
}

Artwork reportTile(const char* name, Rgb colour, void (*mark)(cairo_t*)) {
    return {name, kTileSide, kTileSide, [colour, mark](cairo_t* cr, double w, double h) {
                drawMarkedTile(cr, w, h, 8, colour, kReportMarkSide, kReportLineWidth, mark);
            }};
}

// A dashed frame with a plus: the slot where the next photo goes.
void drawAddPhoto(cairo_t* cr, double w, double h) {
    setColor(cr, palette::kWhite);
    roundedRect(cr, 1, 1, w - 2, h - 2, 4);
    cairo_fill_preserve(cr);
    const double dashes[] = {4, 3};
    cairo_set_dash(cr, dashes, 2, 0);
    setRoundPen(cr, palette::kMuted, 1.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    drawGlyph(cr, Glyph::Plus, w * 0.3, h * 0.22, w * 0.4, palette::kMuted);
    drawCentredText(cr, "添加照片", "WenQuanYi Micro Hei 10px", w / 2, h * 0.66, palette::kMutedText);
}

// A round blue button with a white microphone on its stand.
void drawMicrophone(cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) / 2 - 1;
    ringedDisc(cr, w / 2, h / 2, r, palette::kAccent, palette::kWhite, 2);
    setRoundPen(cr, palette::kWhite, r * 0.12);
    roundedRect(cr, w / 2 - r * 0.2, h / 2 - r * 0.56, r * 0.4, r * 0.7, r * 0.2);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h / 2 - r * 0.06, r * 0.36, 0, M_PI);
    cairo_stroke(cr);
    polyline(cr, {{w / 2, h / 2 + r * 0.3}, {w / 2, h / 2 + r * 0.56}});
    polyline(cr, {{w / 2 - r * 0.22, h / 2 + r * 0.56}, {w / 2 + r * 0.22, h / 2 + r * 0.56}});
    cairo_stroke(cr);
}

void drawLocate(cairo_t* cr, double w, double h) {
    setColor(cr, palette::kAccent);
    roundedRect(cr, 1, 1, w - 2, h - 2, 6);
    cairo_fill(cr);
    const double side = std::min(w, h) * 0.7;
    drawGlyph(cr, Glyph::MapPin, (w - side) / 2, (h - side) / 2, side);
}

const ArtworkFamily reports{
    reportTile("reportType1", palette::kSlow, slowTraffic),
    reportTile("reportType2", palette::kJam, heavyJam),
    reportTile("reportType3", {0.55, 0.36, 0.75}, badBehaviour),
    reportTile("reportType4", {0.93, 0.45, 0.16}, rearCollision),
    reportTile("reportType5", {0.80, 0.16, 0.26}, casualties),
    reportTile("reportType6", palette::kAccent, breakdown),
    reportTile("reportType7", {0.15, 0.58, 0.55}, overload),
    reportTile("reportType8", {0.40, 0.46, 0.54}, otherAccident),
    {"reportImgDef", 64, 64, drawAddPhoto},
    {"btnReportVoice", 56, 56, drawMicrophone},
    {"reportLocate", 40, 40, drawLocate},
};

}  // namespace
}  // namespace artwork
