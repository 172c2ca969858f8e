/*
 * Turns a server time into the short text shown in a row. Both public functions parse the time,
 * place it against the device's current day and then word it: one adds the clock time, the other
 * gives the day alone. The clock is read anew on each call, so a text made before midnight is not
 * corrected afterwards.
 */
#include "events/TrafficInfoTimeText.h"

#include "events/EventTimeText.h"
#include "model/GlobalFunction.h"
#include "platform/core/RunLoop.h"

#include <optional>

using namespace platform;

namespace {

enum class Day { Today, Yesterday, Other };

// Calendar days, not 24-hour spans: 23:59 yesterday and 00:01 today are a day apart.
Day dayOf(Date moment) {
    const TimeZone zone = TimeZone::device();
    const DateComponents today = componentsOf(RunLoop::main().currentDate(), zone);
    const Date midnight = Date::fromComponents(today.year, today.month, today.day, 0, 0, 0, zone);
    // Both ranges include their start and exclude their end, so midnight belongs to the day it
    // opens. If today is 5 March, 4 March 00:00 is Yesterday, while 3 March 23:59 and 6 March
    // 00:00 are both Other.
    if (moment >= midnight && moment < midnight.addingSeconds(24 * 3600)) return Day::Today;
    if (moment >= midnight.addingSeconds(-24 * 3600) && moment < midnight) return Day::Yesterday;
    return Day::Other;
}

// The "a hh:mm" of the zh_CN locale: the morning or afternoon word and the hour from 01 to 12.
std::string clockText(Date moment) {
    const DateComponents at = componentsOf(moment, TimeZone::device());
    // Hour 0 and hour 12 both read 12, and 13 reads 01.
    const int hour = at.hour % 12 == 0 ? 12 : at.hour % 12;
    const auto twoDigits = [](int value) {
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    return std::string(at.hour < 12 ? "上午 " : "下午 ") + twoDigits(hour) + ":" + twoDigits(at.minute);
}

}  // namespace

namespace TrafficInfoTimeText {

std::string transferTime(const Json& serverTime) {
    const std::optional<Date> moment = parseEventTime(GlobalFunction::getSaveString(serverTime));
    // A time that does not parse leaves the row's text empty.
    if (!moment) return {};
    switch (dayOf(*moment)) {
        case Day::Today:
            return "今天 " + clockText(*moment);
        case Day::Yesterday:
            return "昨天 " + clockText(*moment);
        case Day::Other:
            return formatDate(*moment, "MM-dd", TimeZone::device()) + " " + clockText(*moment);
    }
    return {};
}

std::string formatDateWithString(const Json& serverTime) {
    const std::optional<Date> moment = parseEventTime(GlobalFunction::getSaveString(serverTime));
    if (!moment) return {};
    switch (dayOf(*moment)) {
        case Day::Today:
            return "今天";
        case Day::Yesterday:
            return "昨天";
        case Day::Other:
            return formatDate(*moment, "yyyy-MM-dd", TimeZone::device());
    }
    return {};
}

}  // namespace TrafficInfoTimeText
