/*
 * Reference points are read from JSON and grouped by diagram; a conversion then works on one
 * diagram's group. It keeps the nearest point in each quadrant around the position, picks the
 * closer of the two diagonal pairs, and interpolates each axis on its own between that pair.
 * Nothing is kept between calls, so the caller holds the points read.
 */
#include "diagrams/SimPicCoorMapping.h"

#include "model/EtyEvent.h"
#include "model/GlobalFunction.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"

#include <array>
#include <cmath>
#include <optional>

// The conversion is specified in single precision, operation by operation: a fused multiply-add
// would round differently and move points by a pixel at diagram edges.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace {

enum Quadrant { NorthEast, NorthWest, SouthEast, SouthWest, kQuadrants };

// A null point means that the quadrant is empty; the distance counts only when a point is set.
struct Nearest {
    const EtyPicMapCoorRelation* point = nullptr;
    float distance = 0;
};

// An identifier may be text or a number: 12 and "12" both give the key 12. A missing value gives
// an empty text.
std::string textOf(const platform::Json& value) {
    if (const std::string* text = value.asString()) return *text;
    return value.isPresent() ? value.dump() : std::string();
}

// The divisors cannot be zero with the pairs passed here: the east point lies strictly east of x
// and the west one does not, and likewise for north and south. With west at mapX 113 and picX 100,
// and east at mapX 114 and picX 300, x = 113.25 gives picX 150.
platform::Point interpolate(float x, float y, const EtyPicMapCoorRelation& west,
                            const EtyPicMapCoorRelation& east, const EtyPicMapCoorRelation& north,
                            const EtyPicMapCoorRelation& south) {
    const float picX = west.picX + (east.picX - west.picX) * ((x - west.mapX) / (east.mapX - west.mapX));
    // Measured from the north point downwards, so a position a quarter of the way south gets a
    // quarter of the pixel distance.
    const float picY =
        north.picY + (south.picY - north.picY) * ((north.mapY - y) / (north.mapY - south.mapY));
    return {picX, picY};
}

}  // namespace

SimPicCoorMapping::CoordsByPicture SimPicCoorMapping::readCoords() {
    const auto bytes = platform::readFileOfAtMost(platform::AppHome::resources() / "coor.txt",
                                                  platform::AppHome::kMaxResourceLength);
    return bytes ? readCoords(platform::textOf(*bytes)) : CoordsByPicture{};
}

SimPicCoorMapping::CoordsByPicture SimPicCoorMapping::readCoords(std::string_view jsonText) {
    CoordsByPicture coords;
    const std::optional<platform::Json> parsed = platform::Json::parse(jsonText);
    if (!parsed) return coords;
    for (const platform::Json& item : parsed->items()) {
        if (!item.isObject()) continue;
        EtyPicMapCoorRelation point;
        point.objid = textOf(item["ID"]);
        point.picId = textOf(item["PicId"]);
        point.picX = GlobalFunction::getSaveFloat(item["PicX"]);
        point.picY = GlobalFunction::getSaveFloat(item["PicY"]);
        point.mapX = GlobalFunction::getSaveFloat(item["mapX"]);
        point.mapY = GlobalFunction::getSaveFloat(item["mapY"]);
        // picId was set above, even if to an empty text, so reading it is valid. The point is
        // moved only inside push_back, after the key has been used.
        coords[*point.picId].push_back(std::move(point));
    }
    return coords;
}

float SimPicCoorMapping::getDisX1(float x1, float x2, float y1, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

platform::Point SimPicCoorMapping::calPointWithX(float x, float y, const Coords& coords) {
    std::array<Nearest, kQuadrants> nearest{};
    for (const EtyPicMapCoorRelation& point : coords) {
        const float distance = getDisX1(x, point.mapX, y, point.mapY);
        const bool east = point.mapX > x;   // the same longitude counts as west
        const bool north = point.mapY > y;  // the same latitude counts as south
        Nearest& kept = nearest[north ? (east ? NorthEast : NorthWest) : (east ? SouthEast : SouthWest)];
        // The strict compare keeps the earlier point in file order when two are equally far. A
        // point exactly at the position falls in the south-west quadrant with distance 0.
        if (!kept.point || distance < kept.distance) kept = {&point, distance};
    }
    const bool pairA = nearest[SouthWest].point && nearest[NorthEast].point;
    const bool pairB = nearest[NorthWest].point && nearest[SouthEast].point;
    // A pair counts only when both its quadrants have a point. With both pairs complete the
    // smaller sum of distances wins, so 0.3 + 0.2 beats 0.4 + 0.2; equal sums go to the north-west
    // and south-east pair.
    const bool useA = pairA && (!pairB || nearest[SouthWest].distance + nearest[NorthEast].distance <
                                              nearest[NorthWest].distance + nearest[SouthEast].distance);
    if (useA) {
        const auto& southWest = *nearest[SouthWest].point;
        const auto& northEast = *nearest[NorthEast].point;
        // Two opposite corners fix all four sides: the south-west point serves as both west and
        // south, the north-east one as both east and north.
        return interpolate(x, y, southWest, northEast, northEast, southWest);
    }
    if (pairB) {
        const auto& northWest = *nearest[NorthWest].point;
        const auto& southEast = *nearest[SouthEast].point;
        return interpolate(x, y, northWest, southEast, northWest, southEast);
    }
    // Without a complete diagonal there is nothing to interpolate between, and isOnPicture rejects
    // this result.
    return {0, 0};
}

platform::Point SimPicCoorMapping::calPointWithEvent(const EtyEvent& event, const Coords& coords) {
    return calPointWithX(event.x, event.y, coords);
}
