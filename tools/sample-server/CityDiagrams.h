#pragma once
#include "tools/sample-server/CityMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sampleserver {

// The schematic diagrams of the sample city: each shows the roads of cityMap() inside a box of the
// map, drawn to scale with north up. Every road on a diagram is cut into links at its crossings and
// along long runs, and each link is a grey area of its own with a seed pixel on it, so a device that
// flood-fills from the seeds colours one link at a time.

struct DiagramLink {
    std::string id;        // the live-state id, unique across diagrams
    const CityRoad* road;  // the road the link is a stretch of
    double roadFraction;   // the link's middle along its road: 0 at `from`, 1 at `to`
    int x, y;              // the seed pixel, on the link's grey area
};

// Where a road's camera icon goes: a pixel on the road's centre line.
struct DiagramCameraSpot {
    const CityRoad* road;
    int x, y;
};

struct DiagramLabel {
    static constexpr int kTextSize = 13;
    std::string text;
    int x, y;  // top-left corner
};

struct CityDiagram {
    // What a pixel shows; any other value of a cell is the index of the link it belongs to. A cut
    // is the narrow stripe between two links of one road.
    enum Cell : std::int16_t { Ground = -1, Junction = -2, Cut = -3 };

    std::string id;
    std::string name;
    int width = 0, height = 0;
    std::vector<DiagramLink> links;
    std::vector<DiagramCameraSpot> cameraSpots;
    std::vector<DiagramLabel> roadLabels;
    std::vector<std::int16_t> cells;  // per pixel, row after row

    int cellAt(int x, int y) const { return cells[size_t(y) * size_t(width) + size_t(x)]; }
};

// The diagrams in the order the diagram list gives them, made once.
const std::vector<CityDiagram>& cityDiagrams();
// Nothing when the id is none of the city's.
const CityDiagram* findCityDiagram(std::string_view id);

// The app package's reference points of a diagram: a 3 x 3 grid over its map box, each pixel with
// the map position drawn there, so any position on the diagram has one in every quadrant around it.
struct DiagramReferencePoint {
    int x, y;
    GeoPoint at;
};
std::vector<DiagramReferencePoint> referencePointsOf(const CityDiagram& diagram);

// Where the water of the city lies on a diagram, for its pictures (pixels).
struct DiagramWater {
    struct River {
        double x1, y1, x2, y2, width;
    };
    struct Lake {
        double x, y, radius;
    };
    std::vector<River> rivers;
    std::vector<Lake> lakes;
};
DiagramWater waterOf(const CityDiagram& diagram);

}  // namespace sampleserver
