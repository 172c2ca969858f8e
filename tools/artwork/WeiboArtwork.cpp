// The official-Weibo screens, the home and settings panels and the information screens: the Weibo
// mark, the account's avatar, the compose tools, the panel rows' icons and buttons, the app's mark.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace artwork {
namespace {

constexpr Rgb kWeiboRed{0.90, 0.09, 0.18};
constexpr Rgb kToolInk{0.36, 0.42, 0.50};

void stroke(cairo_t* cr, Rgb colour, double width) {
    setRoundPen(cr, colour, width);
    cairo_stroke(cr);
}

// The Weibo mark: a red disc with an eye and the two arcs of a signal above it.
void drawWeiboLogo(cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    circle(cr, s / 2, s / 2, s / 2 - 1);
    setColor(cr, kWeiboRed);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, s * 0.46, s * 0.58);
    cairo_scale(cr, 1.35, 1);
    circle(cr, 0, 0, s * 0.18);
    cairo_restore(cr);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    circle(cr, s * 0.44, s * 0.6, s * 0.08);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    for (const double r : {0.14, 0.24}) {
        cairo_new_path(cr);
        cairo_arc(cr, s * 0.62, s * 0.42, s * r, -M_PI * 0.5, 0);
        stroke(cr, palette::kWhite, s * 0.045);
    }
}

// A shield with a road running up it: the traffic police's mark, on a blue tile.
void shieldOnTile(cairo_t* cr, double s, double radius) {
    fillRoundedGradient(cr, 0, 0, s, s, radius, palette::kBarTop, palette::kBarBottom);
    polyline(cr, {{s * 0.5, s * 0.16}, {s * 0.8, s * 0.27}});
    cairo_curve_to(cr, s * 0.8, s * 0.6, s * 0.66, s * 0.76, s * 0.5, s * 0.86);
    cairo_curve_to(cr, s * 0.34, s * 0.76, s * 0.2, s * 0.6, s * 0.2, s * 0.27);
    cairo_close_path(cr);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    polyline(cr, {{s * 0.42, s * 0.74}, {s * 0.47, s * 0.3}, {s * 0.53, s * 0.3}, {s * 0.58, s * 0.74}});
    cairo_close_path(cr);
    setColor(cr, palette::kAccent);
    cairo_fill(cr);
    polyline(cr, {{s * 0.5, s * 0.38}, {s * 0.5, s * 0.66}});
    const double dashes[] = {s * 0.05, s * 0.04};
    cairo_set_dash(cr, dashes, 2, 0);
    stroke(cr, palette::kWhite, s * 0.025);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void drawAvatar(cairo_t* cr, double w, double h) {
    shieldOnTile(cr, std::min(w, h), 6);
}

void drawAppIcon(cairo_t* cr, double w, double h) {
    shieldOnTile(cr, std::min(w, h), 14);
}

// A light round tool button with a glyph.
void toolDisc(cairo_t* cr, double s) {
    ringedDisc(cr, s / 2, s / 2, s / 2 - 1, palette::kWhite, palette::kLine, 1);
}

Artwork glyphTool(const char* name, Glyph glyph) {
    return {name, 32, 32, [glyph](cairo_t* cr, double w, double) {
                toolDisc(cr, w);
                drawGlyph(cr, glyph, w * 0.22, w * 0.22, w * 0.56, kToolInk);
            }};
}

void drawAtTool(cairo_t* cr, double w, double) {
    toolDisc(cr, w);
    const double c = w / 2;
    circle(cr, c, c, w * 0.1);
    stroke(cr, kToolInk, 2);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, w * 0.24, M_PI * 0.1, M_PI * 1.95);
    polyline(cr, {{c + w * 0.1, c - w * 0.12}, {c + w * 0.1, c + w * 0.05}});
    cairo_curve_to(cr, c + w * 0.1, c + w * 0.16, c + w * 0.24, c + w * 0.16, c + w * 0.24, c);
    stroke(cr, kToolInk, 2);
}

// A dark disc with a white cross: takes the photo off a post.
void drawImageClear(cairo_t* cr, double w, double) {
    circle(cr, w / 2, w / 2, w / 2 - 1);
    setColor(cr, {0.2, 0.2, 0.22, 0.85});
    cairo_fill(cr);
    const double a = w * 0.32, b = w * 0.68;
    polyline(cr, {{a, a}, {b, b}});
    polyline(cr, {{b, a}, {a, b}});
    stroke(cr, palette::kWhite, 2);
}

void drawPanelButton(cairo_t* cr, double w, double h) {
    fillRoundedGradient(cr, 0.5, 0.5, w - 1, h - 1, 6, palette::kBarTop, palette::kBarBottom);
}

void drawPanelArrow(cairo_t* cr, double w, double h) {
    polyline(cr, {{w * 0.35, h * 0.2}, {w * 0.65, h * 0.5}, {w * 0.35, h * 0.8}});
    stroke(cr, palette::kMuted, 2);
}

// A grey disc with a person's head and shoulders.
void drawUserIcon(cairo_t* cr, double w, double) {
    circle(cr, w / 2, w / 2, w / 2 - 1);
    setColor(cr, {0.78, 0.82, 0.87});
    cairo_fill(cr);
    circle(cr, w / 2, w * 0.4, w * 0.17);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, w * 0.9, w * 0.3, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A settings row's icon: a coloured rounded square with a white glyph.
Artwork rowIcon(const char* name, Glyph glyph, Rgb colour) {
    return {name, 22, 22, [glyph, colour](cairo_t* cr, double w, double h) {
                roundedRect(cr, 0, 0, w, h, 5);
                setColor(cr, colour);
                cairo_fill(cr);
                drawGlyph(cr, glyph, w * 0.18, h * 0.18, w * 0.64);
            }};
}

const ArtworkFamily weibo{
    {"weiboLogo", 80, 80, drawWeiboLogo},
    {"weiboAvatar", 40, 40, drawAvatar},
    {"aboutAppIcon", 64, 64, drawAppIcon},
    // The bar of the modal Weibo screens: the status strip and the 44-point bar in one.
    {"weiboSheetBar", 320, 64, drawBlueBar},
    glyphTool("weiboToolCamera", Glyph::Camera),
    glyphTool("weiboToolClear", Glyph::Trash),
    {"weiboToolAt", 32, 32, drawAtTool},
    {"weiboImageClear", 22, 22, drawImageClear},
    {"panelButton", 300, 36, drawPanelButton},
    {"panelArrow", 14, 14, drawPanelArrow},
    {"panelUserIcon", 44, 44, drawUserIcon},
    rowIcon("panelIconGuide", Glyph::Help, {0.16, 0.55, 0.90}),
    rowIcon("panelIconClear", Glyph::Trash, {0.95, 0.55, 0.15}),
    rowIcon("panelIconUpdate", Glyph::Refresh, {0.20, 0.70, 0.35}),
    rowIcon("panelIconNotice", Glyph::MapPin, {0.88, 0.25, 0.25}),
    rowIcon("panelIconFeedback", Glyph::Edit, {0.45, 0.40, 0.85}),
    rowIcon("panelIconHelp", Glyph::Search, {0.10, 0.65, 0.70}),
    rowIcon("panelIconAbout", Glyph::Home, {0.05, 0.40, 0.70}),
    rowIcon("panelIconTerms", Glyph::Check, {0.50, 0.55, 0.62}),
};

}  // namespace
}  // namespace artwork
