#pragma once
#include "platform/core/Coordinate.h"

// The served city, compiled in: the app serves one city's traffic police.
namespace ServedCity {
inline constexpr const char* kCityName = "敦梅市";
inline constexpr const char* kPlatePrefix = "岭A";
// The traffic police's customer-service line, given in the violation query's tips.
inline constexpr const char* kServicePhone = "0550-96122";
inline constexpr platform::Coordinate2D kMapCentre{29.8850, 118.4350};
}  // namespace ServedCity
