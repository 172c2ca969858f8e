/*
 * Makes a road from its name alone; the other texts stay unset.
 */
#include "model/EtyRoad.h"

std::shared_ptr<EtyRoad> EtyRoad::createNew(std::optional<std::string> roadName) {
    auto road = std::make_shared<EtyRoad>();
    road->roadName = std::move(roadName);
    return road;
}
