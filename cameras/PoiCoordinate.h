#pragma once
#include "platform/core/Coordinate.h"
#include "platform/core/Json.h"

#include <optional>
#include <string>

// Server positions on the map screens. The server sends degrees as texts (sometimes numbers), and a
// point without a usable position must not be drawn at some made-up place, so a latitude or longitude
// that is missing, null, not a number or out of range gives nothing. Values are read at single
// precision, as every screen of the app has always read them, so one place lands on one spot on every map.
std::optional<platform::Coordinate2D> poiServerCoordinate(const platform::Json& latitude,
                                                          const platform::Json& longitude);
std::optional<platform::Coordinate2D> poiServerCoordinate(const std::optional<std::string>& latitude,
                                                          const std::optional<std::string>& longitude);

// A WGS-84 server position in the map's own coordinate system, through the map component's converted
// form; the position as it was should the component hand back something it cannot decode.
platform::Coordinate2D poiMapCoordinate(platform::Coordinate2D wgs84);
