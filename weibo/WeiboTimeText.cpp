/*
 * Turns the API's time text into a short local one by splitting it at whitespace, checking each
 * part, building a date in the sender's zone and formatting that in the device's zone.
 */
#include "weibo/WeiboTimeText.h"

#include "platform/core/Date.h"

#include <array>
#include <optional>
#include <sstream>

using platform::Date;
using platform::TimeZone;

namespace {

// The position gives the month number, so the order matters: "May" at index 4 becomes 5. Matching
// is case-sensitive.
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::optional<int> monthOf(const std::string& name) {
    for (size_t index = 0; index < kMonths.size(); ++index) {
        if (name == kMonths[index]) return int(index) + 1;
    }
    return std::nullopt;
}

// "+0800" as seconds east of GMT.
std::optional<int> offsetOf(const std::string& text) {
    // The length check comes first, so the indexing below stays within the text. "-0330" gives -(3
    // * 3600 + 30 * 60) = -12600.
    if (text.size() != 5 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    for (size_t index = 1; index < 5; ++index) {
        if (text[index] < '0' || text[index] > '9') return std::nullopt;
    }
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    const int seconds = hours * 3600 + minutes * 60;
    return text[0] == '-' ? -seconds : seconds;
}

std::optional<Date> parse(const std::string& text) {
    std::istringstream in(text);
    // The classic locale keeps number parsing independent of the program's global locale.
    in.imbue(std::locale::classic());
    std::string weekday, monthName, clock, zone;
    int day = 0, year = 0;
    // The zone comes before the year in this format. The weekday is read only to step past it.
    if (!(in >> weekday >> monthName >> day >> clock >> zone >> year)) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    char colon1 = 0, colon2 = 0;
    std::istringstream clockIn(clock);
    if (!(clockIn >> hour >> colon1 >> minute >> colon2 >> second) || colon1 != ':' || colon2 != ':')
        return std::nullopt;
    const auto month = monthOf(monthName);
    const auto offset = offsetOf(zone);
    // Second 60 is let through for leap seconds.
    if (!month || !offset || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || hour < 0 ||
        minute < 0 || second < 0)
        return std::nullopt;
    return Date::fromComponents(year, *month, day, hour, minute, second, TimeZone{*offset});
}

}  // namespace

std::string WeiboTimeText::shortText(const std::string& createdAt) {
    const auto date = parse(createdAt);
    // With the device on GMT, 17:46:55 +0800 shows as 09:46.
    return date ? platform::formatDate(*date, "MM-dd HH:mm", TimeZone::device()) : std::string();
}
