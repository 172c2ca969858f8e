#include "tools/sample-server/CityDiagrams.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace sampleserver {

namespace {

constexpr int kMargin = 24;
constexpr int kTitleBand = 44;             // the name and the legend sit above the map box
constexpr double kLongestLink = 130;       // longer runs between crossings are cut into several links
constexpr double kLongestStreetLink = 60;  // streets' links are shorter, and share their grey area
constexpr double kHalfCut = 1.5;           // a cut is a 3-pixel stripe across the road
constexpr double kShortestLink = 8;        // shorter leftovers are drawn as part of the junction
constexpr double kShortestRoad = 50;       // a road that only grazes the map box is left off
constexpr int kLabelSize = DiagramLabel::kTextSize;
constexpr double kKmPerDegreeLatitude = 111.0;

// A box of the map in km from the centre (north, east), drawn at a fixed scale.
struct DiagramArea {
    const char* id;
    const char* name;
    double south, north, west, east;
    double pixelsPerKm;
};

constexpr DiagramArea kDiagrams[] = {
    {"11", "敦梅市主干路网", -8.4, 8.4, -5.6, 8.6, 36}, {"12", "老城区路网", -3.3, 3.3, -5.2, 4.2, 64},
    {"13", "滨江区路网", -4.4, 5.0, 1.2, 8.4, 52},      {"14", "北湖区路网", 2.6, 8.3, -5.3, 5.4, 52},
    {"15", "南山区路网", -8.3, -1.5, -5.3, 5.4, 52},
};

struct Point {
    double x = 0, y = 0;
};

// Half the width of a road on the diagrams: ring roads 14 pixels wide, avenues 10, streets 6.
double halfWidthOf(RoadClass roadClass) {
    switch (roadClass) {
        case RoadClass::Ring:
            return 7;
        case RoadClass::Avenue:
            return 5;
        case RoadClass::Street:
            return 3;
    }
    return 3;
}

// A street's links along one run between crossings are not cut apart: they share one grey area, as
// the links of narrow roads do on the real diagrams, and the device colours it from the first of them.
bool cutsBetweenLinks(RoadClass roadClass) {
    return roadClass != RoadClass::Street;
}

// Km from the centre to pixels of one diagram, the same scale both ways.
class Projection {
public:
    explicit Projection(const DiagramArea& area) : area_(area) {}
    int width() const {
        return int(std::lround((area_.east - area_.west) * area_.pixelsPerKm)) + 2 * kMargin;
    }
    int height() const {
        return int(std::lround((area_.north - area_.south) * area_.pixelsPerKm)) + 2 * kMargin + kTitleBand;
    }
    Point pixelOf(double north, double east) const {
        return {kMargin + (east - area_.west) * area_.pixelsPerKm,
                kMargin + kTitleBand + (area_.north - north) * area_.pixelsPerKm};
    }
    Point pixelOf(GeoPoint point) const {
        const GeoPoint centre = cityMap().centre;
        const double kmPerDegreeLongitude =
            kKmPerDegreeLatitude * std::cos(centre.latitude * std::acos(-1.0) / 180);
        return pixelOf((point.latitude - centre.latitude) * kKmPerDegreeLatitude,
                       (point.longitude - centre.longitude) * kmPerDegreeLongitude);
    }
    double pixels(double km) const { return km * area_.pixelsPerKm; }

private:
    const DiagramArea& area_;
};

// One road on one diagram: its centre line in pixels, measured by `s` from the road's `from` end.
struct RoadLine {
    const CityRoad* road;
    double halfWidth;
    Point from;
    Point unit;     // along the road
    double length;  // the whole road, in pixels
    double s0, s1;  // the part inside the map box
    struct Stretch {
        double s0, s1;
        int cell;  // a link index, Junction, or Ground for a cut
    };
    std::vector<Stretch> stretches;  // in order along the road

    Point at(double s) const { return {from.x + unit.x * s, from.y + unit.y * s}; }
    double along(double x, double y) const { return (x - from.x) * unit.x + (y - from.y) * unit.y; }
    double across(double x, double y) const {
        return std::abs((x - from.x) * unit.y - (y - from.y) * unit.x);
    }
    int cellAlong(double s) const {
        for (const Stretch& stretch : stretches) {
            if (s >= stretch.s0 && s <= stretch.s1) return stretch.cell;
        }
        return CityDiagram::Junction;
    }
};

// The part of the road inside the map box (Liang-Barsky), or nothing when too little of it is.
std::optional<RoadLine> roadLineOn(const CityRoad& road, const Projection& projection, int width,
                                   int height) {
    const Point a = projection.pixelOf(road.from);
    const Point b = projection.pixelOf(road.to);
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    const double limits[4][2] = {{-dx, a.x - kMargin},
                                 {dx, width - kMargin - a.x},
                                 {-dy, a.y - kMargin - kTitleBand},
                                 {dy, height - kMargin - a.y}};
    for (const auto& [p, q] : limits) {
        if (p == 0) {
            if (q < 0) return std::nullopt;
            continue;
        }
        const double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        if (p > 0) t1 = std::min(t1, t);
    }
    const double length = std::hypot(dx, dy);
    if (t1 <= t0 || (t1 - t0) * length < kShortestRoad) return std::nullopt;
    return RoadLine{
        &road, halfWidthOf(road.roadClass), a, {dx / length, dy / length}, length, t0 * length, t1 * length,
        {}};
}

struct Zone {
    double s0, s1;
};

// Around a crossing both roads leave their grey out for as far as their bands could touch, which
// is farther the flatter the angle, so no link of one road ever meets a link of the other.
void addCrossingZones(const RoadLine& a, const RoadLine& b, std::vector<Zone>& zonesA,
                      std::vector<Zone>& zonesB) {
    const double sine = a.unit.x * b.unit.y - a.unit.y * b.unit.x;
    if (std::abs(sine) < 0.05) return;  // parallel roads do not cross
    const double rx = b.from.x - a.from.x, ry = b.from.y - a.from.y;
    const double sA = (rx * b.unit.y - ry * b.unit.x) / sine;
    const double sB = (rx * a.unit.y - ry * a.unit.x) / sine;
    const double cosine = a.unit.x * b.unit.x + a.unit.y * b.unit.y;
    const double half = std::max(a.halfWidth, b.halfWidth);
    const double gap = (half * (1 + std::abs(cosine)) + 2) / std::abs(sine) + 2;
    const double reach = half + 3;  // a road that ends just short of another still meets it
    if (sA < -reach || sA > a.length + reach || sB < -reach || sB > b.length + reach) return;
    if (sA < a.s0 - gap || sA > a.s1 + gap || sB < b.s0 - gap || sB > b.s1 + gap) return;
    zonesA.push_back({sA - gap, sA + gap});
    zonesB.push_back({sB - gap, sB + gap});
}

// The links of one road: the runs between its crossings, long runs cut into even pieces.
void cutIntoLinks(RoadLine& line, std::vector<Zone> zones, std::vector<DiagramLink>& links,
                  const std::string& diagramId) {
    std::sort(zones.begin(), zones.end(), [](const Zone& x, const Zone& y) { return x.s0 < y.s0; });
    double s = line.s0;
    const auto addRun = [&](double from, double to) {
        if (to - from < kShortestLink) {
            line.stretches.push_back({from, to, CityDiagram::Junction});
            return;
        }
        const double longest = cutsBetweenLinks(line.road->roadClass) ? kLongestLink : kLongestStreetLink;
        const int pieces = int(std::ceil((to - from) / longest));
        const double piece = (to - from) / pieces;
        const double halfCut = cutsBetweenLinks(line.road->roadClass) ? kHalfCut : 0;
        for (int i = 0; i < pieces; ++i) {
            const double start = from + i * piece + (i > 0 ? halfCut : 0);
            const double end = from + (i + 1) * piece - (i + 1 < pieces ? halfCut : 0);
            if (i > 0 && halfCut > 0)
                line.stretches.push_back({start - 2 * halfCut, start, CityDiagram::Cut});
            const double middle = (start + end) / 2;
            const Point seed = line.at(middle);
            char id[32];
            std::snprintf(id, sizeof id, "%s%03zu", diagramId.c_str(), links.size() + 1);
            line.stretches.push_back({start, end, int(links.size())});
            links.push_back(
                {id, line.road, middle / line.length, int(std::lround(seed.x)), int(std::lround(seed.y))});
        }
    };
    for (const Zone& zone : zones) {
        if (zone.s0 >= line.s1) break;
        if (zone.s0 > s) addRun(s, std::min(zone.s0, line.s1));
        line.stretches.push_back({std::max(zone.s0, line.s0), zone.s1, CityDiagram::Junction});
        s = std::max(s, zone.s1);
    }
    if (line.s1 > s) addRun(s, line.s1);
}

// Every pixel within half a road of a centre line belongs to that road; where two roads claim one
// pixel it is junction.
void paintCells(CityDiagram& diagram, const std::vector<RoadLine>& lines) {
    diagram.cells.assign(size_t(diagram.width) * size_t(diagram.height), CityDiagram::Ground);
    std::vector<std::uint8_t> claims(diagram.cells.size(), 0);
    for (const RoadLine& line : lines) {
        const Point a = line.at(line.s0), b = line.at(line.s1);
        const double half = line.halfWidth;
        const int left = std::max(0, int(std::floor(std::min(a.x, b.x) - half - 1)));
        const int right = std::min(diagram.width - 1, int(std::ceil(std::max(a.x, b.x) + half + 1)));
        const int upper = std::max(0, int(std::floor(std::min(a.y, b.y) - half - 1)));
        const int lower = std::min(diagram.height - 1, int(std::ceil(std::max(a.y, b.y) + half + 1)));
        for (int y = upper; y <= lower; ++y) {
            for (int x = left; x <= right; ++x) {
                const double s = line.along(x, y);
                if (s < line.s0 || s > line.s1 || line.across(x, y) > half) continue;
                const size_t index = size_t(y) * size_t(diagram.width) + size_t(x);
                diagram.cells[index] = ++claims[index] > 1 ? CityDiagram::Junction : line.cellAlong(s);
            }
        }
    }
}

// The name beside the middle of the road's longest link: above a level road, right of a steep one,
// and always inside the picture.
DiagramLabel labelOf(const RoadLine& line, int pictureWidth) {
    const RoadLine::Stretch* longest = nullptr;
    for (const RoadLine::Stretch& stretch : line.stretches) {
        if (stretch.cell >= 0 && (!longest || stretch.s1 - stretch.s0 > longest->s1 - longest->s0))
            longest = &stretch;
    }
    const Point middle = line.at(longest ? (longest->s0 + longest->s1) / 2 : (line.s0 + line.s1) / 2);
    const int width = int(line.road->name.size() / 3) * kLabelSize;  // the names are CJK, three bytes each
    const auto inside = [&](int x) { return std::clamp(x, 4, pictureWidth - width - 4); };
    if (std::abs(line.unit.x) >= std::abs(line.unit.y))
        return {line.road->name, inside(int(middle.x) - width / 2),
                int(middle.y - line.halfWidth) - 4 - kLabelSize - 4};
    return {line.road->name, inside(int(middle.x + line.halfWidth) + 4), int(middle.y) - kLabelSize / 2};
}

// A marker placed beside its road, as a survey slip would: the device finds no road under it and
// leaves that link grey. The first link whose spot a little off the road is bare ground takes it.
void seedOneLinkOffItsRoad(CityDiagram& diagram, const std::vector<RoadLine>& lines) {
    for (const RoadLine& line : lines) {
        for (const RoadLine::Stretch& stretch : line.stretches) {
            if (stretch.cell < 0) continue;
            DiagramLink& link = diagram.links[size_t(stretch.cell)];
            const double offset = line.halfWidth + 4;
            const int x = int(std::lround(link.x + line.unit.y * offset));
            const int y = int(std::lround(link.y - line.unit.x * offset));
            if (x < 0 || y < 0 || x >= diagram.width || y >= diagram.height) continue;
            if (diagram.cellAt(x, y) != CityDiagram::Ground) continue;
            link.x = x;
            link.y = y;
            return;
        }
    }
}

CityDiagram makeDiagram(const DiagramArea& area) {
    const Projection projection(area);
    CityDiagram diagram;
    diagram.id = area.id;
    diagram.name = area.name;
    diagram.width = projection.width();
    diagram.height = projection.height();
    std::vector<RoadLine> lines;
    for (const CityRoad& road : cityMap().roads) {
        if (auto line = roadLineOn(road, projection, diagram.width, diagram.height)) lines.push_back(*line);
    }
    std::vector<std::vector<Zone>> zones(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t j = i + 1; j < lines.size(); ++j)
            addCrossingZones(lines[i], lines[j], zones[i], zones[j]);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        cutIntoLinks(lines[i], zones[i], diagram.links, diagram.id);
        const Point spot = lines[i].at(lines[i].s0 + 0.3 * (lines[i].s1 - lines[i].s0));
        diagram.cameraSpots.push_back({lines[i].road, int(std::lround(spot.x)), int(std::lround(spot.y))});
        diagram.roadLabels.push_back(labelOf(lines[i], diagram.width));
    }
    paintCells(diagram, lines);
    if (area.id == std::string_view(kDiagrams[0].id)) seedOneLinkOffItsRoad(diagram, lines);
    return diagram;
}

}  // namespace

const std::vector<CityDiagram>& cityDiagrams() {
    static const std::vector<CityDiagram> diagrams = [] {
        std::vector<CityDiagram> made;
        for (const DiagramArea& area : kDiagrams) made.push_back(makeDiagram(area));
        return made;
    }();
    return diagrams;
}

const CityDiagram* findCityDiagram(std::string_view id) {
    for (const CityDiagram& diagram : cityDiagrams()) {
        if (diagram.id == id) return &diagram;
    }
    return nullptr;
}

std::vector<DiagramReferencePoint> referencePointsOf(const CityDiagram& diagram) {
    std::vector<DiagramReferencePoint> points;
    for (const DiagramArea& area : kDiagrams) {
        if (diagram.id != area.id) continue;
        const Projection projection(area);
        const GeoPoint centre = cityMap().centre;
        const double kmPerDegreeLongitude =
            kKmPerDegreeLatitude * std::cos(centre.latitude * std::acos(-1.0) / 180);
        for (const double north : {area.north, (area.north + area.south) / 2, area.south}) {
            for (const double east : {area.west, (area.west + area.east) / 2, area.east}) {
                const Point pixel = projection.pixelOf(north, east);
                points.push_back({int(std::lround(pixel.x)),
                                  int(std::lround(pixel.y)),
                                  {centre.latitude + north / kKmPerDegreeLatitude,
                                   centre.longitude + east / kmPerDegreeLongitude}});
            }
        }
    }
    return points;
}

DiagramWater waterOf(const CityDiagram& diagram) {
    const CityWater& water = cityMap().water;
    for (const DiagramArea& area : kDiagrams) {
        if (diagram.id != area.id) continue;
        const Projection projection(area);
        const Point riverSouth = projection.pixelOf(water.riverSouth);
        const Point riverNorth = projection.pixelOf(water.riverNorth);
        const Point lake = projection.pixelOf(water.lakeCentre);
        return {
            {{riverSouth.x, riverSouth.y, riverNorth.x, riverNorth.y, projection.pixels(water.riverWidthKm)}},
            {{lake.x, lake.y, projection.pixels(water.lakeRadiusKm)}}};
    }
    return {};
}

}  // namespace sampleserver
