#include "platform/services/SampleCityPlaces.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bytes.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/services/Location.h"

#include <algorithm>
#include <cmath>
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
        if (const std::string* text = json[key].asString()) placemark.*part = *text;
    }
    return placemark;
}

void overlay(Placemark& onto, const Placemark& from) {
    for (const auto& [key, part] : kParts) {
        if (from.*part) onto.*part = from.*part;
    }
}

}  // namespace

const SampleCityPlaces& SampleCityPlaces::shared() {
    static const SampleCityPlaces places =
        load(AppHome::resources() / kFileName).value_or(SampleCityPlaces{});
    return places;
}

std::optional<SampleCityPlaces> SampleCityPlaces::load(const std::filesystem::path& path) {
    const auto bytes = readFile(path);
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
    for (const Json& item : json["areas"].items()) {
        const auto position = coordinateOf(item);
        const auto radius = item["radius"].asDouble();
        if (!position || !radius || !(*radius > 0)) continue;
        places.areas_.push_back({*position, *radius, partsOf(item)});
    }
    std::stable_sort(places.areas_.begin(), places.areas_.end(),
                     [](const Area& a, const Area& b) { return a.radius > b.radius; });
    return places;
}

std::optional<Placemark> SampleCityPlaces::placemarkAt(Coordinate2D point) const {
    std::optional<Placemark> placemark;
    for (const Area& area : areas_) {
        if (distanceInMetres(area.centre, point) > area.radius) continue;
        if (!placemark) placemark.emplace();
        overlay(*placemark, area.parts);
    }
    return placemark;
}

}  // namespace platform
