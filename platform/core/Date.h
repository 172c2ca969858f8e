#pragma once
#include <string>
#include <string_view>

namespace platform {

// A fixed offset from GMT; the served city keeps one all year.
struct TimeZone {
    int secondsFromGMT = 0;
    static TimeZone utc() { return {0}; }
    static TimeZone beijing() { return {8 * 3600}; }
    // The zone the device is set to: the served city's unless a test or the host changes it.
    static TimeZone device();
    static void setDevice(TimeZone zone);
};

// A moment in time, in seconds since 1970-01-01 00:00:00 GMT.
struct Date {
    double secondsSince1970 = 0;

    static Date fromComponents(int year, int month, int day, int hour, int minute, int second,
                               TimeZone zone = TimeZone::utc());
    double timeIntervalSince(Date other) const { return secondsSince1970 - other.secondsSince1970; }
    Date addingSeconds(double seconds) const { return {secondsSince1970 + seconds}; }
    auto operator<=>(const Date&) const = default;
};

// A date's fields on the wall clock of a zone, whole seconds.
struct DateComponents {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
DateComponents componentsOf(Date date, TimeZone zone);

// Formats with the date-pattern letters the app uses: yyyy, MM, dd, HH, mm, ss (anything else is
// copied as it stands), e.g. "MM-dd" or "yyyy-MM-dd HH:mm".
std::string formatDate(Date date, std::string_view pattern, TimeZone zone);

}  // namespace platform
