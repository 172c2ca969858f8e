/*
 * Draws the shared shapes, text and glyphs of the images through cairo and Pango. The path helpers
 * (roundedRect, polyline, circle, starPath) only add to the context's current path; their caller
 * then paints it, and a plain fill or stroke clears it while cairo_fill_preserve keeps it for a
 * second pass. Colour, pen and path all live in the context, so a setting made in one call stays
 * in force for the next. drawMarkedTile and drawGlyph save and restore around the scaling that
 * maps a unit box onto the image.
 */
#include "tools/artwork/Paint.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace artwork {

void setColor(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void setRoundPen(cairo_t* cr, Rgb colour, double width) {
    setColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Capping at half the shorter side keeps the corner arcs from overlapping: a 20 x 8 box asked
    // for radius 6 gets 4, and so half-round ends.
    const double r = std::min(radius, std::min(w, h) / 2);
    // Without a fresh sub-path, cairo_arc would draw a line in from an earlier current point.
    // Between the four arcs that joining line is wanted: it makes the sides, and the close adds
    // the top one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void polyline(cairo_t* cr, std::initializer_list<PathPoint> points) {
    if (points.size() == 0) return;
    // A lone point adds only a move, which strokes to nothing; a dot needs the same point twice
    // and round caps.
    cairo_move_to(cr, points.begin()->x, points.begin()->y);
    for (auto point = std::next(points.begin()); point != points.end(); ++point)
        cairo_line_to(cr, point->x, point->y);
}

void circle(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
}

void ringedDisc(cairo_t* cr, double cx, double cy, double r, Rgb fill, Rgb ring, double width) {
    circle(cr, cx, cy, r);
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    // The stroke straddles the circle, so the ring reaches width / 2 past r: with r 11 and width
    // 1.5 its outer edge is at 11.75.
    setColor(cr, ring);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Points come every 36 degrees from straight up, as y grows downwards: i = 0 is a tip at
        // -90 degrees, i = 1 a notch at -54, i = 2 a tip at -18.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double x = cx + radius * std::cos(angle);
        const double y = cy + radius * std::sin(angle);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

namespace {

void setVerticalGradient(cairo_t* cr, double y, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, gradient);
    // cairo_set_source holds its own reference, so this drops only the one made here.
    cairo_pattern_destroy(gradient);
}

// Each glyph is drawn in a unit box, stroked with round ends.
void glyphPath(cairo_t* cr, Glyph glyph) {
    // The cases only lay down paths; drawGlyph strokes them after undoing its scale.
    switch (glyph) {
        case Glyph::Back:
            polyline(cr, {{0.62, 0.2}, {0.32, 0.5}, {0.62, 0.8}});
            break;
        case Glyph::Home:
            polyline(cr, {{0.15, 0.5}, {0.5, 0.18}, {0.85, 0.5}});
            polyline(cr, {{0.27, 0.42}, {0.27, 0.82}, {0.73, 0.82}, {0.73, 0.42}});
            polyline(cr, {{0.44, 0.82}, {0.44, 0.62}, {0.56, 0.62}, {0.56, 0.82}});
            break;
        case Glyph::Search:
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.44, 0.44, 0.22, 0, 2 * M_PI);
            polyline(cr, {{0.6, 0.6}, {0.8, 0.8}});
            break;
        case Glyph::Refresh:
            cairo_new_sub_path(cr);
            // The arc runs from -63 to 261 degrees, leaving a 36 degree gap at the top; the arrow
            // head sits by its starting end.
            cairo_arc(cr, 0.5, 0.5, 0.28, -M_PI * 0.35, M_PI * 1.45);
            polyline(cr, {{0.62, 0.18}, {0.76, 0.27}, {0.64, 0.38}});
            break;
        case Glyph::Edit:
            polyline(cr, {{0.22, 0.78}, {0.26, 0.62}, {0.66, 0.22}, {0.78, 0.34}, {0.38, 0.74}});
            cairo_close_path(cr);
            break;
        case Glyph::Help:
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.5, 0.38, 0.15, M_PI, 2.2 * M_PI);
            // No new sub-path here: the hook's line goes on from the end of the arc. The dot below
            // is a very short segment that the round caps swell into a point.
            cairo_line_to(cr, 0.5, 0.6);
            polyline(cr, {{0.5, 0.76}, {0.5, 0.77}});
            break;
        case Glyph::Check:
            polyline(cr, {{0.22, 0.52}, {0.42, 0.72}, {0.8, 0.3}});
            break;
        case Glyph::Share:
            polyline(cr, {{0.5, 0.6}, {0.5, 0.16}});
            polyline(cr, {{0.34, 0.3}, {0.5, 0.16}, {0.66, 0.3}});
            polyline(cr,
                     {{0.34, 0.46}, {0.22, 0.46}, {0.22, 0.84}, {0.78, 0.84}, {0.78, 0.46}, {0.66, 0.46}});
            break;
        case Glyph::Plus:
            polyline(cr, {{0.5, 0.22}, {0.5, 0.78}});
            polyline(cr, {{0.22, 0.5}, {0.78, 0.5}});
            break;
        case Glyph::Trash:
            polyline(cr, {{0.22, 0.28}, {0.78, 0.28}});
            polyline(cr, {{0.4, 0.28}, {0.42, 0.18}, {0.58, 0.18}, {0.6, 0.28}});
            polyline(cr, {{0.3, 0.28}, {0.34, 0.82}, {0.66, 0.82}, {0.7, 0.28}});
            break;
        case Glyph::MapPin:
            cairo_move_to(cr, 0.5, 0.86);
            cairo_curve_to(cr, 0.3, 0.6, 0.24, 0.5, 0.24, 0.4);
            // The arc starts at (0.24, 0.4), where the curve before it ends, and stops at (0.76,
            // 0.4), so the outline runs unbroken back to the foot.
            cairo_arc(cr, 0.5, 0.4, 0.26, M_PI, 2 * M_PI);
            cairo_curve_to(cr, 0.76, 0.5, 0.7, 0.6, 0.5, 0.86);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.5, 0.4, 0.09, 0, 2 * M_PI);
            break;
        case Glyph::Camera:
            roundedRect(cr, 0.16, 0.32, 0.68, 0.46, 0.08);
            polyline(cr, {{0.36, 0.32}, {0.42, 0.22}, {0.58, 0.22}, {0.64, 0.32}});
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.5, 0.55, 0.13, 0, 2 * M_PI);
            break;
        case Glyph::Logout:
            polyline(cr, {{0.5, 0.22}, {0.22, 0.22}, {0.22, 0.78}, {0.5, 0.78}});
            polyline(cr, {{0.4, 0.5}, {0.82, 0.5}});
            polyline(cr, {{0.68, 0.36}, {0.82, 0.5}, {0.68, 0.64}});
            break;
    }
}

}  // namespace

void fillVerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    setVerticalGradient(cr, y, h, top, bottom);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void fillRoundedGradient(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb top,
                         Rgb bottom) {
    setVerticalGradient(cr, y, h, top, bottom);
    roundedRect(cr, x, y, w, h, radius);
    cairo_fill(cr);
}

void drawBlueBar(cairo_t* cr, double w, double h) {
    fillVerticalGradient(cr, 0, 0, w, h, palette::kBarTop, palette::kBarBottom);
    setColor(cr, palette::kBarLine);
    // The line covers the last unit of the height: for h = 44 it fills 43 to 44.
    cairo_rectangle(cr, 0, h - 1, w, 1);
    cairo_fill(cr);
}

namespace {

// A Pango layout of `text` in `font` for the context, handed to `use` with its size in points.
template <class Use>
void withLayout(cairo_t* cr, const std::string& text, const std::string& font, const Use& use) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_from_string(font.c_str());
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, text.c_str(), -1);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    // The size is read after font and text are set, as it depends on both. The layout is released
    // below, so `use` must not keep the pointer.
    use(layout, TextExtent{double(width), double(height)});
    pango_font_description_free(description);
    g_object_unref(layout);
}

}  // namespace

TextExtent measureText(cairo_t* cr, const std::string& text, const std::string& font) {
    TextExtent measured;
    // The callback runs before withLayout returns, so capturing the local by reference is enough.
    withLayout(cr, text, font, [&](PangoLayout*, TextExtent extent) { measured = extent; });
    return measured;
}

void drawCentredText(cairo_t* cr, const std::string& text, const std::string& font, double cx, double y,
                     Rgb colour, TextAnchor anchor) {
    withLayout(cr, text, font, [&](PangoLayout* layout, TextExtent extent) {
        setColor(cr, colour);
        // Pango puts the layout's top left corner at the current point: text 40 wide centred on 32
        // starts at 12, and text 14 high with its middle at 20 has its top at 13.
        cairo_move_to(cr, cx - extent.width / 2, anchor == TextAnchor::Middle ? y - extent.height / 2 : y);
        pango_cairo_show_layout(cr, layout);
    });
}

void drawFavouriteButton(cairo_t* cr, double w, double h, bool favourite, double inner) {
    roundedRect(cr, 1, 1, w - 2, h - 2, 6);
    setColor(cr, palette::kPage);
    cairo_fill(cr);
    // The tip rises 13 above the centre but the lower points reach only about 10.5 below it, so
    // the centre one unit down evens out the space.
    starPath(cr, w / 2, h / 2 + 1, 13, inner);
    setColor(cr, favourite ? Rgb{1.0, 0.76, 0.10} : palette::kWhite);
    cairo_fill_preserve(cr);
    setColor(cr, favourite ? Rgb{0.90, 0.55, 0.05} : palette::kMuted);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawMarkedTile(cairo_t* cr, double w, double h, double radius, Rgb tile, double markSide,
                    double lineWidth, const std::function<void(cairo_t*)>& mark) {
    constexpr double kLighterTop = 0.14;
    // Each channel moves 14% of its way to 1, so 0.5 becomes 0.57 and nothing passes 1; alpha is
    // kept.
    const Rgb top{tile.r + (1 - tile.r) * kLighterTop, tile.g + (1 - tile.g) * kLighterTop,
                  tile.b + (1 - tile.b) * kLighterTop, tile.a};
    fillRoundedGradient(cr, 0, 0, w, h, radius, top, tile);
    cairo_save(cr);
    // Moving before scaling keeps the offset in image units: a mark of side 34 on a 50 tile starts
    // at 8.
    cairo_translate(cr, (w - markSide) / 2, (h - markSide) / 2);
    cairo_scale(cr, markSide, markSide);
    // Set under the scale, the width counts in unit-box units: 0.07 with markSide 34 strokes about
    // 2.4 wide.
    setRoundPen(cr, palette::kWhite, lineWidth);
    mark(cr);
    // The restore brings back the old scale and pen but not the path, so `mark` has to paint its
    // path itself, while the scaled pen still holds.
    cairo_restore(cr);
}

void drawGlyph(cairo_t* cr, Glyph glyph, double x, double y, double size, Rgb colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size, size);
    glyphPath(cr, glyph);
    // The path keeps its place on the image when the scale is undone, so the pen below is measured
    // in the caller's units and not in unit-box units.
    cairo_restore(cr);
    // The width follows the size but never drops below 1.5: size 24 gives 1.92, while 16 would
    // give 1.28 and gets 1.5.
    setRoundPen(cr, colour, std::max(1.5, size * 0.08));
    cairo_stroke(cr);
}

void drawBarButton(cairo_t* cr, double w, double h, Glyph glyph) {
    setColor(cr, palette::kGlass);
    roundedRect(cr, 2, 2, w - 4, h - 4, 5);
    cairo_fill(cr);
    // The glyph box is square even when the button is not: 40 x 30 gives side 24, placed at (8,
    // 3).
    const double side = std::min(w, h) - 6;
    drawGlyph(cr, glyph, (w - side) / 2, (h - side) / 2, side);
}

}  // namespace artwork
