// The weather icons of the home screen and the translucent box they sit in. Each icon is composed
// from the same few pieces: a sun, a cloud, and the drops, flakes, bolts or haze under it.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <cmath>
#include <vector>

namespace artwork {
namespace {

constexpr Rgb kSunFill{1.0, 0.80, 0.22};
constexpr Rgb kSunRay{0.98, 0.64, 0.10};
constexpr Rgb kDropFill{0.20, 0.55, 0.92};
constexpr Rgb kFlakeEdge{0.30, 0.55, 0.86};
constexpr Rgb kBoltEdge{0.90, 0.55, 0.06};
constexpr Rgb kHaze{0.56, 0.61, 0.68};

struct CloudTone {
    Rgb fill, edge;
};
constexpr CloudTone kLightCloud{{1, 1, 1}, {0.66, 0.74, 0.84}};
constexpr CloudTone kGreyCloud{{0.88, 0.90, 0.93}, {0.62, 0.67, 0.74}};
constexpr CloudTone kDarkCloud{{0.58, 0.63, 0.70}, {0.40, 0.46, 0.54}};

void roundStroke(cairo_t* cr, Rgb colour, double width) {
    setRoundPen(cr, colour, width);
    cairo_stroke_preserve(cr);
}

// A sun of radius r, with short rays when it shines.
void sun(cairo_t* cr, double cx, double cy, double r, bool withRays) {
    if (withRays) {
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            polyline(cr, {{cx + (r + 2) * std::cos(a), cy + (r + 2) * std::sin(a)},
                          {cx + (r + 4.5) * std::cos(a), cy + (r + 4.5) * std::sin(a)}});
        }
        roundStroke(cr, kSunRay, 1.8);
        cairo_new_path(cr);
    }
    circle(cr, cx, cy, r);
    roundStroke(cr, kSunRay, 1.4);
    setColor(cr, kSunFill);
    cairo_fill(cr);
}

// A cloud `width` wide whose flat base lies on `base`: three puffs over a rounded body. The outline is
// stroked under the fill, so only the outer edge of the union shows.
void cloud(cairo_t* cr, double cx, double base, double width, CloudTone tone) {
    const double u = width;
    roundedRect(cr, cx - 0.46 * u, base - 0.3 * u, 0.92 * u, 0.3 * u, 0.15 * u);
    circle(cr, cx - 0.2 * u, base - 0.26 * u, 0.19 * u);
    circle(cr, cx + 0.05 * u, base - 0.36 * u, 0.25 * u);
    circle(cr, cx + 0.28 * u, base - 0.22 * u, 0.16 * u);
    roundStroke(cr, tone.edge, 2.2);
    setColor(cr, tone.fill);
    cairo_fill(cr);
}

// A raindrop whose round end is centred on (cx, cy), leaning with the wind.
void drop(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 0.3);
    cairo_move_to(cr, 0, -2.4 * r);
    cairo_curve_to(cr, 0.2 * r, -1.6 * r, r, -0.7 * r, r, 0);
    cairo_arc(cr, 0, 0, r, 0, M_PI);
    cairo_curve_to(cr, -r, -0.7 * r, -0.2 * r, -1.6 * r, 0, -2.4 * r);
    cairo_close_path(cr);
    cairo_restore(cr);
    setColor(cr, kDropFill);
    cairo_fill(cr);
}

// A six-armed snowflake, white on a blue edge so it shows on white.
void flake(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3 + M_PI / 2;
        polyline(
            cr, {{cx - r * std::cos(a), cy - r * std::sin(a)}, {cx + r * std::cos(a), cy + r * std::sin(a)}});
    }
    roundStroke(cr, kFlakeEdge, 3.2);
    roundStroke(cr, palette::kWhite, 1.4);
    cairo_new_path(cr);
}

// A lightning bolt whose top is at (cx, top).
void bolt(cairo_t* cr, double cx, double top, double h) {
    polyline(cr, {{cx + 0.1 * h, top},
                  {cx - 0.3 * h, top + 0.55 * h},
                  {cx, top + 0.55 * h},
                  {cx - 0.12 * h, top + h},
                  {cx + 0.32 * h, top + 0.4 * h},
                  {cx + 0.04 * h, top + 0.4 * h}});
    cairo_close_path(cr);
    roundStroke(cr, kBoltEdge, 1.4);
    setColor(cr, kSunFill);
    cairo_fill(cr);
}

// A band of haze centred on (cx, cy), `length` long.
void haze(cairo_t* cr, double cx, double cy, double length) {
    polyline(cr, {{cx - length / 2, cy}, {cx + length / 2, cy}});
    roundStroke(cr, kHaze, 2.6);
    cairo_new_path(cr);
}

// What falls from (or hangs under) the cloud; `size` is the drop's or flake's radius, the bolt's height
// or the haze's length.
struct Mark {
    enum Kind { Drop, Flake, Bolt, Haze } kind;
    double x, y, size;
};

void drawMark(cairo_t* cr, const Mark& m) {
    switch (m.kind) {
        case Mark::Drop:
            drop(cr, m.x, m.y, m.size);
            break;
        case Mark::Flake:
            flake(cr, m.x, m.y, m.size);
            break;
        case Mark::Bolt:
            bolt(cr, m.x, m.y, m.size);
            break;
        case Mark::Haze:
            haze(cr, m.x, m.y, m.size);
            break;
    }
}

enum class Sun { None, Shining, BehindCloud, Small };

// How one icon is composed. A cloud with marks under it rides higher to leave them room.
struct Weather {
    Sun sun;
    const CloudTone* cloud;
    std::vector<Mark> marks;
};

void drawSun(cairo_t* cr, Sun kind) {
    switch (kind) {
        case Sun::None:
            break;
        case Sun::Shining:
            sun(cr, 20, 20, 8, true);
            break;
        case Sun::BehindCloud:
            sun(cr, 26, 12, 6, true);
            break;
        case Sun::Small:
            sun(cr, 28, 12, 5.5, false);
            break;
    }
}

void drawWeather(cairo_t* cr, const Weather& weather) {
    drawSun(cr, weather.sun);
    if (weather.cloud) {
        const bool sunBeside = weather.sun == Sun::BehindCloud || weather.sun == Sun::Small;
        cloud(cr, sunBeside ? 18 : 20, weather.marks.empty() ? 31 : 25, 30, *weather.cloud);
    }
    for (const Mark& m : weather.marks) drawMark(cr, m);
}

Artwork weatherIcon(const char* name, Weather weather) {
    return {name, 40, 40, [weather](cairo_t* cr, double, double) { drawWeather(cr, weather); }};
}

constexpr double kDrop = 2.4, kBigDrop = 2.8, kFlake = 3.6;

// The box behind the weather icon and its texts: milky glass with a soft white edge.
void drawWeatherBox(cairo_t* cr, double w, double h) {
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 8);
    setColor(cr, {1, 1, 1, 0.55});
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1, 0.8});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

const ArtworkFamily weather{
    weatherIcon("weather_qingtian", {Sun::Shining, nullptr, {}}),
    weatherIcon("weather_duoyun", {Sun::BehindCloud, &kLightCloud, {}}),
    weatherIcon("weather_yin", {Sun::None, &kDarkCloud, {}}),
    weatherIcon("weather_normal", {Sun::Small, &kGreyCloud, {}}),
    weatherIcon("weather_xiaoyu", {Sun::None, &kLightCloud, {{Mark::Drop, 20, 33, kDrop}}}),
    weatherIcon("weather_zhongyu",
                {Sun::None, &kLightCloud, {{Mark::Drop, 15, 33, kDrop}, {Mark::Drop, 25, 33, kDrop}}}),
    weatherIcon(
        "weather_dayu",
        {Sun::None,
         &kLightCloud,
         {{Mark::Drop, 11, 33, kBigDrop}, {Mark::Drop, 20, 35, kBigDrop}, {Mark::Drop, 29, 33, kBigDrop}}}),
    weatherIcon("weather_baoyu", {Sun::None,
                                  &kLightCloud,
                                  {{Mark::Drop, 10, 31, kDrop},
                                   {Mark::Drop, 18, 31, kDrop},
                                   {Mark::Drop, 26, 31, kDrop},
                                   {Mark::Drop, 14, 37, kDrop},
                                   {Mark::Drop, 22, 37, kDrop},
                                   {Mark::Drop, 30, 37, kDrop}}}),
    weatherIcon("weather_dabaoyu", {Sun::None,
                                    &kDarkCloud,
                                    {{Mark::Drop, 8, 31, kDrop},
                                     {Mark::Drop, 16, 31, kDrop},
                                     {Mark::Drop, 24, 31, kDrop},
                                     {Mark::Drop, 32, 31, kDrop},
                                     {Mark::Drop, 12, 37, kDrop},
                                     {Mark::Drop, 20, 37, kDrop},
                                     {Mark::Drop, 28, 37, kDrop}}}),
    weatherIcon("weather_zheny",
                {Sun::BehindCloud, &kLightCloud, {{Mark::Drop, 13, 34, kDrop}, {Mark::Drop, 23, 34, kDrop}}}),
    weatherIcon("weather_leizhenyu",
                {Sun::None,
                 &kDarkCloud,
                 {{Mark::Bolt, 20, 24, 14}, {Mark::Drop, 10, 33, kDrop}, {Mark::Drop, 30, 33, kDrop}}}),
    weatherIcon("weather_xiaoxue", {Sun::None, &kLightCloud, {{Mark::Flake, 20, 33, kFlake}}}),
    weatherIcon(
        "weather_daxue",
        {Sun::None,
         &kLightCloud,
         {{Mark::Flake, 10, 32, kFlake}, {Mark::Flake, 20, 35, kFlake}, {Mark::Flake, 30, 32, kFlake}}}),
    weatherIcon("weather_yujiaxue",
                {Sun::None, &kLightCloud, {{Mark::Drop, 14, 33, kDrop}, {Mark::Flake, 26, 33, kFlake}}}),
    weatherIcon("weather_dawu", {Sun::None,
                                 nullptr,
                                 {{Mark::Haze, 20, 11, 24},
                                  {Mark::Haze, 18, 17, 28},
                                  {Mark::Haze, 22, 23, 28},
                                  {Mark::Haze, 19, 29, 24},
                                  {Mark::Haze, 21, 35, 16}}}),
    {"weatherBox", 120, 44, drawWeatherBox},
};

}  // namespace
}  // namespace artwork
