#pragma once
#include <memory>
#include <optional>
#include <string>

// A camera region.
class EtyRegion {
public:
    static std::shared_ptr<EtyRegion> createNew(std::optional<std::string> regionName);

    std::optional<std::string> regionName;  // sent back as the region of a cameras-by-region request
    std::optional<std::string> regionID;    // only the sample backend fills it
};
