#pragma once
#include "platform/core/Coordinate.h"
#include "platform/services/Placemark.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

class Json;

// The sample city as the stand-in location services know it: its centre and its named areas (circles
// with address parts), read from sample-city-places.json in the bundle resources.
class SampleCityPlaces {
public:
    static constexpr const char* kFileName = "sample-city-places.json";

    // Loaded once from the resources; an unreadable file gives a city without areas.
    static const SampleCityPlaces& shared();
    static std::optional<SampleCityPlaces> load(const std::filesystem::path& path);
    // Nothing when the centre is missing; areas without a position or a positive radius are skipped.
    static std::optional<SampleCityPlaces> fromJson(const Json& json);

    Coordinate2D centre() const { return centre_; }
    // Every area holding the point lends its parts, smaller areas over larger ones; nothing when no
    // area holds it.
    std::optional<Placemark> placemarkAt(Coordinate2D point) const;

private:
    struct Area {
        Coordinate2D centre;
        double radius = 0;  // metres
        Placemark parts;
    };

    Coordinate2D centre_;
    std::vector<Area> areas_;  // largest first
};

}  // namespace platform
