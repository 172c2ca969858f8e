#include "tools/sample-server/CityClock.h"

#include <algorithm>

namespace sampleserver {

namespace {

// kCityNow, and how far back the lists reach.
const platform::Date kNow = platform::Date::fromComponents(2026, 12, 12, 9, 30, 0, kCityZone);
constexpr int kMostMinutesBack = 11 * 24 * 60 + 9 * 60 + 30;  // back to 2026-12-01 00:00

}  // namespace

std::string cityTimeBefore(int minutes) {
    const int back = std::clamp(minutes, 0, kMostMinutesBack);
    return platform::formatDate(kNow.addingSeconds(-60.0 * back), "yyyy-MM-dd HH:mm:ss", kCityZone);
}

}  // namespace sampleserver
