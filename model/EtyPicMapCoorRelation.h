#pragma once
#include <optional>
#include <string>

// A reference point pairing a pixel of a diagram with a map position.
class EtyPicMapCoorRelation {
public:
    std::optional<std::string> objid;  // id of the point
    std::optional<std::string> picId;  // id of the diagram
    float picX = 0;                    // pixel on the diagram
    float picY = 0;
    float mapX = 0;  // longitude in degrees
    float mapY = 0;  // latitude in degrees
};
