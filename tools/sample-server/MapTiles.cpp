/*
 * Paints one map tile at a time with cairo and returns it as PNG bytes. A base tile is built up
 * from opaque land through lanes, parks, water and roads to the names; a traffic tile is a
 * transparent layer of coloured road stretches with gaps where the base map's names stand. Both
 * use one drawing class that shifts the level's pixels to the tile's corner, so features are given
 * in city positions and never in tile positions. Later painting covers earlier, so the order of
 * the calls is part of the result.
 */
#include "tools/sample-server/MapTiles.h"

#include "platform/ui/draw/Image.h"
#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/MapLabels.h"
#include "tools/sample-server/MapProjection.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace sampleserver {

namespace {

constexpr double kTileSize = 256;
using std::numbers::pi;

struct Rgb {
    double red, green, blue;
};

Rgb rgb(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0};
}

const Rgb kLand = rgb(242, 239, 233);
const Rgb kPark = rgb(200, 230, 172);
const Rgb kParkEdge = rgb(176, 214, 146);
const Rgb kWater = rgb(170, 211, 223);
const Rgb kSquare = rgb(233, 220, 210);
const Rgb kSquareEdge = rgb(208, 190, 178);
const Rgb kCasing = rgb(200, 193, 182);
const Rgb kMinorCasing = rgb(222, 217, 208);
const Rgb kStreetFill = rgb(255, 255, 255);
const Rgb kAvenueFill = rgb(252, 226, 156);
const Rgb kAvenueCasing = rgb(222, 186, 110);
const Rgb kRingFill = rgb(248, 196, 100);
const Rgb kRingCasing = rgb(212, 150, 60);
const Rgb kRoadInk = rgb(70, 66, 62);
const Rgb kDistrictInk = rgb(128, 116, 108);
const Rgb kWaterInk = rgb(58, 112, 156);
const Rgb kParkInk = rgb(72, 118, 52);
const Rgb kCityInk = rgb(40, 40, 44);
const Rgb kCentreRed = rgb(214, 48, 40);
// Smooth, slow, congested.
const std::array<Rgb, 3> kTrafficColours = {rgb(52, 176, 80), rgb(245, 180, 20), rgb(220, 40, 40)};

// Widths in pixels from zoom 10 to 18.
using WidthByZoom = std::array<double, 9>;
constexpr WidthByZoom kRingWidth = {2, 2.5, 3.5, 5, 8, 12, 18, 26, 36};
constexpr WidthByZoom kAvenueWidth = {1.6, 2, 3, 4.5, 7, 10, 15, 22, 30};
constexpr WidthByZoom kStreetWidth = {1, 1.3, 2, 3.5, 5.5, 8, 12, 17, 24};
constexpr WidthByZoom kMinorWidth = {0, 0, 0, 0, 1.2, 2.5, 5, 8, 12};

double widthAt(const WidthByZoom& widths, int zoom) {
    // Zoom 13 reads entry 3, so a ring road is 5 pixels wide there. A zoom outside the range takes
    // the nearest end, which keeps the index within the nine entries.
    return widths[size_t(std::clamp(zoom, MapTileKey::kMinZoom, MapTileKey::kMaxZoom) -
                         MapTileKey::kMinZoom)];
}

// How a class of road is drawn: its widths by zoom, its edge and its fill.
struct RoadStyle {
    // Held by reference, so a style must point at one of the constant tables above and not at a
    // temporary.
    const WidthByZoom& widths;
    Rgb casing;
    Rgb fill;
};

RoadStyle styleOf(RoadClass roadClass) {
    switch (roadClass) {
        case RoadClass::Ring:
            return {kRingWidth, kRingCasing, kRingFill};
        case RoadClass::Avenue:
            return {kAvenueWidth, kAvenueCasing, kAvenueFill};
        default:
            return {kStreetWidth, kCasing, kStreetFill};
    }
}

// The old town's lanes between the named roads, drawn from zoom 14: a grid whose lines wander a little
// and whose blocks are sometimes joined, fixed by the city's seed.
struct MinorStreet {
    GeoPoint from, to;
};

std::vector<MinorStreet> minorStreets() {
    // Before the wander, row 7 and column 12 both pass through 0, so the grid reaches equally far
    // on either side: 2.45 north and south, 4.2 east and west.
    constexpr double kSpacing = 0.35, kSouth = -2.45, kWest = -4.2;
    constexpr int kRows = 15, kColumns = 25;
    constexpr double kWander = 0.07, kKept = 0.72;
    // The numbers are drawn in a fixed order: rows, columns, then one for each stretch. An extra
    // draw anywhere changes every lane after it.
    SeededRandom random(kCitySeed ^ hashOf("lanes"));
    std::vector<double> norths, easts;
    for (int row = 0; row < kRows; ++row)
        norths.push_back(kSouth + row * kSpacing + (random.unit() - 0.5) * kWander);
    for (int column = 0; column < kColumns; ++column)
        easts.push_back(kWest + column * kSpacing + (random.unit() - 0.5) * kWander);
    std::vector<MinorStreet> streets;
    for (int row = 0; row < kRows; ++row) {
        // A stretch joins two neighbouring crossings, so a row of 25 columns has 24 of them.
        // Leaving one out joins the blocks on its two sides.
        for (int column = 0; column + 1 < kColumns; ++column) {
            if (random.unit() < kKept)
                streets.push_back({cityPoint(norths[size_t(row)], easts[size_t(column)]),
                                   cityPoint(norths[size_t(row)], easts[size_t(column) + 1])});
        }
    }
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row + 1 < kRows; ++row) {
            if (random.unit() < kKept)
                streets.push_back({cityPoint(norths[size_t(row)], easts[size_t(column)]),
                                   cityPoint(norths[size_t(row) + 1], easts[size_t(column)])});
        }
    }
    return streets;
}

// One tile being drawn: cairo in the level's pixels, so every feature is placed the same way in every
// tile and what crosses a tile's edge continues in its neighbour.
class TileDrawing {
public:
    explicit TileDrawing(const MapTileKey& key, bool transparent)
        : key_(key), side_(int(kTileSize) * key.scale) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side_, side_);
        cairo_ = cairo_create(surface_);
        // A new image surface starts fully transparent, so the traffic layer needs no background
        // of its own.
        if (!transparent) {
            setColour(kLand);
            cairo_paint(cairo_);
        }
        // Together these map a level pixel p to (p - 256 * tile) * scale: on tile column 3 at
        // scale 2, pixel 800 lands at (800 - 768) * 2 = 64. Line widths and text grow with the
        // scale too, so callers give their sizes in level pixels.
        cairo_scale(cairo_, key.scale, key.scale);
        cairo_translate(cairo_, -key.x * kTileSize, -key.y * kTileSize);
        cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
    }
    ~TileDrawing() {
        cairo_destroy(cairo_);
        cairo_surface_destroy(surface_);
    }
    // The destructor releases the context and the surface, so a copy would release them twice.
    TileDrawing(const TileDrawing&) = delete;
    TileDrawing& operator=(const TileDrawing&) = delete;

    int zoom() const { return key_.zoom; }
    TilePixel at(GeoPoint wgs84) const { return levelPixelOfCityPoint(wgs84, key_.zoom); }
    double pixels(double metres) const { return metres / metresPerLevelPixel(key_.zoom); }
    // Whether a point lies on this tile or within `margin` pixels of it.
    bool isNear(TilePixel p, double margin) const {
        const double left = key_.x * kTileSize, top = key_.y * kTileSize;
        return p.x >= left - margin && p.x <= left + kTileSize + margin && p.y >= top - margin &&
               p.y <= top + kTileSize + margin;
    }

    void setColour(Rgb colour, double alpha = 1) {
        cairo_set_source_rgba(cairo_, colour.red, colour.green, colour.blue, alpha);
    }
    // The whole line goes to cairo even when it lies off the tile. Cutting it at the edge would
    // put a cap on the seam between two tiles.
    void line(GeoPoint from, GeoPoint to, double width, Rgb colour,
              cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND, double alpha = 1) {
        const TilePixel a = at(from), b = at(to);
        cairo_set_line_cap(cairo_, cap);
        cairo_set_line_width(cairo_, width);
        setColour(colour, alpha);
        cairo_move_to(cairo_, a.x, a.y);
        cairo_line_to(cairo_, b.x, b.y);
        cairo_stroke(cairo_);
    }
    void polygon(const std::vector<GeoPoint>& corners, Rgb fill, Rgb edge) {
        for (const GeoPoint corner : corners) {
            const TilePixel p = at(corner);
            // With no current point cairo treats the first line_to as a move_to, so the path must
            // be empty on entry. The strokes and fills made before leave it so.
            cairo_line_to(cairo_, p.x, p.y);
        }
        cairo_close_path(cairo_);
        setColour(fill);
        // The path is kept after the fill because the edge is stroked along the same outline.
        cairo_fill_preserve(cairo_);
        setColour(edge);
        cairo_set_line_width(cairo_, 1);
        cairo_stroke(cairo_);
    }
    void disc(GeoPoint centre, double radius, Rgb colour) {
        const TilePixel p = at(centre);
        // An arc is joined by a line to any current point left over, so the path must be empty
        // here as well.
        cairo_arc(cairo_, p.x, p.y, radius, 0, 2 * pi);
        setColour(colour);
        cairo_fill(cairo_);
    }
    // A placed label centred on its point, turned by its angle, with a light halo so it reads on any
    // ground.
    void label(const MapLabel& label, Rgb ink) {
        // At any angle a box reaches at most half its diagonal from its centre: about 31 pixels
        // for 60 by 16, against a margin of 60. The rest leaves room for the halo, and each tile a
        // name touches draws its own part of it.
        if (!isNear(label.centre, std::max(label.width, label.height))) return;
        PangoLayout* layout = mapLabelLayout(cairo_, label);
        cairo_save(cairo_);
        cairo_translate(cairo_, label.centre.x, label.centre.y);
        cairo_rotate(cairo_, label.angle);
        cairo_move_to(cairo_, -label.width / 2, -label.height / 2);
        // The halo is the letters' outline stroked 3 wide, 1.5 of it outside the letters. The ink
        // goes on afterwards so that the inner half doesn't thin the text.
        pango_cairo_layout_path(cairo_, layout);
        cairo_set_source_rgba(cairo_, 1, 1, 1, 0.85);
        cairo_set_line_width(cairo_, 3);
        cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cairo_);
        // The stroke used up the path and the current point with it, so the text's corner has to
        // be set again.
        cairo_move_to(cairo_, -label.width / 2, -label.height / 2);
        setColour(ink);
        pango_cairo_show_layout(cairo_, layout);
        cairo_restore(cairo_);
        g_object_unref(layout);
    }

    // Leaves the labels' boxes clear of whatever is drawn after.
    void keepOff(const std::vector<MapLabel>& labels) {
        // By the even-odd rule a point in the tile counts as inside, and one also within a label's
        // box as outside. Two overlapping boxes would count as inside again, so this relies on
        // placed labels not overlapping.
        cairo_set_fill_rule(cairo_, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cairo_, key_.x * kTileSize, key_.y * kTileSize, kTileSize, kTileSize);
        for (const MapLabel& label : labels) {
            if (!isNear(label.centre, std::max(label.width, label.height))) continue;
            const auto corners = label.corners();
            cairo_move_to(cairo_, corners[0].x, corners[0].y);
            for (const TilePixel corner : corners) cairo_line_to(cairo_, corner.x, corner.y);
            cairo_close_path(cairo_);
        }
        cairo_clip(cairo_);
        // The clip stays for the life of the drawing, but the fill rule must go back so that later
        // fills work as usual.
        cairo_set_fill_rule(cairo_, CAIRO_FILL_RULE_WINDING);
    }

    platform::Bytes png() {
        // Cairo may still hold drawing back; the flush must come before the pixels are read.
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        std::vector<std::uint32_t> pixels(size_t(side_) * size_t(side_));
        // Rows are copied one by one because the surface's stride may be longer than a row's
        // pixels. If the image can't be made or encoded, the result is empty bytes.
        for (int row = 0; row < side_; ++row)
            std::memcpy(&pixels[size_t(row) * size_t(side_)], data + size_t(row) * size_t(stride),
                        size_t(side_) * 4);
        const auto image = platform::Image::fromPixels(side_, side_, std::move(pixels));
        return image ? image->pngData().value_or(platform::Bytes{}) : platform::Bytes{};
    }

private:
    MapTileKey key_;
    int side_;
    cairo_surface_t* surface_;
    cairo_t* cairo_;
};

void drawMinorStreets(TileDrawing& tile) {
    const double width = widthAt(kMinorWidth, tile.zoom());
    if (width <= 0) return;
    // Built on the first tile that needs lanes and then shared by all later ones.
    static const std::vector<MinorStreet> streets = minorStreets();
    // All edges go down before any fill; otherwise the edge of one lane would cut across another
    // at their crossing.
    for (const MinorStreet& street : streets) tile.line(street.from, street.to, width + 1, kMinorCasing);
    for (const MinorStreet& street : streets) tile.line(street.from, street.to, width, kStreetFill);
}

void drawGround(TileDrawing& tile) {
    const CityMap& city = cityMap();
    drawMinorStreets(tile);
    // Parks and water are painted over the lanes, which hides the parts of the grid that run
    // through them.
    for (const CityPark& park : city.parks) tile.polygon(park.outline, kPark, kParkEdge);
    const CityWater& water = city.water;
    // The river and the lake have a size on the ground, so their pixels double with each zoom;
    // roads take theirs from the width tables instead.
    tile.line(water.riverSouth, water.riverNorth, tile.pixels(water.riverWidthKm * 1000), kWater);
    tile.disc(water.lakeCentre, tile.pixels(water.lakeRadiusKm * 1000), kWater);
    if (tile.zoom() >= 13) {
        constexpr double kHalfSquareKm = 0.09;
        tile.polygon({cityPoint(kHalfSquareKm, -kHalfSquareKm), cityPoint(kHalfSquareKm, kHalfSquareKm),
                      cityPoint(-kHalfSquareKm, kHalfSquareKm), cityPoint(-kHalfSquareKm, -kHalfSquareKm)},
                     kSquare, kSquareEdge);
    }
}

// All casings first, then the fills from the smallest class up, so crossings join cleanly and the
// bigger roads run over the smaller.
void drawRoads(TileDrawing& tile) {
    const auto& roads = cityMap().roads;
    for (const CityRoad& road : roads) {
        const RoadStyle style = styleOf(road.roadClass);
        // The extra width is shared by both sides: a ring road at zoom 14 is 8 wide on a casing of
        // 10, which shows 1 pixel at each edge.
        tile.line(road.from, road.to, widthAt(style.widths, tile.zoom()) + (tile.zoom() >= 14 ? 2 : 1),
                  style.casing);
    }
    for (const RoadClass roadClass : {RoadClass::Street, RoadClass::Avenue, RoadClass::Ring}) {
        for (const CityRoad& road : roads) {
            if (road.roadClass == roadClass)
                tile.line(road.from, road.to, widthAt(styleOf(roadClass).widths, tile.zoom()),
                          styleOf(roadClass).fill);
        }
    }
}

Rgb inkOf(MapLabelKind kind) {
    switch (kind) {
        case MapLabelKind::District:
            return kDistrictInk;
        case MapLabelKind::Water:
            return kWaterInk;
        case MapLabelKind::Park:
            return kParkInk;
        case MapLabelKind::Road:
            return kRoadInk;
        // The city's and the square's names share this ink.
        default:
            return kCityInk;
    }
}

void drawLabels(TileDrawing& tile) {
    const int zoom = tile.zoom();
    // The dot marks the centre up to zoom 14 and keeps a fixed size in pixels. It is drawn before
    // the names.
    if (zoom <= 14) tile.disc(cityMap().centre, zoom <= 12 ? 4 : 3, kCentreRed);
    for (const MapLabel& label : placedMapLabels(zoom)) tile.label(label, inkOf(label.kind));
}

}  // namespace

// Label placement reads the road widths through here, so a change to a table also moves the names
// beside the roads and the ground other names avoid.
double mapRoadWidth(RoadClass roadClass, int zoom) {
    return widthAt(styleOf(roadClass).widths, zoom);
}

bool MapTileKey::isServed() const {
    // The zoom is checked before it is used as a shift. At zoom 10 a level has 1024 tiles a side,
    // so x and y run from 0 to 1023.
    if (zoom < kMinZoom || zoom > kMaxZoom || (scale != 1 && scale != 2)) return false;
    const long long side = 1LL << zoom;
    return x >= 0 && y >= 0 && x < side && y < side;
}

platform::Bytes baseMapTile(const MapTileKey& key) {
    TileDrawing tile(key, false);
    drawGround(tile);
    drawRoads(tile);
    drawLabels(tile);
    return tile.png();
}

// Each road in its six stretches, each stretch the colour of its live state; butt ends, so the
// stretches meet edge to edge. The layer lies over the base map, so it leaves the base map's labels
// uncovered.
platform::Bytes trafficMapTile(const MapTileKey& key, std::int64_t minute) {
    TileDrawing tile(key, true);
    // A clip affects only what is drawn after it, so this must come before the first road. The
    // list is the one the base map draws from, so the gaps match its names.
    tile.keepOff(placedMapLabels(key.zoom));
    constexpr int kStretches = 6;
    for (const CityRoad& road : cityMap().roads) {
        // A little over half the road's width, so the base map's road shows on both sides: 4.4 of
        // 8 for a ring road at zoom 14. At zoom 10 that would be 1.1, so the minimum of 2 applies.
        const double width = std::max(2.0, 0.55 * widthAt(styleOf(road.roadClass).widths, key.zoom));
        for (int stretch = 0; stretch < kStretches; ++stretch) {
            const double from = double(stretch) / kStretches, to = double(stretch + 1) / kStretches;
            // The state is taken at the middle of the stretch, for the first one at 1/12 of the
            // road.
            const RoadColour state = roadColourAt(road, (from + to) / 2, minute);
            // States count from 1 and the colours from 0, so the two must keep the same order.
            tile.line(road.pointAt(from), road.pointAt(to), width, kTrafficColours[size_t(int(state) - 1)],
                      CAIRO_LINE_CAP_BUTT);
        }
    }
    return tile.png();
}

}  // namespace sampleserver
