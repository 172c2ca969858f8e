/*
 * Checks that dates are built and formatted in a zone the caller names, including a moment before
 * 1970.
 */
#include "platform/core/Date.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DateFormat, PatternsInAGivenTimeZone) {
    // 2026-12-31 17:05:09 GMT is already New Year's Day in Beijing.
    const Date date = Date::fromComponents(2026, 12, 31, 17, 5, 9);
    struct Case {
        const char* pattern;
        TimeZone zone;
        const char* expected;
    };
    // Beijing is eight hours ahead, so 17:05 becomes 01:05 on the next day, and the year turns
    // with it.
    const Case cases[] = {
        {"MM-dd", TimeZone::utc(), "12-31"},
        {"MM-dd", TimeZone::beijing(), "01-01"},
        {"yyyy-MM-dd HH:mm", TimeZone::beijing(), "2027-01-01 01:05"},
        {"HH:mm:ss", TimeZone::utc(), "17:05:09"},
        {"更新于 HH:mm", TimeZone::beijing(), "更新于 01:05"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDate(date, c.pattern, c.zone), c.expected) << c.pattern;
}

TEST(DateFormat, ComponentsInAZoneMeanTheSameMoment) {
    // Without a zone the components are read as GMT, so 08:00 in Beijing equals 00:00 there.
    EXPECT_EQ(Date::fromComponents(2026, 1, 1, 8, 0, 0, TimeZone::beijing()),
              Date::fromComponents(2026, 1, 1, 0, 0, 0));
    // A negative time has to borrow from the previous day.
    EXPECT_EQ(formatDate(Date{-1}, "yyyy-MM-dd HH:mm:ss", TimeZone::utc()), "1969-12-31 23:59:59");
}
