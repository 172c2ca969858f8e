#pragma once
#include <optional>
#include <string>

namespace platform {

// One answer of reverse geocoding: the named parts of an address, each absent when not known.
struct Placemark {
    std::optional<std::string> name;                // "人民路1号", a landmark's name
    std::optional<std::string> thoroughfare;        // street
    std::optional<std::string> subThoroughfare;     // house number
    std::optional<std::string> subLocality;         // district
    std::optional<std::string> locality;            // city
    std::optional<std::string> administrativeArea;  // province
    bool operator==(const Placemark&) const = default;
};

}  // namespace platform
