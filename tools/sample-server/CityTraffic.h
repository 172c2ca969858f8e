#pragma once
#include "tools/sample-server/CityMap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sampleserver {

// The live traffic of the sample city: every stretch of every road has a state that changes from
// minute to minute, busier in the rush hours. Diagrams, their gallery pictures and the message signs
// all read it, so they tell the same story at the same minute.

// The server's own scale, as the live-state answers send it.
enum class RoadColour { Smooth = 1, Slow = 2, Congested = 3 };

// The "now" of every live answer: the pinned minute, else wallClockMinute().
std::int64_t currentMinute();
// Whole minutes since the epoch, on the real clock.
std::int64_t wallClockMinute();
// Holds the city at one minute (nullopt lets it follow the real clock again), so answers given a
// moment apart point at the same pictures however slowly the moment passes. Any thread.
void pinCurrentMinute(std::optional<std::int64_t> minute);
// "2026-12-12 08:05:00" in the city's time zone (UTC+8).
std::string minuteText(std::int64_t minute);
// "202612120805", for picture names that change with the minute.
std::string minuteStamp(std::int64_t minute);
// The hour of the city's clock in that minute.
int hourOf(std::int64_t minute);

// The state at `fraction` (0 at the road's `from`, 1 at its `to`) in that minute.
RoadColour roadColourAt(const CityRoad& road, double fraction, std::int64_t minute);

}  // namespace sampleserver
