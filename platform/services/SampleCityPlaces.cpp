/*
 * Reads one city from JSON and answers two kinds of search on it: from a point to address parts,
 * and from address text to places. The data passes from load to fromJson, which drops unusable
 * entries and sorts the areas from largest to smallest, an order that placemarkAt and allPlaces
 * both depend on. placesNamed tidies its text and tries it through placesMatching in three passes,
 * from strict to loose, over a list that allPlaces builds anew for each non-empty text. The
 * searches are const and keep nothing between calls.
 */
#include "platform/services/SampleCityPlaces.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bytes.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/services/Location.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

namespace {

// The file's key for each part of a placemark.
const std::pair<const char*, std::optional<std::string> Placemark::*> kParts[] = {
    {"name", &Placemark::name},
    {"street", &Placemark::thoroughfare},
    {"number", &Placemark::subThoroughfare},
    {"district", &Placemark::subLocality},
    {"city", &Placemark::locality},
    {"province", &Placemark::administrativeArea},
};

// Nothing unless both numbers are there and in range, so callers test one optional for either
// failure. The limits themselves pass: a latitude of 90 is kept, 90.5 is not.
std::optional<Coordinate2D> coordinateOf(const Json& json) {
    const auto latitude = json["latitude"].asDouble();
    const auto longitude = json["longitude"].asDouble();
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return Coordinate2D{*latitude, *longitude};
}

Placemark partsOf(const Json& json) {
    Placemark placemark;
    for (const auto& [key, part] : kParts) {
        // Without text the part stays unset, and overlay passes over it. An empty string still
        // counts as set and replaces a larger area's value.
        if (const std::string* text = json[key].asString()) placemark.*part = *text;
    }
    return placemark;
}

// Parts set in `from` win and unset ones leave `onto` alone, so the order of calls decides: the
// last one overlaid prevails.
void overlay(Placemark& onto, const Placemark& from) {
    for (const auto& [key, part] : kParts) {
        if (from.*part) onto.*part = from.*part;
    }
}

// Metres from a point to a straight road, on a plane laid flat at the point (roads are a few km long).
double metresFromRoad(Coordinate2D point, Coordinate2D from, Coordinate2D to) {
    constexpr double kMetresPerDegree = 111320;
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it spans 55660
    // metres, half of a degree of latitude.
    const double across = std::cos(point.latitude * std::numbers::pi / 180);
    const auto flat = [&](Coordinate2D c) {
        return std::pair{(c.longitude - point.longitude) * across * kMetresPerDegree,
                         (c.latitude - point.latitude) * kMetresPerDegree};
    };
    const auto [ax, ay] = flat(from);
    const auto [bx, by] = flat(to);
    const double dx = bx - ax, dy = by - ay;
    const double length = dx * dx + dy * dy;
    // The point is the origin, and `length` is the squared length of the road. t is how far along
    // the road its nearest spot lies, held between the two ends. With ends at (-30, 40) and (90,
    // 40), t is 3600 / 14400 = 0.25, the spot is (0, 40) and the distance 40 metres. A road whose
    // ends coincide would divide by zero, so it takes t = 0.
    const double t = length > 0 ? std::clamp(-(ax * dx + ay * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(ax + t * dx, ay + t * dy);
}

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The names a place answers to: its own name, its street with the house number, and a road's street.
std::vector<std::string> namesOf(const Placemark& parts) {
    std::vector<std::string> names;
    if (parts.name) names.push_back(*parts.name);
    if (parts.thoroughfare && parts.subThoroughfare)
        names.push_back(*parts.thoroughfare + *parts.subThoroughfare);
    // A street alone is a name only for a place with nothing more specific. An area with a name
    // and a street but no number answers to its name, and an exact search for the street finds the
    // road instead.
    if (parts.thoroughfare && !parts.subThoroughfare && !parts.name) names.push_back(*parts.thoroughfare);
    return names;
}

// "人民路99号" without such a number in the table: the street itself.
std::string_view withoutHouseNumber(std::string_view address) {
    constexpr std::string_view kNumberSign = "号";
    if (!address.ends_with(kNumberSign)) return address;
    address.remove_suffix(kNumberSign.size());
    // Digits go only when the number sign followed them: "人民路99号" becomes "人民路", while "人民路99" was
    // returned unchanged above.
    while (!address.empty() && std::isdigit(static_cast<unsigned char>(address.back())))
        address.remove_suffix(1);
    return address;
}

}  // namespace

const SampleCityPlaces& SampleCityPlaces::shared() {
    // The static is set up on the first call only, so a failed load is not tried again while the
    // program runs.
    static const SampleCityPlaces places =
        load(AppHome::resources() / kFileName).value_or(SampleCityPlaces{});
    return places;
}

std::optional<SampleCityPlaces> SampleCityPlaces::load(const std::filesystem::path& path) {
    const auto bytes = readFileOfAtMost(path, AppHome::kMaxResourceLength);
    if (!bytes) return std::nullopt;
    const auto json = Json::parse(textOf(*bytes));
    if (!json) return std::nullopt;
    return fromJson(*json);
}

std::optional<SampleCityPlaces> SampleCityPlaces::fromJson(const Json& json) {
    const auto centre = coordinateOf(json["centre"]);
    if (!centre) return std::nullopt;
    SampleCityPlaces places;
    places.centre_ = *centre;
    for (const Json& name : json["cityNames"].items()) {
        // An empty name would be a prefix of every address and end the search for a leading city
        // name in placesNamed too early.
        if (const std::string* text = name.asString(); text && !text->empty())
            places.cityNames_.push_back(*text);
    }
    for (const Json& item : json["roads"].items()) {
        const std::string* street = item["street"].asString();
        const auto from = coordinateOf(item["from"]);
        const auto to = coordinateOf(item["to"]);
        if (!street || street->empty() || !from || !to) continue;
        const std::string* district = item["district"].asString();
        places.roads_.push_back({*street, district ? *district : std::string(), *from, *to});
    }
    for (const Json& item : json["areas"].items()) {
        const auto position = coordinateOf(item);
        const auto radius = item["radius"].asDouble();
        // The negated comparison also turns away a radius that is not a number.
        if (!position || !radius || !(*radius > 0)) continue;
        places.areas_.push_back({*position, *radius, partsOf(item)});
    }
    // Overlaying in this order lets smaller areas refine larger ones. The sort is stable, so of
    // two equal radii the one later in the file prevails.
    std::stable_sort(places.areas_.begin(), places.areas_.end(),
                     [](const Area& a, const Area& b) { return a.radius > b.radius; });
    return places;
}

bool SampleCityPlaces::isCityNamed(std::string_view name) const {
    // Trimming comes first so that a name made only of spaces counts as no name.
    name = trimmed(name);
    return name.empty() || std::any_of(cityNames_.begin(), cityNames_.end(), [&](const std::string& known) {
               return equalsIgnoringCase(known, name);
           });
}

std::optional<Placemark> SampleCityPlaces::placemarkAt(Coordinate2D point) const {
    std::optional<Placemark> placemark;
    for (const Area& area : areas_) {
        if (distanceInMetres(area.centre, point) > area.radius) continue;
        // Created by the first area that holds the point, even one without parts.
        if (!placemark) placemark.emplace();
        overlay(*placemark, area.parts);
    }
    if (placemark && placemark->thoroughfare) return placemark;
    const Road* nearest = nullptr;
    // Starts at the reach, so one variable serves as both the limit and the best distance so far.
    // A road exactly 120 metres away still counts, and of two equally near the later one is taken.
    double nearestMetres = kRoadReach;
    for (const Road& road : roads_) {
        const double metres = metresFromRoad(point, road.from, road.to);
        if (metres <= nearestMetres) nearest = &road, nearestMetres = metres;
    }
    if (!nearest) return placemark;
    if (!placemark) placemark.emplace();
    placemark->thoroughfare = nearest->street;
    if (!placemark->subLocality && !nearest->district.empty()) placemark->subLocality = nearest->district;
    return placemark;
}

// The named areas, smallest first, each with the parts of the larger areas around it (city, district),
// then the roads at their middles.
std::vector<SampleCityPlaces::Place> SampleCityPlaces::allPlaces() const {
    std::vector<Place> places;
    for (auto area = areas_.rbegin(); area != areas_.rend(); ++area) {
        // Areas that give only a city or district lend their parts to others but are not places to
        // find.
        if (!area->parts.name && !area->parts.thoroughfare) continue;
        Placemark parts;
        for (const Area& around : areas_) {
            // The strict comparison leaves out the area itself and others of its size.
            if (around.radius > area->radius &&
                distanceInMetres(around.centre, area->centre) <= around.radius)
                overlay(parts, around.parts);
        }
        overlay(parts, area->parts);
        // Undoes a name taken from a surrounding area; otherwise a house inside a named square
        // would answer to the square's name.
        parts.name = area->parts.name;
        places.push_back({parts, area->centre});
    }
    for (const Road& road : roads_) {
        const Coordinate2D middle{(road.from.latitude + road.to.latitude) / 2,
                                  (road.from.longitude + road.to.longitude) / 2};
        Placemark parts;
        for (const Area& around : areas_) {
            // Areas with a street of their own are passed over, so their house numbers do not end
            // up on the road.
            if (distanceInMetres(around.centre, middle) <= around.radius && !around.parts.thoroughfare)
                overlay(parts, around.parts);
        }
        // namesOf offers a street by itself only for a place without a name, so a name left here
        // would hide the road.
        parts.name.reset();
        parts.thoroughfare = road.street;
        if (!road.district.empty()) parts.subLocality = road.district;
        places.push_back({parts, middle});
    }
    return places;
}

std::vector<SampleCityPlaces::Place> SampleCityPlaces::placesMatching(std::string_view text,
                                                                      bool exactly) const {
    std::vector<Place> found;
    // Every name contains the empty text, so a loose search would return the whole city. "99号"
    // shrinks to it once its house number is removed.
    if (text.empty()) return found;
    for (const Place& place : allPlaces()) {
        const auto names = namesOf(place.parts);
        const bool matches = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return exactly ? name == text : name.find(text) != std::string::npos;
        });
        // Places are equal only when parts and position both agree, so two stretches of one street
        // with different middles both stay.
        if (matches && std::find(found.begin(), found.end(), place) == found.end()) found.push_back(place);
    }
    return found;
}

// The text as it stands and without a leading city name ("敦梅市人民路1号"); a name that only starts
// like the city's ("敦梅大道") is found as it stands first.
std::vector<SampleCityPlaces::Place> SampleCityPlaces::placesNamed(std::string_view address) const {
    address = trimmed(address);
    std::vector<std::string_view> texts{address};
    for (const std::string& city : cityNames_) {
        // An address that is just the city's name is not shortened, as nothing would be left to
        // look for.
        if (address.starts_with(city) && address.size() > city.size()) {
            texts.push_back(trimmed(address.substr(city.size())));
            break;
        }
    }
    for (const std::string_view text : texts) {
        if (auto exact = placesMatching(text, true); !exact.empty()) return exact;
    }
    // With "敦梅市" as a city name and "人民路" as a road, "敦梅市人民路99号" fails the exact pass, then
    // "敦梅市人民路" fails here and "人民路" finds the road.
    for (const std::string_view text : texts) {
        if (auto street = placesMatching(withoutHouseNumber(text), true); !street.empty()) return street;
    }
    for (const std::string_view text : texts) {
        if (auto holding = placesMatching(text, false); !holding.empty()) return holding;
    }
    return {};
}

std::string addressText(const Placemark& placemark) {
    std::string text;
    for (const auto* part :
         {&placemark.locality, &placemark.subLocality, &placemark.thoroughfare, &placemark.subThoroughfare}) {
        text += part->value_or("");
    }
    // A street makes the name unnecessary. Without one, "敦梅市" and the name "人民广场" give "敦梅市人民广场",
    // while a name the text already ends with is not written twice.
    if (!placemark.thoroughfare && placemark.name && !text.ends_with(*placemark.name))
        text += *placemark.name;
    return text;
}

}  // namespace platform
