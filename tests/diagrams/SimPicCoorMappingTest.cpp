/*
 * Checks how a map position becomes a pixel on a diagram, how the reference points for this are
 * read from JSON, and from which zoom camera icons show. The mapping takes the nearest reference
 * point in each quadrant around the position, picks a diagonal pair of them and interpolates x and
 * y between the two. Tables of small cases fix the choice of pair, exact values fix the
 * arithmetic, and the sample city's diagrams check the packaged points against where they are
 * drawn.
 */
#include "diagrams/SimPicCoorMapping.h"
#include "diagrams/SimPicDiagramView.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "tools/sample-server/CityDiagrams.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Takes the map position first and its pixel second, each with x before y.
EtyPicMapCoorRelation ref(float mapX, float mapY, float picX, float picY) {
    EtyPicMapCoorRelation point;
    point.mapX = mapX;
    point.mapY = mapY;
    point.picX = picX;
    point.picY = picY;
    return point;
}

// Positions are taken at (2, 2); the reference points sit on a small grid around it, so every expected
// pixel is exact in single precision.
struct Case {
    const char* name;
    SimPicCoorMapping::Coords coords;
    double x, y;
};

// Pair A is north-east with south-west, pair B north-west with south-east. In the first case (2,
// 2) lies halfway between (0, 0) and (4, 4), so x is halfway from 0 to 400, which is 200, and y
// halfway from 500 to 100, which is 300. With both pairs present the smaller sum of distances
// wins: points at (3, 3) and (1, 1) sum to about 2.83 against 5.66 for the far corners. Where no
// full pair exists the result is (0, 0).
const Case kCases[] = {
    {"north-east and south-west only: pair A", {ref(4, 4, 400, 100), ref(0, 0, 0, 500)}, 200, 300},
    {"north-west and south-east only: pair B", {ref(0, 4, 0, 100), ref(4, 0, 400, 500)}, 200, 300},
    {"both pairs with equal sums: pair B",
     {ref(4, 4, 1000, 1000), ref(0, 0, 1000, 1000), ref(0, 4, 0, 100), ref(4, 0, 400, 500)},
     200,
     300},
    {"pair A with the smaller sum",
     {ref(3, 3, 300, 200), ref(1, 1, 100, 400), ref(0, 4, 7, 7), ref(4, 0, 9, 9)},
     200,
     300},
    {"the same longitude counts as west", {ref(2, 4, 50, 100), ref(4, 0, 450, 500)}, 50, 300},
    {"the same latitude counts as south", {ref(0, 2, 0, 500), ref(4, 4, 400, 100)}, 200, 500},
    {"of equal distances in a quadrant the first stays",
     {ref(3, 4, 300, 100), ref(4, 3, 900, 900), ref(0, 0, 0, 500)},
     200,
     300},
    {"one quadrant only gives nothing", {ref(4, 4, 400, 100), ref(3, 3, 300, 200)}, 0, 0},
    {"two quadrants of one side give nothing", {ref(4, 4, 400, 100), ref(0, 4, 0, 100)}, 0, 0},
    {"no reference points give nothing", {}, 0, 0},
};

TEST(SimPicCoorMapping, ChoosesTheQuadrantPairAndInterpolatesBetweenIt) {
    for (const Case& c : kCases) {
        const platform::Point at = SimPicCoorMapping::calPointWithX(2, 2, c.coords);
        EXPECT_EQ(at.x, c.x) << c.name;
        EXPECT_EQ(at.y, c.y) << c.name;
    }
}

TEST(SimPicCoorMapping, WorksInSinglePrecisionOperationByOperation) {
    const SimPicCoorMapping::Coords coords = {ref(118.5106f, 29.9606f, 1001, 68),
                                              ref(118.3768f, 29.8093f, 24, 740)};
    // In double precision the point would fall at (448.973, 403.778).
    const platform::Point at = SimPicCoorMapping::calPointWithX(118.4350f, 29.8850f, coords);
    // The float literal is widened to double, so the exact single precision result is demanded; it
    // differs from the double precision one by about 0.011.
    EXPECT_EQ(at.x, double(448.961853f));
    EXPECT_EQ(at.y, double(403.775513f));
    // The first two arguments lie on one axis and the last two on the other: differences of 3 and
    // 4 give 5. Read as two x, y pairs they would give 1.
    EXPECT_FLOAT_EQ(SimPicCoorMapping::getDisX1(0, 3, 0, 4), 5.0f);
}

TEST(SimPicCoorMapping, ReadsNumbersOrNumericTextsAndSkipsWhatIsNoReferencePoint) {
    const auto coords = SimPicCoorMapping::readCoords(
        R"([{"ID": 7, "PicId": "11", "PicX": 12, "PicY": "34.5", "mapX": "118.4", "mapY": 29.9},
            "stray", {"ID": "8", "PicId": "12", "PicX": null},
            {"ID": "9", "PicId": "11", "PicX": "56", "PicY": 78, "mapX": 118.5, "mapY": "30"}])");
    // The points are grouped by PicId and keep their order within a group; the stray string is
    // skipped, while a null or absent number reads as 0.
    ASSERT_EQ(coords.size(), 2u);
    const auto& first = coords.at("11");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].objid, "7");
    EXPECT_EQ(first[0].picX, 12.0f);
    EXPECT_EQ(first[0].picY, 34.5f);
    EXPECT_EQ(first[0].mapX, 118.4f);
    EXPECT_EQ(first[0].mapY, 29.9f);
    EXPECT_EQ(first[1].objid, "9");
    EXPECT_EQ(coords.at("12")[0].picX, 0.0f);
    // Text that does not parse, a top level that is no array and an array without objects all give
    // an empty map.
    for (const char* broken : {"", "{", "{\"PicId\": \"11\"}", "42", "[1, 2]"})
        EXPECT_TRUE(SimPicCoorMapping::readCoords(broken).empty()) << broken;
}

TEST(SimPicCoorMapping, ThePackageReferencePointsCoverThreeDiagramsOfTheSampleCityWhereTheyAreDrawn) {
    const auto coords = SimPicCoorMapping::readCoords();
    int covered = 0;
    for (const auto& diagram : sampleserver::cityDiagrams()) {
        const auto found = coords.find(diagram.id);
        // Diagrams without packaged points are passed over; the count checked at the end keeps the
        // test from succeeding with nothing compared.
        if (found == coords.end()) continue;
        ++covered;
        for (const auto& expected : sampleserver::referencePointsOf(diagram)) {
            const platform::Point at = SimPicCoorMapping::calPointWithX(
                float(expected.at.longitude), float(expected.at.latitude), found->second);
            // Points on the box's own edges fall outside (a quadrant is empty there); inside, within a pixel.
            if (!SimPicCoorMapping::isOnPicture(at)) continue;
            EXPECT_NEAR(at.x, expected.x, 1.0) << diagram.id;
            EXPECT_NEAR(at.y, expected.y, 1.0) << diagram.id;
        }
        // The middle of the box is always inside.
        const auto middle = sampleserver::referencePointsOf(diagram)[4];
        // The nudge of 0.001 moves the position off the middle point itself, so that this point
        // lies clearly to its south-west.
        EXPECT_TRUE(SimPicCoorMapping::isOnPicture(SimPicCoorMapping::calPointWithX(
            float(middle.at.longitude) + 0.001f, float(middle.at.latitude) + 0.001f, found->second)))
            << diagram.id;
    }
    EXPECT_GE(covered, 3);
}

// Narrowed to a float, 0.6 becomes about 0.60000002, just above the double 0.6, so the boundary
// itself is expected to show the icons while 0.59 is not.
TEST(SimPicDiagramZoom, CameraIconsShowOnlyAboveAZoomOfSixTenthsReadInSinglePrecision) {
    struct ZoomCase {
        double zoom;
        bool shown;
    };
    for (const auto [zoom, shown] :
         {ZoomCase{0.5, false}, {0.6, true}, {0.61, true}, {0.59, false}, {2.0, true}})
        EXPECT_EQ(SimPicDiagramView::showsCameraIconsAtZoom(zoom), shown) << zoom;
}

}  // namespace
