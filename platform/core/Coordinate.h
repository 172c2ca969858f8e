#pragma once

namespace platform {

// A position in degrees (WGS-84 as the device reports it, unless a caller converted it).
struct Coordinate2D {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const Coordinate2D&) const = default;
};

}  // namespace platform
