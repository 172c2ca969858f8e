/*
 * Checks the arithmetic beneath the map: coordinates to tiles and back, world points to view
 * points, WGS-84 to GCJ-02 and back, the encoded form of a coordinate, and tile addresses. The
 * tests call plain functions and compare values, with no run loop or fixture. The projection and
 * the camera share one square world, kTileSize points wide whatever the zoom, whose y grows
 * southward from the north edge; zoom z scales it by 2^z. Tile keys are written zoom, x, y.
 */
#include "platform/services/Location.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/services/map/MapCamera.h"
#include "platform/services/map/MercatorProjection.h"
#include "platform/services/map/TileSource.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// Tiles as the slippy-map convention numbers them, with the point inside the tile.
TEST(MercatorProjection, FindsTheTileAndThePointInItAsTileServersNumberThem) {
    struct Case {
        Coordinate2D coordinate;
        int zoom;
        TileKey tile;
        Point inTile;
    };
    // The first row's x by hand: (118.435 + 180) / 360 is 0.828986 of the world, times 8 tiles at
    // zoom 3 gives 6.63189, so tile 6, and 0.63189 of 256 points is 161.764. The row at {0, 0}
    // lies on a tile corner and belongs to the tile south and east of it, at offset 0.
    const Case cases[] = {
        {{29.885, 118.435}, 3, {3, 6, 3}, {161.764, 77.709}},
        {{29.885, 118.435}, 10, {10, 848, 422}, {225.735, 218.756}},
        {{29.885, 118.435}, 14, {14, 13582, 6765}, {27.762, 172.089}},
        {{29.885, 118.435}, 18, {18, 217313, 108250}, {188.188, 193.422}},
        {{51.5074, -0.1278}, 10, {10, 511, 340}, {162.939, 129.571}},
        {{-33.8688, 151.2093}, 12, {12, 3768, 2457}, {109.008, 250.333}},
        {{40.7128, -74.006}, 16, {16, 19295, 24640}, {158.424, 71.064}},
        {{0, 0}, 3, {3, 4, 4}, {0, 0}},
        {{85, 179.99}, 5, {5, 31, 0}, {255.772, 13.418}},
    };
    for (const auto& c : cases) {
        const TileKey tile = MercatorProjection::tileAt(c.coordinate, c.zoom);
        EXPECT_EQ(tile, c.tile) << c.coordinate.latitude << "," << c.coordinate.longitude << " z" << c.zoom;
        const Point inTile = MercatorProjection::pointInTile(c.coordinate, tile);
        // The table gives three decimals, hence the tolerance.
        EXPECT_NEAR(inTile.x, c.inTile.x, 1e-3) << c.zoom;
        EXPECT_NEAR(inTile.y, c.inTile.y, 1e-3) << c.zoom;
    }
}

TEST(MercatorProjection, RoundTripsCoordinatesThroughTilesAtEveryZoomFromThreeToEighteen) {
    // The places cover all signs of latitude and longitude. The last lies just north and west of
    // the origin, so at zoom 3 it must fall in tile 3, 3 and not 4, 4.
    const Coordinate2D places[] = {{29.885, 118.435},   {29.9421, 118.3877}, {-33.8688, 151.2093},
                                   {64.1466, -21.9426}, {-54.8019, -68.303}, {0.0001, -0.0001}};
    for (int zoom = 3; zoom <= 18; ++zoom) {
        for (const Coordinate2D place : places) {
            const TileKey tile = MercatorProjection::tileAt(place, zoom);
            ASSERT_TRUE(tile.isValid());
            const Point inTile = MercatorProjection::pointInTile(place, tile);
            EXPECT_GE(inTile.x, 0);
            // The range is half open: a point at kTileSize would belong to the next tile.
            EXPECT_LT(inTile.x, MercatorProjection::kTileSize);
            EXPECT_GE(inTile.y, 0);
            EXPECT_LT(inTile.y, MercatorProjection::kTileSize);
            const Coordinate2D back = MercatorProjection::coordinateInTile(tile, inTile);
            EXPECT_LT(distanceInMetres(back, place), 0.001) << zoom << " " << place.latitude;
            // Both are in world points, free of zoom: a tile at zoom 3 covers an eighth of the
            // world's width.
            EXPECT_TRUE(
                MercatorProjection::worldRect(tile).containsPoint(MercatorProjection::worldPoint(place)));
        }
    }
}

// Mercator's y runs to infinity at the poles, so latitudes past the edge of the square, near 85
// degrees, are held at that edge.
TEST(MercatorProjection, HoldsThePolesAtTheEdgeOfTheSquareWorld) {
    EXPECT_NEAR(MercatorProjection::worldPoint({90, 0}).y, 0, 1e-9);
    EXPECT_NEAR(MercatorProjection::worldPoint({-89, 0}).y, MercatorProjection::kTileSize, 1e-9);
    // Longitude 180 and the south edge would both give 16 at zoom 4, where tiles run from 0 to 15,
    // so each is held to the last tile.
    EXPECT_EQ(MercatorProjection::tileAt({-89, 180}, 4), (TileKey{4, 15, 15}));
    // A parent halves x and y and rounds down: 31 becomes 15 and 7 becomes 3.
    EXPECT_EQ((TileKey{5, 31, 7}).parent(), (TileKey{4, 15, 3}));
    // Zoom 2 has four tiles a side, 0 to 3, so x = 4 is already outside.
    EXPECT_FALSE((TileKey{2, 4, 0}).isValid());
    EXPECT_FALSE((TileKey{-1, 0, 0}).isValid());
}

TEST(MercatorProjection, MeasuresTheGroundAPointCovers) {
    // About 156 km per world point at the equator, 1/2^z of that at zoom z.
    EXPECT_NEAR(MercatorProjection::metresPerWorldPoint(0), 156543.03, 0.01);
    // The ground shrinks with the cosine of the latitude, and cos 60° is 0.5: half of 156543.03.
    EXPECT_NEAR(MercatorProjection::metresPerWorldPoint(60), 78271.52, 0.01);
}

TEST(MapCamera, TurnsWorldPointsIntoViewPointsAndBack) {
    // Zoom 3 makes a world point 8 view points. {101, 50.5} is 1 and 0.5 from the centre, so it
    // lands 8 and 4 from the view's middle {160, 240}, at {168, 244}. The view shows 320 / 8 = 40
    // by 480 / 8 = 60 world points, starting at 100 - 20 and 50 - 30.
    const MapCamera camera{{100, 50}, 3, {320, 480}};
    EXPECT_EQ(camera.viewPoint({100, 50}), (Point{160, 240}));
    EXPECT_EQ(camera.viewPoint({101, 50.5}), (Point{168, 244}));
    EXPECT_EQ(camera.worldPoint({168, 244}), (Point{101, 50.5}));
    EXPECT_EQ(camera.visibleWorld(), Rect::make(80, 20, 40, 60));
}

// The published pairs of a widely used implementation of the GCJ-02 formula: WGS-84, then GCJ-02.
TEST(CoordinateConversion, MatchesPublishedReferencePairsWithinAMetre) {
    struct Pair {
        Coordinate2D wgs84;
        Coordinate2D gcj02;
    };
    const Pair pairs[] = {
        {{31.1774276, 121.5272106}, {31.17530398364597, 121.531541859215}},  // Shanghai
        {{22.543847, 113.912316}, {22.540796131694766, 113.9171764808363}},  // Shenzhen
        {{39.911954, 116.377817}, {39.91334545536069, 116.38404722455657}},  // Beijing
    };
    for (const auto& [wgs84, gcj02] : pairs) {
        EXPECT_LT(distanceInMetres(wgs84ToGcj02(wgs84), gcj02), 1.0) << wgs84.latitude;
        // Starts from the published GCJ-02 value and not from our own result, so errors in the two
        // directions cannot cancel out.
        EXPECT_LT(distanceInMetres(gcj02ToWgs84(gcj02), wgs84), 1.0) << wgs84.latitude;
        // The offset itself is hundreds of metres: the formula did something.
        EXPECT_GT(distanceInMetres(wgs84, gcj02), 100);
    }
}

TEST(CoordinateConversion, LeavesCoordinatesOutsideChinaAsTheyAre) {
    // Two of these fail on one axis only: 139.6917 is too far east at a latitude China has, and
    // 56.0 too far north at a longitude it has. Both axes must therefore be tested.
    for (const Coordinate2D outside : {Coordinate2D{51.5074, -0.1278}, Coordinate2D{35.6895, 139.6917},
                                       Coordinate2D{-33.8688, 151.2093}, Coordinate2D{56.0, 100.0}}) {
        EXPECT_TRUE(isOutsideChina(outside));
        // Compared exactly: outside China the input has to come back untouched, not merely close.
        EXPECT_EQ(wgs84ToGcj02(outside), outside);
        EXPECT_EQ(gcj02ToWgs84(outside), outside);
    }
    EXPECT_FALSE(isOutsideChina({29.885, 118.435}));
}

TEST(CoordinateConversion, GoesBackFromTheMapSystemWithinAMillimetre) {
    // Steps over a grid of 81 points, latitudes 18.5 to 52.5 and longitudes 74 to 134.
    for (double latitude = 18.5; latitude < 53; latitude += 4.25) {
        for (double longitude = 74; longitude < 135; longitude += 7.5) {
            const Coordinate2D wgs84{latitude, longitude};
            // The offset changes from place to place, so subtracting the one found at the GCJ-02
            // point is not exact enough for a millimetre; the inverse has to find the point whose
            // conversion gives the input.
            EXPECT_LT(distanceInMetres(gcj02ToWgs84(wgs84ToGcj02(wgs84)), wgs84), 0.001)
                << latitude << "," << longitude;
        }
    }
}

TEST(CoordinateConversion, EncodesAConvertedCoordinateAndDecodesItAgain) {
    const Coordinate2D server{29.8851f, 118.4349f};  // single precision, as the map screen reads them
    // The type names the system the input is in: Wgs84 is converted before encoding, while Gcj02
    // is only encoded, as the second half checks.
    const auto fromDevice = decodeCoordinate(convertCoordinateFrom(server, CoordinateType::Wgs84));
    ASSERT_TRUE(fromDevice);
    EXPECT_LT(distanceInMetres(*fromDevice, wgs84ToGcj02(server)), 0.001);
    const auto alreadyConverted = decodeCoordinate(convertCoordinateFrom(server, CoordinateType::Gcj02));
    ASSERT_TRUE(alreadyConverted);
    EXPECT_LT(distanceInMetres(*alreadyConverted, server), 0.001);

    const EncodedCoordinate good = convertCoordinateFrom(server, CoordinateType::Wgs84);
    // Later rows pair a good half with a bad one, so x and y must each be checked. The last
    // decodes to a proper number and has to fail on its range.
    const EncodedCoordinate bad[] = {
        {},
        {"eA==", good.y},        // "x"
        {good.x, "not base64"},  //
        {good.x, "OTAwLjA="},    // "900.0", off the globe
    };
    for (const EncodedCoordinate& encoded : bad)
        EXPECT_FALSE(decodeCoordinate(encoded)) << encoded.x << " " << encoded.y;
}

TEST(TileSource, FillsTheTemplateAndAsksForDoubleSizeTilesOnlyWhereTheServerHasThem) {
    const TileSource retina{"http://tiles.example/{z}/{x}/{y}{r}.png", 10, 18, 0};
    EXPECT_TRUE(retina.hasRetinaTiles());
    // {r} becomes "@2x" when double size is asked for and vanishes otherwise.
    EXPECT_EQ(retina.urlFor({14, 13582, 6765}, true), "http://tiles.example/14/13582/6765@2x.png");
    EXPECT_EQ(retina.urlFor({14, 13582, 6765}, false), "http://tiles.example/14/13582/6765.png");
    // Without {r} in the template a request for double size changes nothing. {z} stands here
    // twice, and both places must be filled.
    const TileSource plain{"https://a.tile.example/{z}/{x}/{y}.png?style={z}", 0, 19, 60};
    EXPECT_FALSE(plain.hasRetinaTiles());
    EXPECT_TRUE(plain.isLive());
    EXPECT_EQ(plain.urlFor({3, 1, 2}, true), "https://a.tile.example/3/1/2.png?style=3");
}

}  // namespace
