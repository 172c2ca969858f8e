// The map screens: the layer pins, the eleven layer toggles (on and off), the map controls, the pop
// views' favourite and refresh buttons, the convenience rows' small icons and the first-visit tips.
// Every layer has one colour and one character, used alike on its pin and on its toggle.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/MapTipHints.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <string>

namespace artwork {
namespace {

struct Layer {
    const char* mark;   // the character on the pin and the toggle
    const char* label;  // the toggle's caption
    Rgb colour;
};
constexpr Layer kCameras{"摄", "路况监控", {0.0, 0.46, 0.75}};
constexpr Layer kSigns{"板", "情报板", {0.45, 0.30, 0.70}};
constexpr Layer kAccidents{"!", "突发事件", {0.88, 0.20, 0.18}};
constexpr Layer kWorks{"施", "计划施工", {0.95, 0.55, 0.10}};
constexpr Layer kQuickClaim{"赔", "快处快赔", {0.15, 0.62, 0.35}};
constexpr Layer kSquadrons{"警", "交警中队", {0.10, 0.25, 0.55}};
constexpr Layer kCarParks{"P", "停车场", {0.10, 0.55, 0.85}};
constexpr Layer kReports{"报", "用户报料", {0.0, 0.60, 0.60}};
constexpr Layer kHospitals{"医", "特约医院", {0.85, 0.25, 0.45}};
constexpr Layer kExams{"考", "驾考考场", {0.55, 0.45, 0.15}};
constexpr Layer kVehicleOffices{"车", "车管所", {0.30, 0.40, 0.50}};
constexpr Layer kPlace{"•", "", {0.88, 0.20, 0.18}};

// The map's labels: the layer marks, the toggles' captions and the tip's texts, centred on (cx, cy).
std::string fontOf(int size, bool bold) {
    return std::string("WenQuanYi Micro Hei ") + (bold ? "Bold " : "") + std::to_string(size) + "px";
}

void text(cairo_t* cr, const std::string& words, int size, bool bold, double cx, double cy, Rgb colour) {
    drawCentredText(cr, words, fontOf(size, bold), cx, cy, colour, TextAnchor::Middle);
}

// A pin standing on the bottom middle of its box: a round head with the layer's mark.
Artwork pin(const char* name, Layer layer, double width = 22, double height = 30) {
    return {name, width, height, [layer](cairo_t* cr, double w, double h) {
                const double cx = w / 2, r = w / 2 - 1.5, cy = r + 1.5;
                cairo_move_to(cr, cx, h - 1);
                cairo_curve_to(cr, cx - 3, h - 8, cx - r, cy + r * 0.6, cx - r, cy);
                cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
                cairo_curve_to(cr, cx + r, cy + r * 0.6, cx + 3, h - 8, cx, h - 1);
                cairo_close_path(cr);
                setColor(cr, layer.colour);
                cairo_fill_preserve(cr);
                setColor(cr, palette::kWhite);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
                circle(cr, cx, cy, r - 3);
                setColor(cr, {1, 1, 1, 0.2});
                cairo_fill(cr);
                text(cr, layer.mark, 10, true, cx, cy, palette::kWhite);
            }};
}

// A layer toggle: on, a tile in the layer's colour; off, a white tile with the mark in grey.
Artwork toggle(std::string name, Layer layer, bool on) {
    return {name + (on ? "_p1" : "_p0"), 66, 56, [layer, on](cairo_t* cr, double w, double h) {
                roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4);
                setColor(cr, on ? layer.colour : palette::kWhite);
                cairo_fill_preserve(cr);
                setColor(cr, on ? layer.colour : palette::kLine);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
                circle(cr, w / 2, 19, 12);
                setColor(cr, on ? Rgb{1, 1, 1, 0.25} : palette::kPage);
                cairo_fill(cr);
                text(cr, layer.mark, 14, true, w / 2, 19, on ? palette::kWhite : palette::kMuted);
                text(cr, layer.label, 11, false, w / 2, 44, on ? palette::kWhite : palette::kInk);
            }};
}

// A round map control: white with a blue line picture, or blue with a white one while switched on.
using ControlPicture = void (*)(cairo_t*, double size);
Artwork control(const char* name, ControlPicture picture, bool on) {
    return {name, 40, 40, [picture, on](cairo_t* cr, double w, double h) {
                roundedRect(cr, 1, 1, w - 2, h - 2, 6);
                setColor(cr, on ? palette::kAccent : Rgb{1, 1, 1, 0.96});
                cairo_fill_preserve(cr);
                setColor(cr, {0, 0, 0, 0.25});
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
                setRoundPen(cr, on ? palette::kWhite : palette::kAccent, 2.2);
                picture(cr, w);
            }};
}

void layersPicture(cairo_t* cr, double s) {
    for (double y : {s * 0.36, s * 0.50, s * 0.64}) {
        polyline(cr, {{s * 0.22, y}, {s * 0.5, y - s * 0.1}, {s * 0.78, y}, {s * 0.5, y + s * 0.1}});
        cairo_close_path(cr);
        cairo_stroke(cr);
    }
}

void trafficPicture(cairo_t* cr, double s) {
    roundedRect(cr, s * 0.36, s * 0.16, s * 0.28, s * 0.68, s * 0.1);
    cairo_stroke(cr);
    const Rgb lights[] = {palette::kJam, palette::kSlow, palette::kSmooth};
    for (int i = 0; i < 3; ++i) {
        circle(cr, s * 0.5, s * (0.29 + 0.21 * i), s * 0.07);
        setColor(cr, lights[i]);
        cairo_fill(cr);
    }
}

void locatePicture(cairo_t* cr, double s) {
    circle(cr, s / 2, s / 2, s * 0.22);
    cairo_stroke(cr);
    for (auto [x1, y1, x2, y2] : {std::array{0.5, 0.14, 0.5, 0.28}, std::array{0.5, 0.72, 0.5, 0.86},
                                  std::array{0.14, 0.5, 0.28, 0.5}, std::array{0.72, 0.5, 0.86, 0.5}}) {
        polyline(cr, {{s * x1, s * y1}, {s * x2, s * y2}});
    }
    cairo_stroke(cr);
    circle(cr, s / 2, s / 2, s * 0.07);
    cairo_fill(cr);
}

void zoomInPicture(cairo_t* cr, double s) {
    polyline(cr, {{s * 0.28, s / 2}, {s * 0.72, s / 2}});
    polyline(cr, {{s / 2, s * 0.28}, {s / 2, s * 0.72}});
    cairo_stroke(cr);
}

void zoomOutPicture(cairo_t* cr, double s) {
    polyline(cr, {{s * 0.28, s / 2}, {s * 0.72, s / 2}});
    cairo_stroke(cr);
}

// The favourite button of the pop views: a gold star when the thing is a favourite, an outline if not.
Artwork favouriteButton(const char* name, bool favourite) {
    return {name, 38, 38,
            [favourite](cairo_t* cr, double w, double h) { drawFavouriteButton(cr, w, h, favourite); }};
}

// A small line icon for the convenience rows' buttons.
Artwork rowIcon(const char* name, void (*picture)(cairo_t*)) {
    return {name, 18, 18, [picture](cairo_t* cr, double w, double) {
                cairo_scale(cr, w, w);
                setRoundPen(cr, palette::kAccent, 0.1);
                picture(cr);
            }};
}

void mapIcon(cairo_t* cr) {
    cairo_move_to(cr, 0.5, 0.92);
    cairo_curve_to(cr, 0.3, 0.62, 0.18, 0.5, 0.18, 0.38);
    cairo_arc(cr, 0.5, 0.38, 0.32, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 0.82, 0.5, 0.7, 0.62, 0.5, 0.92);
    cairo_close_path(cr);
    cairo_fill(cr);
    circle(cr, 0.5, 0.38, 0.12);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
}

void phoneIcon(cairo_t* cr) {
    polyline(cr, {{0.22, 0.12}, {0.38, 0.12}, {0.46, 0.34}, {0.34, 0.44}});
    cairo_curve_to(cr, 0.42, 0.6, 0.5, 0.66, 0.58, 0.7);
    cairo_line_to(cr, 0.68, 0.56);
    cairo_line_to(cr, 0.88, 0.64);
    cairo_line_to(cr, 0.88, 0.8);
    cairo_curve_to(cr, 0.88, 0.88, 0.8, 0.9, 0.72, 0.88);
    cairo_curve_to(cr, 0.4, 0.8, 0.2, 0.58, 0.12, 0.26);
    cairo_curve_to(cr, 0.1, 0.18, 0.14, 0.12, 0.22, 0.12);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A dark plate with a faint edge, under the tip's words, so that they read over whatever the dimmed map
// shows there.
void plate(cairo_t* cr, double x, double y, double w, double h, double radius) {
    roundedRect(cr, x, y, w, h, radius);
    setColor(cr, {0.08, 0.10, 0.13});
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1, 0.4});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void platedCaption(cairo_t* cr, const char* caption, double cx, double cy) {
    constexpr double kPadX = 8, kPadY = 4;
    const TextExtent extent = measureText(cr, caption, fontOf(14, true));
    plate(cr, cx - extent.width / 2 - kPadX, cy - extent.height / 2 - kPadY, extent.width + 2 * kPadX,
          extent.height + 2 * kPadY, 6);
    text(cr, caption, 14, true, cx, cy, palette::kWhite);
}

// The first-visit tip over the whole screen: the map dimmed, each control ringed and named.
Artwork tip(const char* name, double screenHeight) {
    return {name, 320, screenHeight, [screenHeight](cairo_t* cr, double w, double h) {
                cairo_rectangle(cr, 0, 0, w, h);
                setColor(cr, {0, 0, 0, 0.72});
                cairo_fill(cr);
                for (const maptip::Hint& hint : maptip::hints(screenHeight)) {
                    circle(cr, hint.x, hint.y, 24);
                    setColor(cr, palette::kWhite);
                    cairo_set_line_width(cr, 2);
                    double dash = 4;
                    cairo_set_dash(cr, &dash, 1, 0);
                    cairo_stroke(cr);
                    cairo_set_dash(cr, nullptr, 0, 0);
                    platedCaption(cr, hint.caption, hint.captionX, hint.captionY);
                }
                plate(cr, (w - maptip::kCardWidth) / 2, (h - maptip::kCardHeight) / 2, maptip::kCardWidth,
                      maptip::kCardHeight, maptip::kCardRadius);
                text(cr, "路况导航", 22, true, w / 2, h / 2 - 18, palette::kWhite);
                text(cr, "轻触屏幕任意处开始使用", 14, false, w / 2, h / 2 + 18, {1, 1, 1, 0.85});
            }};
}

const ArtworkFamily mapScreen{
    pin("newArrowPoiZhongDaDui", kPlace),
    pin("newArrowPoiCCTV", kCameras),
    pin("newArrowPoiAccident", kAccidents),
    pin("newArrowPoiConstruction", kWorks),
    pin("newArrowPoiKuaiPei", kQuickClaim),
    pin("newArrowPoiVMS", kSigns),
    pin("newArrowPoiDaDuiZhongDui", kSquadrons),
    pin("newArrowPoiCFTingChe", kCarParks),
    pin("newArrowPoiReport", kReports),
    pin("newArrowPoiTJYY", kHospitals),
    pin("newArrowPoiJKKC", kExams),
    pin("newArrowPoiCGS", kVehicleOffices),
    // The diagrams' camera and event icons are the map's pins, a size larger; the user's position is
    // a white-ringed blue dot inside its pulsing ring.
    pin("simPicCCTVImage", kCameras, 26, 39),
    pin("newArrowPoiAccident2", kAccidents, 26, 39),
    {"simPicUserDot", 10, 10,
     [](cairo_t* cr, double w, double h) {
         ringedDisc(cr, w / 2, h / 2, w / 2 - 1, {0.0, 0.48, 1.0}, palette::kWhite, 1.5);
     }},
    toggle("btn_cctvNew", kCameras, true),
    toggle("btn_cctvNew", kCameras, false),
    toggle("btn_vmsNew", kSigns, true),
    toggle("btn_vmsNew", kSigns, false),
    toggle("btn_eventNew", kAccidents, true),
    toggle("btn_eventNew", kAccidents, false),
    toggle("btn_conNew", kWorks, true),
    toggle("btn_conNew", kWorks, false),
    toggle("btn_KuaiPeiNew", kQuickClaim, true),
    toggle("btn_KuaiPeiNew", kQuickClaim, false),
    toggle("btn_map_team", kSquadrons, true),
    toggle("btn_map_team", kSquadrons, false),
    toggle("btn_CFTCNew", kCarParks, true),
    toggle("btn_CFTCNew", kCarParks, false),
    toggle("btn_ReportNew", kReports, true),
    toggle("btn_ReportNew", kReports, false),
    toggle("btn_TJYY", kHospitals, true),
    toggle("btn_TJYY", kHospitals, false),
    toggle("btn_JKKC", kExams, true),
    toggle("btn_JKKC", kExams, false),
    toggle("btn_CGS", kVehicleOffices, true),
    toggle("btn_CGS", kVehicleOffices, false),
    control("btn_mapmenu_f1", layersPicture, false),
    control("btn_mapmenu_f2", layersPicture, true),
    control("btn_maptraffic_f1", trafficPicture, false),
    control("btn_maptraffic_f2", trafficPicture, true),
    control("btn_map_locate", locatePicture, false),
    control("btn_map_zoomin", zoomInPicture, false),
    control("btn_map_zoomout", zoomOutPicture, false),
    {"btn_map_search_arrow", 28, 28,
     [](cairo_t* cr, double w, double) { drawGlyph(cr, Glyph::Back, 0, 0, w); }},
    {"btnMapPopRefresh", 38, 38,
     [](cairo_t* cr, double w, double h) {
         roundedRect(cr, 1, 1, w - 2, h - 2, 6);
         setColor(cr, palette::kAccent);
         cairo_fill(cr);
         drawGlyph(cr, Glyph::Refresh, 7, 7, w - 14);
     }},
    {"map_balloon_pointer", 20, 10,
     [](cairo_t* cr, double w, double h) {
         polyline(cr, {{0, 0}, {w / 2, h}, {w, 0}});
         cairo_close_path(cr);
         setColor(cr, palette::kPage);
         cairo_fill(cr);
     }},
    favouriteButton("FrameViewFavi", true),
    favouriteButton("btnOtherFaviNo", false),
    rowIcon("ic_map", mapIcon),
    rowIcon("ic_phone", phoneIcon),
    tip("tipMap5", 568),
    tip("tipMap4", 480),
};

}  // namespace
}  // namespace artwork
