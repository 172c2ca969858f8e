/*
 * Makes a region from its name alone; regionID stays unset.
 */
#include "model/EtyRegion.h"

std::shared_ptr<EtyRegion> EtyRegion::createNew(std::optional<std::string> regionName) {
    auto region = std::make_shared<EtyRegion>();
    region->regionName = std::move(regionName);
    return region;
}
