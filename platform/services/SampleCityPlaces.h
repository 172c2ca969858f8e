#pragma once
#include "platform/core/Coordinate.h"
#include "platform/services/Placemark.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Json;

// The sample city as the stand-in location services know it: its names, its centre, its named areas
// (circles with address parts) and its roads (straight streets with their district), read from
// sample-city-places.json in the bundle resources. Positions are WGS-84.
class SampleCityPlaces {
public:
    static constexpr const char* kFileName = "sample-city-places.json";
    static constexpr double kRoadReach = 120;  // metres from a road within which a point lies on it

    // A place a forward search can find: its address parts and where it lies.
    struct Place {
        Placemark parts;
        Coordinate2D position;
        bool operator==(const Place&) const = default;
    };

    // Loaded once from the resources; an unreadable file gives a city without areas.
    static const SampleCityPlaces& shared();
    static std::optional<SampleCityPlaces> load(const std::filesystem::path& path);
    // Nothing when the centre is missing; areas without a position or a positive radius, and roads
    // without a street or both ends, are skipped.
    static std::optional<SampleCityPlaces> fromJson(const Json& json);

    Coordinate2D centre() const { return centre_; }
    // Whether a city name given with a search means this city; no name does.
    bool isCityNamed(std::string_view name) const;
    // Every area holding the point lends its parts, smaller areas over larger ones, and a road within
    // reach gives the street where no area does; nothing when neither holds it.
    std::optional<Placemark> placemarkAt(Coordinate2D point) const;
    // The places an address text names: those it names exactly ("人民广场", "人民路1号", "中山路"), else
    // those whose names hold it. A leading city name is ignored, and a house number the city does not
    // know falls back to its street. Each place once: areas from the smallest, then roads.
    std::vector<Place> placesNamed(std::string_view address) const;

private:
    struct Area {
        Coordinate2D centre;
        double radius = 0;  // metres
        Placemark parts;
    };
    struct Road {
        std::string street;
        std::string district;
        Coordinate2D from, to;
    };

    std::vector<Place> placesMatching(std::string_view text, bool exactly) const;
    std::vector<Place> allPlaces() const;

    std::vector<std::string> cityNames_;
    Coordinate2D centre_;
    std::vector<Area> areas_;  // largest first
    std::vector<Road> roads_;
};

// The address as one text, as the app writes it: city, district, street and house number
// ("敦梅市老城区人民路1号"), or the place's name when it has none of them.
std::string addressText(const Placemark& placemark);

}  // namespace platform
