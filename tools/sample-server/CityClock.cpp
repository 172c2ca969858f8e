#include "tools/sample-server/CityClock.h"

#include <algorithm>
#include <cstdio>

namespace sampleserver {

namespace {

constexpr int kMinutesPerDay = 24 * 60;
// kCityNow in minutes after 2026-12-01 00:00.
constexpr int kNowInMonth = 11 * kMinutesPerDay + 9 * 60 + 30;

}  // namespace

std::string cityTimeBefore(int minutes) {
    const int inMonth = kNowInMonth - std::clamp(minutes, 0, kNowInMonth);
    char text[32];
    std::snprintf(text, sizeof text, "2026-12-%02d %02d:%02d:00", inMonth / kMinutesPerDay + 1,
                  inMonth % kMinutesPerDay / 60, inMonth % 60);
    return text;
}

}  // namespace sampleserver
