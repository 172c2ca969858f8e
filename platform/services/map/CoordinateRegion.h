#pragma once
#include "platform/core/Coordinate.h"

namespace platform {

// How many degrees a region spans north to south and west to east.
struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    bool operator==(const CoordinateSpan&) const = default;
};

// The part of the map a view shows: its middle and its span.
struct CoordinateRegion {
    Coordinate2D center;
    CoordinateSpan span;
    bool operator==(const CoordinateRegion&) const = default;
};

}  // namespace platform
