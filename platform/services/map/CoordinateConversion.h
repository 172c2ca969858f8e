#pragma once
#include "platform/core/Coordinate.h"

#include <optional>
#include <string>

namespace platform {

// The systems a coordinate may come in: the device's WGS-84, and the map's own system, GCJ-02, in which
// the tiles of China are drawn.
enum class CoordinateType { Wgs84, Gcj02 };

// A converted coordinate as the map hands it out: the two values as Base64 texts, to be decoded before use.
struct EncodedCoordinate {
    std::string x;  // longitude
    std::string y;  // latitude
    bool operator==(const EncodedCoordinate&) const = default;
};

// WGS-84 into the map's system with the published GCJ-02 offset formula; outside China's bounding area
// the two systems agree and the coordinate comes back as it was.
Coordinate2D wgs84ToGcj02(Coordinate2D wgs84);
// The way back, found by iterating the forward formula to within a millimetre or so.
Coordinate2D gcj02ToWgs84(Coordinate2D gcj02);
bool isOutsideChina(Coordinate2D coordinate);

// A coordinate of the given system converted into the map's system, in the encoded form.
EncodedCoordinate convertCoordinateFrom(Coordinate2D coordinate, CoordinateType from);
// The map-system coordinate of an encoded form; nothing when the texts are not one.
std::optional<Coordinate2D> decodeCoordinate(const EncodedCoordinate& encoded);

}  // namespace platform
