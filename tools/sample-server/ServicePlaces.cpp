/*
 * Builds the directory of service places from the city map and a fixed seed, once, at the first
 * call of servicePlaces(). A single PlaceMaker makes the places one after another: brigades with
 * their squadrons district by district, then the other kinds from the planned tables. All of them
 * draw from its one random sequence, so adding, removing or reordering a place changes the roads,
 * numbers and phones of those made after it.
 */
#include "tools/sample-server/ServicePlaces.h"

#include <algorithm>

namespace sampleserver {

namespace {

constexpr const char* kAreaCode = "0569-";

// A place of one kind: its name after the city's, or after its district's short name.
struct PlannedPlace {
    const char* name;
    int district;  // index into the city's districts
    bool namedAfterCity;
};

// The district numbers in these tables go up to 3, so the city needs at least four districts.
constexpr PlannedPlace kQuickClaimPoints[] = {
    {"快处快赔服务中心", 0, true}, {"快处快赔服务点", 1, false}, {"快处快赔服务点", 2, false}};
constexpr PlannedPlace kCarParks[] = {
    {"清障停车场", 0, false}, {"清障停车场", 1, false}, {"清障停车场", 3, false}};
constexpr PlannedPlace kHospitals[] = {
    {"第一人民医院", 0, true}, {"中医院", 2, true}, {"人民医院", 1, false}, {"创伤急救中心", 3, false}};
constexpr PlannedPlace kInspectionStations[] = {{"机动车检测站", 2, false}, {"机动车检测站", 3, false}};
constexpr PlannedPlace kVehicleOffices[] = {{"车辆管理所", 2, true}, {"车辆管理所滨江分所", 1, true}};

// "老城区" is called "老城" in the names of its places.
std::string shortName(const std::string& district) {
    // The character takes several bytes, so the cut uses the suffix's own size rather than 1.
    const std::string suffix = "区";
    return district.ends_with(suffix) ? district.substr(0, district.size() - suffix.size()) : district;
}

// Turns a name and a district into a full place. Each call of make() takes its draws in a fixed
// order: road, position, house number, phone.
class PlaceMaker {
public:
    PlaceMaker() : random_(kCitySeed ^ 0x504c4143ULL) {}

    std::string phoneNumber() { return kAreaCode + std::to_string(random_.between(5000000, 8999999)); }

    // A place beside a road of the district, with a house number on that road.
    ServicePlace make(const std::string& id, std::string name, const std::string& district) {
        std::vector<CityRoad> roads;
        std::ranges::copy_if(cityMap().roads, std::back_inserter(roads),
                             [&](const CityRoad& road) { return road.district == district; });
        // The district must have at least one road, or there is nothing to pick from.
        const CityRoad& road = random_.pick(roads);
        GeoPoint point = road.pointAt(0.1 + 0.8 * random_.unit());
        // Moves the point about 44 metres north, so that it lies off the road's line.
        point.latitude += 0.0004;
        const std::string number = std::to_string(random_.between(1, 399)) + "号";
        return {id,
                std::move(name),
                cityMap().cityName + district + road.name + number,
                phoneNumber(),
                postcodeOf(district),
                district,
                point};
    }

    // Ids run on from firstID in table order: the four hospitals get 501 to 504.
    template <size_t N>
    std::vector<ServicePlace> makeAll(const PlannedPlace (&plans)[N], int firstID) {
        std::vector<ServicePlace> places;
        for (const PlannedPlace& plan : plans) {
            const std::string& district = cityMap().districts[size_t(plan.district)];
            const std::string prefix = plan.namedAfterCity ? cityMap().cityName : shortName(district);
            places.push_back(make(std::to_string(firstID++), prefix + plan.name, district));
        }
        return places;
    }

private:
    static std::string postcodeOf(const std::string& district) {
        const auto& districts = cityMap().districts;
        const auto index = std::ranges::find(districts, district) - districts.begin();
        // The district's position gives the third digit: the first district has 245000, the second
        // 246000. Six digits hold for up to five districts.
        return "24" + std::to_string(5 + index) + "000";
    }

    SeededRandom random_;
};

ServicePlaceDirectory makeDirectory() {
    ServicePlaceDirectory directory;
    PlaceMaker maker;
    int squadronID = 201;
    for (size_t i = 0; i < cityMap().districts.size(); ++i) {
        const std::string& district = cityMap().districts[i];
        ServicePlace brigade = maker.make(std::to_string(101 + i), district + "交警大队", district);
        // The duty desk's number must stay first, because the convenience points show only what
        // stands before the comma.
        brigade.phone += "," + maker.phoneNumber();  // the duty desk and the office
        directory.brigades.push_back(brigade);
        for (const char* squad : {"一中队", "二中队"}) {
            // Squadron ids run on across districts: 201 and 202 for the first, 203 and 204 for the
            // second.
            directory.squadrons.push_back(
                maker.make(std::to_string(squadronID++), shortName(district) + squad, district));
        }
    }
    directory.quickClaimPoints = maker.makeAll(kQuickClaimPoints, 301);
    directory.carParks = maker.makeAll(kCarParks, 401);
    directory.hospitals = maker.makeAll(kHospitals, 501);
    for (ServicePlace& hospital : directory.hospitals) hospital.phone += ",120";
    directory.inspectionStations = maker.makeAll(kInspectionStations, 601);
    directory.vehicleOffices = maker.makeAll(kVehicleOffices, 701);
    return directory;
}

}  // namespace

const ServicePlace& ServicePlaceDirectory::brigadeOf(const std::string& district) const {
    const auto found = std::ranges::find(brigades, district, &ServicePlace::district);
    // An unknown district falls back to the first brigade, so callers need no check, but the list
    // must not be empty.
    return found == brigades.end() ? brigades.front() : *found;
}

const ServicePlaceDirectory& servicePlaces() {
    static const ServicePlaceDirectory directory = makeDirectory();
    return directory;
}

}  // namespace sampleserver
