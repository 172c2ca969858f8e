#include "tools/sample-server/MapLabels.h"

#include "tools/sample-server/MapTiles.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

namespace sampleserver {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFontFamily = "WenQuanYi Micro Hei";
constexpr double kRoom = 3;  // kept clear around every label: its halo and a little air

using Corners = std::array<TilePixel, 4>;

Corners cornersOf(const MapLabel& label) {
    const double c = std::cos(label.angle), s = std::sin(label.angle);
    const double hw = label.width / 2 + kRoom, hh = label.height / 2 + kRoom;
    Corners corners;
    const std::array<std::pair<double, double>, 4> signs{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (size_t i = 0; i < 4; ++i) {
        const double x = signs[i].first * hw, y = signs[i].second * hh;
        corners[i] = {label.centre.x + x * c - y * s, label.centre.y + x * s + y * c};
    }
    return corners;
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

    void measure(MapLabel& label) const {
        PangoLayout* layout = mapLabelLayout(cairo_, label);
        int width = 0, height = 0;
        pango_layout_get_pixel_size(layout, &width, &height);
        label.width = width;
        label.height = height;
        g_object_unref(layout);
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cairo_;
};

TilePixel middleOf(const CityPark& park, int zoom) {
    TilePixel middle;
    for (const GeoPoint corner : park.outline) {
        const TilePixel p = levelPixelOfCityPoint(corner, zoom);
        middle.x += p.x / double(park.outline.size());
        middle.y += p.y / double(park.outline.size());
    }
    return middle;
}

// A road's name beside it, upright, repeated along a long road.
void addRoadLabels(std::vector<MapLabel>& labels, const CityRoad& road, int zoom) {
    constexpr double kSpacing = 420;
    const double size = zoom >= 16 ? 14 : 12;
    TilePixel a = levelPixelOfCityPoint(road.from, zoom), b = levelPixelOfCityPoint(road.to, zoom);
    if (b.x < a.x) std::swap(a, b);
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    const double textLength = double(road.name.size() / 3) * size;  // CJK names, three bytes a character
    if (length < textLength + 24) return;
    const double ux = dx / length, uy = dy / length;
    // Above a level road, to its left going up a steep one.
    const double away = mapRoadWidth(road.roadClass, zoom) / 2 + size / 2 + 3;
    const int count = std::max(1, int(length / kSpacing));
    for (int i = 0; i < count; ++i) {
        const double s = length * (i + 0.5) / count;
        labels.push_back({.kind = MapLabelKind::Road,
                          .text = road.name,
                          .centre = {a.x + ux * s + uy * away, a.y + uy * s - ux * away},
                          .size = size,
                          .angle = std::atan2(dy, dx)});
    }
}

// Every label the level would show, most important first.
std::vector<MapLabel> candidateLabels(int zoom) {
    const CityMap& city = cityMap();
    std::vector<MapLabel> labels;
    const TilePixel centre = levelPixelOfCityPoint(city.centre, zoom);
    if (zoom <= 12)
        labels.push_back({.kind = MapLabelKind::City,
                          .text = city.cityName,
                          .centre = {centre.x, centre.y - 14},
                          .size = 16,
                          .bold = true});
    if (zoom >= 15)
        labels.push_back({.kind = MapLabelKind::Square, .text = city.squareName, .centre = centre});
    if (zoom >= 12 && zoom <= 14) {
        for (const CityLabel& district : city.districtLabels)
            labels.push_back({.kind = MapLabelKind::District,
                              .text = district.text,
                              .centre = levelPixelOfCityPoint(district.at, zoom),
                              .size = 15,
                              .bold = true});
    }
    if (zoom >= 12) {
        const CityWater& water = city.water;
        const TilePixel south = levelPixelOfCityPoint(water.riverSouth, zoom);
        const TilePixel north = levelPixelOfCityPoint(water.riverNorth, zoom);
        const double riverAngle = std::atan2(north.y - south.y, north.x - south.x) + kPi;
        for (const double along : {0.3, 0.7}) {
            labels.push_back(
                {.kind = MapLabelKind::Water,
                 .text = water.riverName,
                 .centre = {south.x + (north.x - south.x) * along, south.y + (north.y - south.y) * along},
                 .size = 13,
                 .angle = riverAngle});
        }
        labels.push_back({.kind = MapLabelKind::Water,
                          .text = water.lakeName,
                          .centre = levelPixelOfCityPoint(water.lakeCentre, zoom),
                          .size = 13});
    }
    if (zoom >= 14) {
        for (const CityPark& park : city.parks)
            labels.push_back({.kind = MapLabelKind::Park, .text = park.name, .centre = middleOf(park, zoom)});
    }
    for (const RoadClass roadClass : {RoadClass::Ring, RoadClass::Avenue, RoadClass::Street}) {
        if (zoom < 12 || (zoom == 12 && roadClass == RoadClass::Street)) continue;
        for (const CityRoad& road : city.roads)
            if (road.roadClass == roadClass) addRoadLabels(labels, road, zoom);
    }
    return labels;
}

std::vector<MapLabel> placeLabels(int zoom) {
    const TextMeasure measure;
    std::vector<MapLabel> placed;
    for (MapLabel& label : candidateLabels(zoom)) {
        measure.measure(label);
        const bool free = std::none_of(placed.begin(), placed.end(),
                                       [&](const MapLabel& other) { return label.overlaps(other); });
        if (free) placed.push_back(std::move(label));
    }
    return placed;
}

}  // namespace

bool MapLabel::overlaps(const MapLabel& other) const {
    const Corners mine = cornersOf(*this), theirs = cornersOf(other);
    return !separatedByAnEdgeOf(mine, theirs) && !separatedByAnEdgeOf(theirs, mine);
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
