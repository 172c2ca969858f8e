#pragma once

#include <functional>
#include <initializer_list>
#include <string>

typedef struct _cairo cairo_t;

namespace artwork {

// The one palette every image is drawn from: the police blue of the bars, white marks, a light page
// and the three traffic colours.
struct Rgb {
    double r, g, b, a = 1;
};

namespace palette {
inline constexpr Rgb kBarTop{0.16, 0.47, 0.80};
inline constexpr Rgb kBarBottom{0.05, 0.33, 0.64};
inline constexpr Rgb kBarLine{0.03, 0.24, 0.49};
inline constexpr Rgb kAccent{0.0, 118 / 255.0, 191 / 255.0};
inline constexpr Rgb kWhite{1, 1, 1};
inline constexpr Rgb kGlass{1, 1, 1, 0.18};
inline constexpr Rgb kPage{0.94, 0.96, 0.98};
inline constexpr Rgb kInk{0.10, 0.16, 0.22};
inline constexpr Rgb kMuted{0.55, 0.60, 0.66};
inline constexpr Rgb kMutedText{96 / 255.0, 106 / 255.0, 118 / 255.0};  // grey text read easily on white
inline constexpr Rgb kLine{0.82, 0.84, 0.87};
inline constexpr Rgb kSmooth{0.20, 0.70, 0.30};
inline constexpr Rgb kSlow{0.98, 0.75, 0.10};
inline constexpr Rgb kJam{0.88, 0.20, 0.18};
inline constexpr Rgb kDarkPanel{0.13, 0.15, 0.18};
}  // namespace palette

void setColor(cairo_t*, Rgb);
// The pen of line marks: `colour`, `width` wide, with round caps and joins.
void setRoundPen(cairo_t*, Rgb colour, double width);
void roundedRect(cairo_t*, double x, double y, double w, double h, double radius);
void circle(cairo_t*, double cx, double cy, double radius);
// Straight segments through the points, in order, as one new sub-path.
struct PathPoint {
    double x, y;
};
void polyline(cairo_t*, std::initializer_list<PathPoint> points);
// A five-pointed star path centred on (cx, cy), one point up; `inner` is the radius of its notches.
void starPath(cairo_t*, double cx, double cy, double outer, double inner);
// A disc of radius r filled with `fill` and edged with a `width` ring in `ring`.
void ringedDisc(cairo_t*, double cx, double cy, double r, Rgb fill, Rgb ring, double width);
void fillVerticalGradient(cairo_t*, double x, double y, double w, double h, Rgb top, Rgb bottom);
void fillRoundedGradient(cairo_t*, double x, double y, double w, double h, double radius, Rgb top,
                         Rgb bottom);

// A bar in the police blue across the whole w x h image, with a dark line along its foot.
void drawBlueBar(cairo_t*, double w, double h);

// The size of `text` set in `font` (a Pango font description such as "WenQuanYi Micro Hei Bold 14px").
struct TextExtent {
    double width = 0, height = 0;
};
TextExtent measureText(cairo_t*, const std::string& text, const std::string& font);

// `text` in `font`, centred on cx;
// `y` is where its top stands, or its middle with TextAnchor::Middle.
enum class TextAnchor { Top, Middle };
void drawCentredText(cairo_t*, const std::string& text, const std::string& font, double cx, double y,
                     Rgb colour, TextAnchor anchor = TextAnchor::Top);

// A star button of the pop views and viewers: a light square, and on it a gold star when the thing is a
// favourite or a white outlined one if not; `inner` is the radius of the star's notches.
void drawFavouriteButton(cairo_t*, double w, double h, bool favourite, double inner = 5.5);

// A feature tile: a rounded square shaded from a lighter top down to `tile`, and in its middle a white
// mark drawn by `mark` into a unit box of side `markSide` (white source, round caps and joins, and a
// line width of `lineWidth` units already set); the mark strokes or fills what it needs.
void drawMarkedTile(cairo_t*, double w, double h, double radius, Rgb tile, double markSide, double lineWidth,
                    const std::function<void(cairo_t*)>& mark);

// Line glyphs drawn in white (or the current colour) inside a square box of side `size` at (x, y).
enum class Glyph {
    Back,
    Home,
    Search,
    Refresh,
    Edit,
    Help,
    Check,
    Share,
    Plus,
    Trash,
    MapPin,
    Camera,
    Logout
};
void drawGlyph(cairo_t*, Glyph, double x, double y, double size, Rgb colour = palette::kWhite);

// A bar button: a soft glass square with a glyph in the middle.
void drawBarButton(cairo_t*, double w, double h, Glyph glyph);

}  // namespace artwork
