#pragma once
#include "platform/core/Date.h"

#include <string>

namespace sampleserver {

// The sample city keeps Beijing's offset from GMT all year.
inline constexpr platform::TimeZone kCityZone{8 * 3600};

// The sample city's lists are written as of one fixed moment, so every run serves the same times.
inline constexpr const char* kCityNow = "2026-12-12 09:30:00";

// "2026-12-12 09:05:00" for 25: the time the given minutes before kCityNow (up to ten days back).
std::string cityTimeBefore(int minutes);

}  // namespace sampleserver
