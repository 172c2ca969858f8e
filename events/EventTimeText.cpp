/*
 * Turns the server's fixed-width time text into the words a row shows for it. eventTimeText takes
 * the text out of the JSON value, has parseEventTime make a moment of it and formats that moment;
 * when parsing gives none, the row gets an empty string. The parser checks length, separators,
 * digits and ranges in that order, and each step relies on the ones before it.
 */
#include "events/EventTimeText.h"

#include "model/EtyModal.h"
#include "model/GlobalFunction.h"

#include <charconv>

namespace {

// The digits of text[at, at + count) as a number; none when any of them is not a digit.
std::optional<int> digitsAt(std::string_view text, size_t at, size_t count) {
    int value = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + count, value);
    // from_chars takes a leading minus, so "-123" would pass as a four-character year without the
    // sign test. The end test refuses "12a4", where reading stops after two digits.
    if (error != std::errc() || end != first + count || *first == '-' || *first == '+') return std::nullopt;
    return value;
}

// Whether the day exists in that month of the Gregorian calendar (30 February and 31 April do not).
bool isDayOfMonth(int year, int month, int day) {
    constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 divides by 100 but not by 400, so its February has 28 days; 2000 divides by 400 and has
    // 29.
    const bool leapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = month == 2 && leapYear ? 29 : kDaysIn[month - 1];
    return day >= 1 && day <= days;
}

}  // namespace

std::optional<platform::Date> parseEventTime(std::string_view text) {
    constexpr std::string_view kShape = "0000-00-00 00:00:00";
    if (text.size() != kShape.size()) return std::nullopt;
    // A '0' in the shape accepts any character here; digitsAt tests those places afterwards.
    for (size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
    const auto year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    const auto hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // The month's range has to be tested before isDayOfMonth, which uses month - 1 as an array
    // index.
    if (*month < 1 || *month > 12 || !isDayOfMonth(*year, *month, *day) || *hour > 23 || *minute > 59 ||
        *second > 59)
        return std::nullopt;
    return platform::Date::fromComponents(*year, *month, *day, *hour, *minute, *second,
                                          platform::TimeZone::device());
}

std::string eventTimeText(const platform::Json& eventTime) {
    const auto moment = parseEventTime(GlobalFunction::getSaveString(eventTime));
    return moment ? EtyModal::setTimeFormat(*moment) : std::string();
}
