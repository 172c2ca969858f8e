/*
 * Places cameras, enforcement cameras and ramps on the roads of the city map and does the flat
 * geometry this rests on. The first call of cityCameras() builds everything road by road, and
 * later calls share the result unchanged. One random sequence with a fixed seed runs through the
 * roads in turn, so an extra draw for one road changes those after it. The items point to roads in
 * cityMap(), which must stay where they are, and the lookups return pointers into the shared list.
 */
#include "tools/sample-server/CityCameras.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sampleserver {

namespace {

constexpr double kMetresPerDegreeLatitude = 111'000;
constexpr double kMetresBetweenCameras = 650;
constexpr int kFewestCamerasOnARoad = 4;
constexpr double kRampOffset = 0.004;  // of the road's length, either side of the crossing

// Places beside the roads that mid-block cameras are named after.
const std::vector<std::string> kLandmarks = {
    "体育馆",   "图书馆", "人民医院", "第一中学", "实验小学", "百货大楼",   "市民广场", "汽车总站",
    "文化宫",   "科技园", "工业园",   "会展中心", "电视塔",   "农贸市场",   "公交总站", "消防站",
    "邮政大楼", "大剧院", "博物馆",   "植物园",   "湿地公园", "客运码头",   "物流园",   "职业学院",
    "税务大厦", "供电局", "自来水厂", "老街",     "商业街",   "加油站",     "隧道口",   "高架桥",
    "跨江大桥", "立交桥", "环岛",     "收费站",   "儿童公园", "妇幼保健院", "师范学院", "长途客运站",
};

struct FastRoad {
    const char* road;
    const char* policeType;
};

// The roads built for through traffic; every other road is a city road ("4001").
constexpr FastRoad kFastRoads[] = {
    {"环城北路", "4002"}, {"环城南路", "4002"}, {"解放大道", "4002"},
    {"敦梅大道", "4002"}, {"北湖大道", "4002"}, {"东岭大道", "4003"},
};

struct Enforcement {
    std::vector<int> speedLimits;
    std::vector<std::string> catches;
};

// Returns a reference to one of three statics, so callers may keep it. A type other than "4002" or
// "4003" gets the city road's values.
const Enforcement& enforcementFor(const std::string& policeType) {
    static const Enforcement kCityRoad{{40, 50, 60},
                                       {"闯红灯抓拍", "超速抓拍", "违法停车抓拍", "压线变道抓拍"}};
    static const Enforcement kFastRoad{{60, 70, 80},
                                       {"超速抓拍", "区间测速起点", "区间测速终点", "占用应急车道抓拍"}};
    static const Enforcement kHighway{{100, 120}, {"超速抓拍", "区间测速起点", "区间测速终点"}};
    if (policeType == "4003") return kHighway;
    return policeType == "4002" ? kFastRoad : kCityRoad;
}

// Names must match the map's exactly: a road not found here counts as a city road and so gets no
// ramps.
std::string policeTypeOf(const CityRoad& road) {
    for (const FastRoad& fast : kFastRoads) {
        if (road.name == fast.road) return fast.policeType;
    }
    return "4001";
}

// Ids read as the road's number, then the item's place on it: 20103 is road 1's third camera.
std::string idOf(int kind, size_t roadIndex, size_t place) {
    // Ids stay distinct up to 99 items a road and 199 roads: the last such camera is 39999, just
    // below the kind at 40000.
    return std::to_string(kind + int(roadIndex + 1) * 100 + int(place + 1));
}

struct Spot {
    double fraction;
    std::string name;
};

// A camera at every crossing, and landmarks spread evenly between them.
std::vector<Spot> cameraSpots(const CityRoad& road, const std::vector<std::string>& landmarks,
                              SeededRandom& random) {
    std::vector<Spot> spots;
    for (const CityRoad& other : cityMap().roads) {
        if (&other == &road) continue;
        if (const auto fraction = crossingOf(road, other))
            spots.push_back({*fraction, road.name + other.name + "口"});
    }
    const int total =
        std::max(kFewestCamerasOnARoad,
                 int(std::lround(distanceInMetres(road.from, road.to) / kMetresBetweenCameras)));
    // A road of 3900 m asks for 6 cameras; with 3 crossings 3 more go between, and with 6
    // crossings still 2. The landmarks must number at least this many, and four more to keep clear
    // of the names placeEnforcement takes.
    const int between = std::max(2, total - int(spots.size()));
    for (int i = 0; i < between; ++i) {
        const double jitter = (random.unit() - 0.5) * 0.6;
        // Jitter leaves each camera within 0.2 to 0.8 of its own slot, so they keep their order:
        // with 3 slots the second lies between 0.4 and 0.6.
        spots.push_back({(i + 0.5 + jitter) / between, road.name + landmarks[size_t(i)]});
    }
    // Ids are numbered in this order, so they rise along the road.
    std::ranges::sort(spots, {}, &Spot::fraction);
    return spots;
}

void placeCameras(CityCameras& city, size_t roadIndex, const std::vector<std::string>& landmarks,
                  SeededRandom& random) {
    const CityRoad& road = cityMap().roads[roadIndex];
    const std::vector<Spot> spots = cameraSpots(road, landmarks, random);
    for (size_t place = 0; place < spots.size(); ++place) {
        const double fraction = spots[place].fraction;
        city.cameras.push_back(
            {idOf(20000, roadIndex, place), spots[place].name, &road, fraction, road.pointAt(fraction)});
    }
}

// Two to four per road, named after landmarks that no camera of the road uses.
void placeEnforcement(CityCameras& city, size_t roadIndex, const std::vector<std::string>& landmarks,
                      SeededRandom& random) {
    const CityRoad& road = cityMap().roads[roadIndex];
    const std::string policeType = policeTypeOf(road);
    const Enforcement& kind = enforcementFor(policeType);
    const int count = random.between(2, 4);
    for (int i = 0; i < count; ++i) {
        const std::string& landmark = landmarks[landmarks.size() - 1 - size_t(i)];
        city.enforcement.push_back({idOf(40000, roadIndex, size_t(i)), road.name + landmark, &road,
                                    road.pointAt((i + random.unit()) / count), policeType,
                                    random.pick(kind.speedLimits), random.pick(kind.catches)});
    }
}

// An entrance and an exit where a fast road crosses another road.
void placeRamps(CityCameras& city, size_t roadIndex) {
    const CityRoad& road = cityMap().roads[roadIndex];
    if (policeTypeOf(road) == "4001") return;
    size_t place = 0;
    for (const CityRoad& other : cityMap().roads) {
        const auto fraction = &other == &road ? std::nullopt : crossingOf(road, other);
        if (!fraction) continue;
        for (const auto& [side, offset] : {std::pair{"入口", -kRampOffset}, std::pair{"出口", kRampOffset}}) {
            // The place runs on across crossings, so road 1's first crossing has entrance 60101
            // and exit 60102. Near a road's end the offset is cut: a crossing at 0.002 puts the
            // entrance at 0 rather than -0.002.
            city.ramps.push_back({idOf(60000, roadIndex, place++), road.name + other.name + side, &road,
                                  road.pointAt(std::clamp(*fraction + offset, 0.0, 1.0))});
        }
    }
}

CityCameras makeCameras() {
    CityCameras city;
    SeededRandom random(kCitySeed ^ 0x5eedca3e7aULL);
    for (size_t roadIndex = 0; roadIndex < cityMap().roads.size(); ++roadIndex) {
        std::vector<std::string> landmarks = kLandmarks;
        // Shuffles this road's copy from the back, swapping entry i with one of 0 to i. Both
        // placements below must get the same shuffled list, as cameras take names from its front
        // and enforcement cameras from its end.
        for (size_t i = landmarks.size() - 1; i > 0; --i)
            std::swap(landmarks[i], landmarks[random.next() % (i + 1)]);
        placeCameras(city, roadIndex, landmarks, random);
        placeEnforcement(city, roadIndex, landmarks, random);
        placeRamps(city, roadIndex);
    }
    return city;
}

// Flat coordinates in metres around the city centre.
struct Flat {
    double east, north;
};

Flat flat(GeoPoint point) {
    const double metresPerDegreeLongitude =
        kMetresPerDegreeLatitude * std::cos(cityMap().centre.latitude * M_PI / 180);
    return {(point.longitude - cityMap().centre.longitude) * metresPerDegreeLongitude,
            (point.latitude - cityMap().centre.latitude) * kMetresPerDegreeLatitude};
}

double cross(Flat a, Flat b) {
    return a.east * b.north - a.north * b.east;
}

Flat minus(Flat a, Flat b) {
    return {a.east - b.east, a.north - b.north};
}

}  // namespace

const CityCamera* CityCameras::camera(std::string_view id) const {
    const auto found = std::ranges::find(cameras, id, &CityCamera::id);
    return found == cameras.end() ? nullptr : &*found;
}

// Keeps the list's order, so a road's cameras come from its start to its end; an unknown name
// gives an empty list.
std::vector<const CityCamera*> CityCameras::onRoad(std::string_view roadName) const {
    std::vector<const CityCamera*> found;
    for (const CityCamera& camera : cameras) {
        if (camera.road->name == roadName) found.push_back(&camera);
    }
    return found;
}

std::vector<const CityCamera*> CityCameras::inDistrict(std::string_view district) const {
    std::vector<const CityCamera*> found;
    for (const CityCamera& camera : cameras) {
        if (camera.road->district == district) found.push_back(&camera);
    }
    return found;
}

const CityCameras& cityCameras() {
    static const CityCameras city = makeCameras();
    return city;
}

double distanceInMetres(GeoPoint a, GeoPoint b) {
    const Flat d = minus(flat(a), flat(b));
    return std::hypot(d.east, d.north);
}

double distanceToRoad(GeoPoint point, const CityRoad& road) {
    const Flat p = flat(point), from = flat(road.from), along = minus(flat(road.to), from);
    const double length2 = along.east * along.east + along.north * along.north;
    const Flat offset = minus(p, from);
    // Projects the point onto the road. For a road 1000 m due east, a point 1300 m east and 400 m
    // north of its start gives 1.3, cut to 1, and so 500 m to the road's end. A road of no length
    // takes 0 instead of dividing by zero.
    const double t =
        length2 > 0 ? std::clamp((offset.east * along.east + offset.north * along.north) / length2, 0.0, 1.0)
                    : 0;
    return distanceInMetres(point, road.pointAt(t));
}

std::optional<double> crossingOf(const CityRoad& a, const CityRoad& b) {
    const Flat p = flat(a.from), r = minus(flat(a.to), p);
    const Flat q = flat(b.from), s = minus(flat(b.to), q);
    const double denominator = cross(r, s);
    if (std::abs(denominator) < 1e-9) return std::nullopt;  // parallel
    // t is the fraction along a and u the one along b, so the order of the arguments matters. With
    // a from (0, 0) to (1000, 0) and b from (250, -100) to (250, 100), the denominator is 200000,
    // t is 0.25 and u is 0.5. Roads that just touch at an end still count as crossing.
    const double t = cross(minus(q, p), s) / denominator;
    const double u = cross(minus(q, p), r) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1) return std::nullopt;
    return t;
}

}  // namespace sampleserver
