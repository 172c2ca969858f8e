#include "events/EventTimeText.h"
#include "platform/core/RunLoop.h"

#include <gtest/gtest.h>

using platform::Date;
using platform::Json;
using platform::TimeZone;

namespace {

// Now is 2026-12-12 08:00:00 on the device's clock. A server time a row can read shows how long ago it
// was; anything else, a day its month does not have included, shows no time at all.
TEST(EventTimeText, AServerTimeShowsHowLongAgoAndAnythingElseShowsNothing) {
    platform::RunLoop::main().useVirtualClock(
        Date::fromComponents(2026, 12, 12, 8, 0, 0, TimeZone::device()));
    const struct {
        Json time;
        const char* shown;
    } cases[] = {
        {Json("2026-12-12 07:59:01"), "刚刚"},
        {Json("2026-12-12 08:30:00"), "刚刚"},  // later than now
        {Json("2026-12-12 07:55:00"), "5分钟前"},
        {Json("2026-12-12 05:00:00"), "3小时前"},
        {Json("2026-12-10 08:00:00"), "2天前"},
        {Json("2026-01-31 23:59:59"), "01-31"},
        {Json("2026-11-30 00:00:00"), "11-30"},
        {Json("2024-02-29 12:00:00"), "02-29"},  // a leap year
        {Json("2000-02-29 12:00:00"), "02-29"},  // a leap year though a hundredth
        {Json("2026-02-29 12:00:00"), ""},
        {Json("1900-02-29 12:00:00"), ""},  // a hundredth, not a four-hundredth
        {Json("2026-02-30 12:00:00"), ""},
        {Json("2026-04-31 12:00:00"), ""},
        {Json("2026-06-31 12:00:00"), ""},
        {Json("2026-09-31 12:00:00"), ""},
        {Json("2026-11-31 12:00:00"), ""},
        {Json("2026-12-32 12:00:00"), ""},
        {Json("2026-12-00 12:00:00"), ""},
        {Json("2026-13-01 12:00:00"), ""},
        {Json("2026-00-01 12:00:00"), ""},
        {Json("2026-12-12 24:00:00"), ""},
        {Json("2026-12-12 08:60:00"), ""},
        {Json("2026-12-12 08:00:60"), ""},
        {Json("2026/12/12 08:00:00"), ""},
        {Json("2026-12-12T08:00:00"), ""},
        {Json("2026-12-12 08:00"), ""},
        {Json(" 2026-12-12 08:00:0"), ""},
        {Json("+026-12-12 08:00:00"), ""},
        {Json("2026-1a-12 08:00:00"), ""},
        {Json(""), ""},
        {Json::null(), ""},
        {Json(20261212), ""},
    };
    for (const auto& each : cases) EXPECT_EQ(eventTimeText(each.time), each.shown) << each.time.dump();
    platform::RunLoop::main().useVirtualClock();
}

}  // namespace
