/*
 * Works out the traffic afresh for each question instead of storing it: roadColourAt seeds a
 * generator from road, stretch and minute, so equal arguments give equal answers. The one piece of
 * shared state is the pinned minute, which currentMinute prefers to the real clock. Texts and
 * hours are read in kCityZone.
 */
#include "tools/sample-server/CityTraffic.h"

#include "tools/sample-server/CityClock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

namespace sampleserver {

namespace {

constexpr int kStretchesPerRoad = 6;
constexpr std::int64_t kNotPinned = std::numeric_limits<std::int64_t>::min();

// Read by the server's threads while a test pins it.
std::atomic<std::int64_t> pinnedMinute = kNotPinned;

platform::Date dateAt(std::int64_t minute) {
    return {double(minute) * 60};
}

bool isRushHour(std::int64_t minute) {
    const int hour = hourOf(minute);
    return (hour >= 7 && hour < 9) || (hour >= 17 && hour < 19);
}

// Some roads are busier than others all day long: 0.6 to 1.4 times the city's usual share.
double busyness(const CityRoad& road) {
    SeededRandom random(kCitySeed ^ hashOf(road.id));
    return 0.6 + 0.8 * random.unit();
}

}  // namespace

std::int64_t currentMinute() {
    // Loaded once, so the test and the returned value cannot differ when another thread pins or
    // unpins in between.
    const std::int64_t pinned = pinnedMinute.load();
    return pinned != kNotPinned ? pinned : wallClockMinute();
}

void pinCurrentMinute(std::optional<std::int64_t> minute) {
    pinnedMinute.store(minute.value_or(kNotPinned));
}

std::int64_t wallClockMinute() {
    using namespace std::chrono;
    return duration_cast<minutes>(system_clock::now().time_since_epoch()).count();
}

std::string minuteText(std::int64_t minute) {
    return platform::formatDate(dateAt(minute), "yyyy-MM-dd HH:mm:ss", kCityZone);
}

int hourOf(std::int64_t minute) {
    return platform::componentsOf(dateAt(minute), kCityZone).hour;
}

std::string minuteStamp(std::int64_t minute) {
    return platform::formatDate(dateAt(minute), "yyyyMMddHHmm", kCityZone);
}

RoadColour roadColourAt(const CityRoad& road, double fraction, std::int64_t minute) {
    // The clamp keeps the road's end in the last stretch: 1.0 * 6 = 6 becomes 5.
    const int stretch = std::clamp(static_cast<int>(fraction * kStretchesPerRoad), 0, kStretchesPerRoad - 1);
    SeededRandom random(kCitySeed ^ hashOf(road.id) ^ (std::uint64_t(stretch) << 40) ^
                        (std::uint64_t(minute) * 0x9e3779b97f4a7c15ull));
    // Dividing makes busy roads fall under the limits more often: at busyness 1.4 the rush-hour
    // share of Congested is 0.18 * 1.4, about 0.25.
    const double load = random.unit() / busyness(road);
    const double congested = isRushHour(minute) ? 0.18 : 0.07;
    const double slow = congested + (isRushHour(minute) ? 0.27 : 0.16);
    if (load < congested) return RoadColour::Congested;
    if (load < slow) return RoadColour::Slow;
    return RoadColour::Smooth;
}

}  // namespace sampleserver
