#include "tools/sample-server/MapLabels.h"

#include "tools/sample-server/MapTiles.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

namespace sampleserver {

namespace {

using std::numbers::pi;
constexpr const char* kFontFamily = "WenQuanYi Micro Hei";
constexpr double kRoom = 3;  // kept clear around every label: its halo and a little air
// Kept clear around the city's centre, where its marker is drawn and where the device stands unless
// told otherwise: the map's position dot covers this much.
constexpr double kCentreClearance = 16;

using Corners = std::array<TilePixel, 4>;

// A rectangle turned by `angle` about its centre: a label's box or a stretch of road.
struct TurnedBox {
    TilePixel centre;
    double halfWidth = 0, halfHeight = 0, angle = 0;
};

Corners cornersOf(const TurnedBox& box) {
    const double c = std::cos(box.angle), s = std::sin(box.angle);
    Corners corners;
    const std::array<std::pair<double, double>, 4> signs{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (size_t i = 0; i < 4; ++i) {
        const double x = signs[i].first * box.halfWidth, y = signs[i].second * box.halfHeight;
        corners[i] = {box.centre.x + x * c - y * s, box.centre.y + x * s + y * c};
    }
    return corners;
}

Corners roomyCornersOf(const MapLabel& label) {
    return cornersOf({label.centre, label.width / 2 + kRoom, label.height / 2 + kRoom, label.angle});
}

// Whether the corners of `b` all lie beyond one edge of `a` (a separating axis).
bool separatedByAnEdgeOf(const Corners& a, const Corners& b) {
    for (size_t i = 0; i < 2; ++i) {
        const double ax = a[i + 1].x - a[i].x, ay = a[i + 1].y - a[i].y;
        const auto project = [&](TilePixel p) { return p.x * ax + p.y * ay; };
        double aMin = project(a[0]), aMax = aMin, bMin = project(b[0]), bMax = bMin;
        for (size_t k = 1; k < 4; ++k) {
            aMin = std::min(aMin, project(a[k])), aMax = std::max(aMax, project(a[k]));
            bMin = std::min(bMin, project(b[k])), bMax = std::max(bMax, project(b[k]));
        }
        if (bMax < aMin || bMin > aMax) return true;
    }
    return false;
}

bool boxesMeet(const Corners& a, const Corners& b) {
    return !separatedByAnEdgeOf(a, b) && !separatedByAnEdgeOf(b, a);
}

// The ground a road covers at the zoom, its edges included.
struct RoadBox {
    std::string name;
    Corners corners;
};

std::vector<RoadBox> roadBoxes(int zoom) {
    std::vector<RoadBox> boxes;
    for (const CityRoad& road : cityMap().roads) {
        const TilePixel a = levelPixelOfCityPoint(road.from, zoom), b = levelPixelOfCityPoint(road.to, zoom);
        const double halfBreadth = mapRoadWidth(road.roadClass, zoom) / 2 + 1;
        boxes.push_back({road.name, cornersOf({{(a.x + b.x) / 2, (a.y + b.y) / 2},
                                               std::hypot(b.x - a.x, b.y - a.y) / 2 + halfBreadth,
                                               halfBreadth,
                                               std::atan2(b.y - a.y, b.x - a.x)})});
    }
    return boxes;
}

// Whether the label lies over a road other than the one it names.
bool crossesARoad(const MapLabel& label, const std::vector<RoadBox>& roads) {
    const Corners box = roomyCornersOf(label);
    return std::ranges::any_of(roads, [&](const RoadBox& road) {
        return !(label.kind == MapLabelKind::Road && label.text == road.name) && boxesMeet(box, road.corners);
    });
}

// Measures texts in the tiles' font on a scratch surface of its own.
class TextMeasure {
public:
    TextMeasure()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), cairo_(cairo_create(surface_)) {}
    ~TextMeasure() {
        cairo_destroy(cairo_);
        cairo_surface_destroy(surface_);
    }
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    MapLabel measured(MapLabel label) const {
        PangoLayout* layout = mapLabelLayout(cairo_, label);
        int width = 0, height = 0;
        pango_layout_get_pixel_size(layout, &width, &height);
        label.width = width;
        label.height = height;
        g_object_unref(layout);
        return label;
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cairo_;
};

// One label's places, the best first.
using LabelChoices = std::vector<MapLabel>;

TilePixel middleOf(const CityPark& park, int zoom) {
    TilePixel middle;
    for (const GeoPoint corner : park.outline) {
        const TilePixel p = levelPixelOfCityPoint(corner, zoom);
        middle.x += p.x / double(park.outline.size());
        middle.y += p.y / double(park.outline.size());
    }
    return middle;
}

// A name of the centre (the city's, the square's) over the centre, else under it, clear of the marker.
LabelChoices besideTheCentre(const MapLabel& measured, int zoom) {
    const TilePixel centre = levelPixelOfCityPoint(cityMap().centre, zoom);
    const double offset = kCentreClearance + kRoom + measured.height / 2;
    LabelChoices choices;
    for (const double side : {-1.0, 1.0}) {
        choices.push_back(measured);
        choices.back().centre = {centre.x, centre.y + side * offset};
    }
    return choices;
}

// A road's name beside it, upright, repeated along a long road: each repeat at the middle of its
// stretch of the road or moved along the stretch, never past the road's ends.
void addRoadLabels(std::vector<LabelChoices>& labels, const TextMeasure& measure, const CityRoad& road,
                   int zoom) {
    constexpr double kSpacing = 420;
    constexpr std::array kShifts = {0.0, 0.1, -0.1, 0.2, -0.2, 0.3, -0.3};  // of a stretch
    constexpr double kEndRoom = 12;
    MapLabel label =
        measure.measured({.kind = MapLabelKind::Road, .text = road.name, .size = zoom >= 16 ? 14.0 : 12.0});
    TilePixel a = levelPixelOfCityPoint(road.from, zoom), b = levelPixelOfCityPoint(road.to, zoom);
    if (b.x < a.x) std::swap(a, b);
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    if (length < label.width + 2 * kEndRoom) return;
    const double ux = dx / length, uy = dy / length;
    label.angle = std::atan2(dy, dx);
    // Above a level road, to its left going up a steep one.
    const double away = mapRoadWidth(road.roadClass, zoom) / 2 + label.size / 2 + 3;
    const int count = std::max(1, int(length / kSpacing));
    for (int i = 0; i < count; ++i) {
        LabelChoices choices;
        for (const double shift : kShifts) {
            const double s = length * (i + 0.5 + shift) / count;
            if (s < label.width / 2 + kEndRoom || s > length - label.width / 2 - kEndRoom) continue;
            label.centre = {a.x + ux * s + uy * away, a.y + uy * s - ux * away};
            choices.push_back(label);
        }
        labels.push_back(std::move(choices));
    }
}

// Every label the level would show, most important first.
std::vector<LabelChoices> candidateLabels(int zoom) {
    const TextMeasure measure;
    const CityMap& city = cityMap();
    std::vector<LabelChoices> labels;
    const auto add = [&](MapLabel label) { labels.push_back({measure.measured(std::move(label))}); };
    if (zoom <= 12) {
        labels.push_back(besideTheCentre(
            measure.measured({.kind = MapLabelKind::City, .text = city.cityName, .size = 16, .bold = true}),
            zoom));
    }
    if (zoom >= 15) {
        labels.push_back(
            besideTheCentre(measure.measured({.kind = MapLabelKind::Square, .text = city.squareName}), zoom));
    }
    if (zoom >= 12 && zoom <= 14) {
        for (const CityLabel& district : city.districtLabels)
            add({.kind = MapLabelKind::District,
                 .text = district.text,
                 .centre = levelPixelOfCityPoint(district.at, zoom),
                 .size = 15,
                 .bold = true});
    }
    if (zoom >= 12) {
        const CityWater& water = city.water;
        const TilePixel south = levelPixelOfCityPoint(water.riverSouth, zoom);
        const TilePixel north = levelPixelOfCityPoint(water.riverNorth, zoom);
        const double riverAngle = std::atan2(north.y - south.y, north.x - south.x) + pi;
        for (const double along : {0.3, 0.7}) {
            add({.kind = MapLabelKind::Water,
                 .text = water.riverName,
                 .centre = {south.x + (north.x - south.x) * along, south.y + (north.y - south.y) * along},
                 .size = 13,
                 .angle = riverAngle});
        }
        add({.kind = MapLabelKind::Water,
             .text = water.lakeName,
             .centre = levelPixelOfCityPoint(water.lakeCentre, zoom),
             .size = 13});
    }
    if (zoom >= 14) {
        for (const CityPark& park : city.parks)
            add({.kind = MapLabelKind::Park, .text = park.name, .centre = middleOf(park, zoom)});
    }
    for (const RoadClass roadClass : {RoadClass::Ring, RoadClass::Avenue, RoadClass::Street}) {
        if (zoom < 12 || (zoom == 12 && roadClass == RoadClass::Street)) continue;
        for (const CityRoad& road : city.roads)
            if (road.roadClass == roadClass) addRoadLabels(labels, measure, road, zoom);
    }
    return labels;
}

// Whether the label covers the city's centre, its marker or the position dot standing on it.
bool coversTheCentre(const MapLabel& label, int zoom) {
    const TilePixel centre = levelPixelOfCityPoint(cityMap().centre, zoom);
    return boxesMeet(label.corners(), cornersOf({centre, kCentreClearance, kCentreClearance}));
}

std::vector<MapLabel> placeLabels(int zoom) {
    const std::vector<RoadBox> roads = roadBoxes(zoom);
    std::vector<MapLabel> placed;
    const auto clearOfLabelsAndCentre = [&](const MapLabel& label) {
        return !coversTheCentre(label, zoom) &&
               std::ranges::none_of(placed, [&](const MapLabel& other) { return label.overlaps(other); });
    };
    const auto clearOfAll = [&](const MapLabel& label) {
        return clearOfLabelsAndCentre(label) && !crossesARoad(label, roads);
    };
    for (const LabelChoices& choices : candidateLabels(zoom)) {
        auto chosen = std::ranges::find_if(choices, clearOfAll);
        // A road's name across another road reads as that road's; a place's name may lie over roads.
        if (chosen == choices.end() && !choices.empty() && choices.front().kind != MapLabelKind::Road)
            chosen = std::ranges::find_if(choices, clearOfLabelsAndCentre);
        if (chosen != choices.end()) placed.push_back(*chosen);
    }
    return placed;
}

}  // namespace

bool MapLabel::overlaps(const MapLabel& other) const {
    return boxesMeet(roomyCornersOf(*this), roomyCornersOf(other));
}

std::array<TilePixel, 4> MapLabel::corners() const {
    return cornersOf({centre, width / 2, height / 2, angle});
}

PangoLayout* mapLabelLayout(cairo_t* cairo, const MapLabel& label) {
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* font = pango_font_description_from_string(kFontFamily);
    pango_font_description_set_absolute_size(font, label.size * PANGO_SCALE);
    if (label.bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, label.text.c_str(), int(label.text.size()));
    return layout;
}

const std::vector<MapLabel>& placedMapLabels(int zoom) {
    static std::mutex mutex;
    static std::map<int, std::vector<MapLabel>> levels;
    std::lock_guard lock(mutex);
    auto found = levels.find(zoom);
    if (found == levels.end()) found = levels.emplace(zoom, placeLabels(zoom)).first;
    return found->second;
}

}  // namespace sampleserver
