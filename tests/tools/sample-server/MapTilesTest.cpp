/*
 * Draws base map and traffic tiles of the sample city and checks their pixels, the placing of
 * labels and the answers over HTTP. Colour checks turn a city point into a tile key and a pixel
 * with spotOf, decode the tile and read that pixel. Label checks work in level pixels, the pixel
 * grid of a whole zoom level, where dividing by 256 gives the tile. Traffic depends on the minute,
 * so a test takes one minute and uses it for both the drawing and the expected state.
 */
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/draw/Image.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/MapLabels.h"
#include "tools/sample-server/MapProjection.h"
#include "tools/sample-server/MapTileHandlers.h"
#include "tools/sample-server/MapTiles.h"
#include "tools/sample-server/SampleServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

using namespace sampleserver;

namespace {

std::shared_ptr<platform::Image> decoded(const platform::Bytes& png) {
    return platform::Image::decode(png);
}

// The tile at a zoom holding a WGS-84 point of the city, and where in it (scale-1 pixels) the point is.
struct TileSpot {
    // The key carries the scale, but x and y stay in scale-1 pixels, so a reader of a scale-2 tile
    // must double them.
    MapTileKey key;
    int x, y;
};

// A level pixel of 1000.6 across gives column 3 and pixel 232, since 3 * 256 is 768. The casts cut
// towards zero, which is the right tile only for positions that are not negative.
TileSpot spotOf(GeoPoint wgs84, int zoom, int scale = 1) {
    const TilePixel p = levelPixelOfCityPoint(wgs84, zoom);
    const MapTileKey key{zoom, int(p.x / 256), int(p.y / 256), scale};
    return {key, int(p.x - key.x * 256), int(p.y - key.y * 256)};
}

// Pixels hold alpha, red, green and blue from the highest byte down: 0xFFF5B414 reads as alpha
// 255, red 245, green 180 and blue 20.
int red(std::uint32_t pixel) {
    return int((pixel >> 16) & 0xFF);
}
int green(std::uint32_t pixel) {
    return int((pixel >> 8) & 0xFF);
}
int blue(std::uint32_t pixel) {
    return int(pixel & 0xFF);
}
int alpha(std::uint32_t pixel) {
    return int(pixel >> 24);
}

// The reference points into the shared city map. An unknown name throws, so a test cannot go on
// with another road.
const CityRoad& roadNamed(const std::string& name) {
    for (const CityRoad& road : cityMap().roads) {
        if (road.name == name) return road;
    }
    throw std::runtime_error("no road " + name);
}

TEST(MapTiles, ServeTheZoomsTenToEighteenOnThePyramid) {
    EXPECT_TRUE((MapTileKey{10, 848, 422, 1}).isServed());
    EXPECT_TRUE((MapTileKey{18, 217313, 108250, 2}).isServed());
    EXPECT_FALSE((MapTileKey{9, 424, 211, 1}).isServed());
    EXPECT_FALSE((MapTileKey{19, 0, 0, 1}).isServed());
    // Zoom 10 has 1024 columns, 0 to 1023, so 1024 is the first one off the pyramid.
    EXPECT_FALSE((MapTileKey{10, 1024, 0, 1}).isServed());
    EXPECT_FALSE((MapTileKey{10, 0, -1, 1}).isServed());
    EXPECT_FALSE((MapTileKey{10, 0, 0, 3}).isServed());
}

TEST(MapTiles, DrawTheStreetsOfTheCityWhereTheMapSystemPutsThem) {
    const CityRoad& road = roadNamed("中山路");  // a street: white between grey edges
    for (const int zoom : {12, 14, 16, 18}) {
        for (const int scale : {1, 2}) {
            const TileSpot spot = spotOf(road.pointAt(0.37), zoom, scale);
            const auto tile = decoded(baseMapTile(spot.key));
            ASSERT_TRUE(tile);
            ASSERT_EQ(tile->width(), 256 * scale);
            ASSERT_EQ(tile->height(), 256 * scale);
            // At scale 2 the tile is 512 pixels wide, so a spot at 100 is read at 200.
            const std::uint32_t onRoad = tile->pixel(spot.x * scale, spot.y * scale);
            EXPECT_GT(red(onRoad), 245) << zoom;
            EXPECT_GT(green(onRoad), 245) << zoom;
            EXPECT_GT(blue(onRoad), 245) << zoom;
        }
    }
    // Where the device would put the road without the map system's offset there is none: it lies some
    // hundreds of metres away.
    const TilePixel drawn = levelPixelOfCityPoint(road.pointAt(0.37), 16);
    const TilePixel unmoved = levelPixelOf(road.pointAt(0.37), 16);
    // The distance is in level pixels of zoom 16 and has to become metres before it is compared
    // with 300.
    EXPECT_GT(std::hypot(drawn.x - unmoved.x, drawn.y - unmoved.y) * metresPerLevelPixel(16), 300);
}

TEST(MapTiles, DrawWaterParksAndPlainLandAroundTheCity) {
    const CityMap& city = cityMap();
    const TileSpot lake = spotOf(city.water.lakeCentre, 15);
    // The step of 20 pixels must stay inside the tile: a lake centre at pixel 236 or beyond would
    // need the next tile.
    const std::uint32_t water = decoded(baseMapTile(lake.key))->pixel(lake.x + 20, lake.y + 20);
    EXPECT_GT(blue(water), red(water) + 30);
    const TileSpot park = spotOf(cityPoint(-7.8, -3.2), 15);  // a corner of the southern hills' park
    const std::uint32_t grass = decoded(baseMapTile(park.key))->pixel(park.x + 8, park.y - 8);
    EXPECT_GT(green(grass), red(grass) + 20);
    // Far out of town: land only, every pixel the same.
    const TileSpot countryside = spotOf(cityPoint(40, -40), 14);
    const auto plain = decoded(baseMapTile(countryside.key));
    // A set keeps one of each colour, so a size of 1 means that no road, water or label was drawn
    // in this tile.
    const std::set<std::uint32_t> colours(plain->pixels().begin(), plain->pixels().end());
    EXPECT_EQ(colours.size(), 1u);
}

// Points spread over a label's box, kept a pixel inside its edges, in level pixels.
std::vector<TilePixel> pointsInside(const MapLabel& label) {
    // Cosine and sine of the label's turn; the points are laid out in an upright box and then
    // turned about the label's centre.
    const double c = std::cos(label.angle), s = std::sin(label.angle);
    std::vector<TilePixel> points;
    for (int i = 0; i <= 8; ++i) {
        for (int k = 0; k <= 4; ++k) {
            // Nine steps along and five across make 45 points. For a box 40 by 14, x runs from -19
            // to 19 in steps of 4.75 and y from -6 to 6 in steps of 3.
            const double x = (label.width / 2 - 1) * (i / 4.0 - 1),
                         y = (label.height / 2 - 1) * (k / 2.0 - 1);
            points.push_back({label.centre.x + x * c - y * s, label.centre.y + x * s + y * c});
        }
    }
    return points;
}

// Whether some road of the city, other than one named `except`, runs through the label's box at the zoom.
bool aRoadRunsUnder(const MapLabel& label, int zoom, const std::string& except = "") {
    const double c = std::cos(label.angle), s = std::sin(label.angle);
    return std::ranges::any_of(cityMap().roads, [&](const CityRoad& road) {
        // A road's label lies along the road it names, so that road must be left out when the
        // question is whether another one crosses it.
        if (road.name == except) return false;
        // The road is tested as 2001 points, not as a line, so the gap between two points has to
        // stay smaller than a label's box.
        for (int step = 0; step <= 2000; ++step) {
            const TilePixel p = levelPixelOfCityPoint(road.pointAt(step / 2000.0), zoom);
            const double dx = p.x - label.centre.x, dy = p.y - label.centre.y;
            // Turns the offset back by the label's angle, the reverse of pointsInside, so it can
            // be compared with half the width and half the height. With a quarter turn, a point 10
            // below the centre lies 10 along the label and 0 across it.
            if (std::abs(dx * c + dy * s) < label.width / 2 && std::abs(dy * c - dx * s) < label.height / 2)
                return true;
        }
        return false;
    });
}

TEST(MapTiles, PlaceEveryLabelOfALevelClearOfTheOthersAndKeepTheCityAndItsDistricts) {
    for (int zoom = MapTileKey::kMinZoom; zoom <= MapTileKey::kMaxZoom; ++zoom) {
        const auto& labels = placedMapLabels(zoom);
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_GT(labels[i].width, 0) << labels[i].text;
            // Starting at i + 1 compares each pair once and no label with itself.
            for (size_t k = i + 1; k < labels.size(); ++k)
                EXPECT_FALSE(labels[i].overlaps(labels[k]))
                    << zoom << ": " << labels[i].text << " over " << labels[k].text;
        }
        std::set<std::string> names;
        for (const MapLabel& label : labels) names.insert(label.text);
        // The ranges meet at zoom 12, where both the city's name and the district names are
        // required.
        if (zoom <= 12) {
            EXPECT_TRUE(names.contains(cityMap().cityName)) << zoom;
        }
        if (zoom >= 12 && zoom <= 14) {
            for (const CityLabel& district : cityMap().districtLabels)
                EXPECT_TRUE(names.contains(district.text)) << zoom << " " << district.text;
        }
        for (const MapLabel& label : labels) {
            if (label.kind == MapLabelKind::Road) {
                // The label's text doubles as the name of the road to leave out, so it must match
                // the road's name exactly.
                EXPECT_FALSE(aRoadRunsUnder(label, zoom, label.text))
                    << zoom << ": " << label.text << " across a road";
            }
        }
        if (zoom >= 13) {
            EXPECT_TRUE(std::ranges::any_of(labels, [](const MapLabel& label) {
                return label.kind == MapLabelKind::Road;
            })) << zoom;
        }
    }
    // Two names crossing at the same point: the second gives way.
    MapLabel across{.text = "人民路", .centre = {100, 100}, .width = 40, .height = 14};
    MapLabel down = across;
    // A quarter turn in radians: the box now stands 14 wide and 40 high. Centred at 130 it begins
    // at 110, 3 below the first box's lower edge at 107, and still counts as overlapping; centred
    // at 140 it begins at 120, 13 below, and is clear.
    down.angle = 1.5708;
    EXPECT_TRUE(across.overlaps(down));
    down.centre = {100, 130};  // its end still reaches into the room kept around the first
    EXPECT_TRUE(across.overlaps(down));
    down.centre = {100, 140};
    EXPECT_FALSE(across.overlaps(down));
}

TEST(MapTiles, LeaveEveryLabelOfTheBaseMapUncoveredByTheTrafficLayer) {
    const std::int64_t minute = currentMinute();
    // Counts labels with a road beneath them. Without one, the traffic layer would have nothing to
    // leave out and the zero counts below would prove nothing.
    int labelsOverRoads = 0;
    for (const int zoom : {12, 13, 14, 15, 16}) {
        // Tiles already drawn at this zoom, by column and row. The key has no zoom in it, so the
        // map has to start empty for each zoom.
        std::map<std::pair<int, int>, std::shared_ptr<platform::Image>> tiles;
        for (const MapLabel& label : placedMapLabels(zoom)) {
            // No road is left out here: a label along its own road counts too, since traffic is
            // drawn on that road as well.
            if (aRoadRunsUnder(label, zoom)) ++labelsOverRoads;
            int covered = 0;
            for (const TilePixel p : pointsInside(label)) {
                const MapTileKey key{zoom, int(p.x / 256), int(p.y / 256), 1};
                // A tile not met before comes back as a null entry and is drawn on the next line;
                // the reference stores it for later points.
                auto& tile = tiles[{key.x, key.y}];
                if (!tile) tile = decoded(trafficMapTile(key, minute));
                ASSERT_TRUE(tile);
                // Any alpha above zero counts as covered, even a faint edge of a traffic line.
                if (alpha(tile->pixel(int(p.x) - key.x * 256, int(p.y) - key.y * 256)) != 0) ++covered;
            }
            EXPECT_EQ(covered, 0) << zoom << ": traffic over " << label.text;
        }
    }
    EXPECT_GT(labelsOverRoads, 0) << "no label lies across a road, so the table shows nothing";
}

// A label across the edge between two tiles goes on in the next: each tile draws its own part.
TEST(MapTiles, ContinueALabelAcrossTheEdgeBetweenTwoTiles) {
    constexpr double kPart = 8;  // of the label's box on each side, enough to hold part of a character
    // Weighted brightness from 0 to 255; a pixel below 150 is dark enough to count as lettering.
    const auto isInk = [](std::uint32_t pixel) {
        return 0.3 * red(pixel) + 0.59 * green(pixel) + 0.11 * blue(pixel) < 150;
    };
    int straddling = 0;
    for (int zoom = 12; zoom <= 16; ++zoom) {
        for (const MapLabel& label : placedMapLabels(zoom)) {
            // The left and right ends below are worked out for an upright box, so turned labels
            // are passed over.
            if (label.angle != 0) continue;
            const double left = label.centre.x - label.width / 2, right = label.centre.x + label.width / 2;
            // The last tile edge at or before the label's right end. A label from 490 to 530 gives
            // 512, with 22 pixels before the edge and 18 after it, so it is tested; one that ends
            // at 515 has 3 after it and is skipped.
            const int edge = int(std::floor(right / 256)) * 256;
            if (edge - left < kPart || right - edge < kPart) continue;
            ++straddling;
            const int row = int(label.centre.y / 256);
            // The tiles on both sides of the edge: for an edge at 512, columns 1 and 2.
            for (const int column : {edge / 256 - 1, edge / 256}) {
                const auto tile = decoded(baseMapTile({zoom, column, row, 1}));
                ASSERT_TRUE(tile);
                int ink = 0;
                // Cuts the label's span to this tile. From 490 to 530, column 1 is searched from
                // 234 to 255 and column 2 from 0 to 17.
                for (int x = std::max(0, int(left) - column * 256);
                     x < std::min(256, int(right) - column * 256); ++x) {
                    for (double y = label.centre.y - label.height / 2; y < label.centre.y + label.height / 2;
                         ++y) {
                        // The row is that of the label's centre; parts of the box that reach into
                        // the tile above or below are not counted.
                        const int inTile = int(y) - row * 256;
                        if (inTile >= 0 && inTile < 256 && isInk(tile->pixel(x, inTile))) ++ink;
                    }
                }
                EXPECT_GT(ink, 0) << zoom << ": " << label.text << " missing from tile column " << column;
            }
        }
    }
    EXPECT_GT(straddling, 0) << "no label crosses a tile's edge, so the table shows nothing";
}

TEST(MapTiles, ColourTheRoadsOfTheTrafficLayerByTheirLiveStateAndNothingElse) {
    const std::int64_t minute = currentMinute();
    const CityRoad& road = roadNamed("解放大道");
    // The middle of each of the road's six stretches, each in the colour of its state in that minute.
    const std::uint32_t expected[] = {0xFF34B050, 0xFFF5B414, 0xFFDC2828};
    for (int stretch = 0; stretch < 6; ++stretch) {
        // The middle keeps clear of the joins between stretches, where the colour may change:
        // stretch 0 is read at about 0.083 and stretch 5 at about 0.917.
        const double fraction = (stretch + 0.5) / 6;
        const TileSpot spot = spotOf(road.pointAt(fraction), 15);
        const auto tile = decoded(trafficMapTile(spot.key, minute));
        ASSERT_TRUE(tile);
        const std::uint32_t colour = tile->pixel(spot.x, spot.y);
        // The state's number must be 1 to 3, as one less is the index into the colours: state 2
        // expects 0xFFF5B414.
        EXPECT_EQ(colour, expected[int(roadColourAt(road, fraction, minute)) - 1]) << stretch;
        // Looks 40 pixels further down, held to the tile's last row: from 230 it reads 255, just
        // 25 away.
        EXPECT_EQ(alpha(tile->pixel(spot.x, std::clamp(spot.y + 40, 0, 255))), 0) << "off the road";
    }
    // Over a day some stretch changes.
    const TileSpot spot = spotOf(road.pointAt(0.5), 13);
    std::set<platform::Bytes> seen;
    // Draws the same tile at 24 times an hour apart. Equal pictures fall together in the set, so
    // more than one entry means the traffic changed.
    for (int hour = 0; hour < 24; ++hour) seen.insert(trafficMapTile(spot.key, minute + hour * 60));
    EXPECT_GT(seen.size(), 1u);
}

// Asks for tiles over HTTP from one server shared by the tests of this suite.
class MapTileHandlersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The handlers go in before the server starts, so no request can arrive ahead of them.
        registerMapTileHandlers(server());
        ASSERT_TRUE(server().start());
    }
    // Made at the first call and kept until the program ends, so the port in baseUrl stays good
    // from one test to the next.
    static SampleServer& server() {
        static SampleServer running;
        return running;
    }
    static platform::HttpResponse get(const std::string& path) {
        return platform::HttpTransport::shared().sendAndWait(
            {platform::HttpMethod::Get, server().baseUrl() + path, {}, {}});
    }
};

TEST_F(MapTileHandlersTest, AnswerTilePathsWithPicturesAndAnythingElseWithNotFound) {
    const platform::HttpResponse tile = get("/maptiles/14/13582/6765.png");
    EXPECT_EQ(tile.status, 200);
    EXPECT_EQ(tile.contentType, "image/png");
    const auto picture = platform::Image::decode(platform::bytesOf(tile.body));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 256);
    const auto retina =
        platform::Image::decode(platform::bytesOf(get("/maptiles/14/13582/6765@2x.png").body));
    ASSERT_TRUE(retina);
    EXPECT_EQ(retina->width(), 512);
    EXPECT_EQ(get("/traffictiles/14/13582/6765.png").status, 200);
    // These break the address rules in turn: a zoom outside 10 to 18, a missing row, another file
    // type, a column that is no number or is negative, and a scale of 3.
    for (const char* path :
         {"/maptiles/9/424/211.png", "/maptiles/19/1/1.png", "/maptiles/14/13582.png",
          "/maptiles/14/13582/6765.jpg", "/maptiles/14/x/6765.png", "/maptiles/14/-1/6765.png",
          "/maptiles/14/13582/6765@3x.png", "/traffictiles/20/1/1.png"}) {
        EXPECT_EQ(get(path).status, 404) << path;
    }
    // The {r} stands where the retina address above has "@2x".
    EXPECT_EQ(mapTileTemplate(server()), server().baseUrl() + "/maptiles/{z}/{x}/{y}{r}.png");
}

TEST_F(MapTileHandlersTest, ReplayTheTrafficOfAGivenMinute) {
    // A fixed minute in place of the current one, so the handler has to take it from the query.
    const std::int64_t minute = 29'000'000;
    const MapTileKey key{13, 6791, 3382, 1};
    const std::string path = "/traffictiles/13/6791/3382.png";
    // The bytes must match exactly, which needs the path and the key to name the same tile and the
    // drawing to give the same result each time for one key and minute.
    EXPECT_EQ(platform::bytesOf(get(path + "?minute=" + std::to_string(minute)).body),
              trafficMapTile(key, minute));
}

}  // namespace
