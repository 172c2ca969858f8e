// The icons of the settings rows: a small coloured tile with a white line mark, one colour per entry.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <cmath>

namespace artwork {
namespace {

// Each mark is a path in a unit box, stroked in white on its tile.
using MarkPath = void (*)(cairo_t*);

// Head and shoulders: the user's account.
void person(cairo_t* cr) {
    circle(cr, 0.5, 0.34, 0.16);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.9, 0.32, M_PI * 1.1, M_PI * 1.9);
}

// A broom sweeping: clearing the cache.
void broom(cairo_t* cr) {
    polyline(cr, {{0.78, 0.14}, {0.52, 0.48}});
    polyline(cr, {{0.4, 0.42}, {0.62, 0.58}, {0.46, 0.86}, {0.16, 0.64}});
    cairo_close_path(cr);
    polyline(cr, {{0.36, 0.6}, {0.26, 0.72}});
    polyline(cr, {{0.47, 0.67}, {0.37, 0.8}});
}

// A circling arrow: looking for a new version.
void circlingArrow(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.5, 0.28, -M_PI * 0.3, M_PI * 1.5);
    polyline(cr, {{0.56, 0.12}, {0.72, 0.26}, {0.52, 0.34}});
}

// A speech bubble with two lines of text: feedback.
void speechBubble(cairo_t* cr) {
    roundedRect(cr, 0.14, 0.18, 0.72, 0.5, 0.1);
    polyline(cr, {{0.3, 0.68}, {0.26, 0.86}, {0.46, 0.68}});
    polyline(cr, {{0.3, 0.36}, {0.7, 0.36}});
    polyline(cr, {{0.3, 0.5}, {0.56, 0.5}});
}

// An open book: the user guide.
void openBook(cairo_t* cr) {
    cairo_move_to(cr, 0.5, 0.28);
    cairo_curve_to(cr, 0.38, 0.2, 0.24, 0.2, 0.12, 0.24);
    cairo_line_to(cr, 0.12, 0.78);
    cairo_curve_to(cr, 0.24, 0.74, 0.38, 0.74, 0.5, 0.82);
    cairo_curve_to(cr, 0.62, 0.74, 0.76, 0.74, 0.88, 0.78);
    cairo_line_to(cr, 0.88, 0.24);
    cairo_curve_to(cr, 0.76, 0.2, 0.62, 0.2, 0.5, 0.28);
    cairo_close_path(cr);
    polyline(cr, {{0.5, 0.28}, {0.5, 0.82}});
}

// A five-pointed star: recommending the app.
void star(cairo_t* cr) {
    starPath(cr, 0.5, 0.54, 0.38, 0.16);
}

// A ringed "i": about the app.
void information(cairo_t* cr) {
    circle(cr, 0.5, 0.5, 0.36);
    polyline(cr, {{0.5, 0.46}, {0.5, 0.7}});
    polyline(cr, {{0.5, 0.31}, {0.5, 0.32}});
}

constexpr double kSide = 26;
constexpr double kSettingsMarkSide = 18;
constexpr double kSettingsLineWidth = 1.6 / kSettingsMarkSide;

Artwork settingsIcon(const char* name, Rgb tile, MarkPath path) {
    return {name, kSide, kSide, [tile, path](cairo_t* cr, double w, double h) {
                drawMarkedTile(cr, w, h, 6, tile, kSettingsMarkSide, kSettingsLineWidth,
                               [path](cairo_t* mark) {
                                   path(mark);
                                   cairo_stroke(mark);
                               });
            }};
}

const ArtworkFamily settingsIcons{
    settingsIcon("ic_user", {0.22, 0.55, 0.84}, person),
    settingsIcon("ic_clear", {0.90, 0.52, 0.24}, broom),
    settingsIcon("ic_refresh", {0.29, 0.66, 0.40}, circlingArrow),
    settingsIcon("ic_recommend", {0.86, 0.34, 0.31}, star),
    settingsIcon("ic_feedback", {0.16, 0.60, 0.56}, speechBubble),
    settingsIcon("ic_guide", {0.36, 0.42, 0.74}, openBook),
    settingsIcon("ic_about", {0.45, 0.51, 0.60}, information),
};

}  // namespace
}  // namespace artwork
