/*
 * Checks the texts EtyModal makes for relative times and report types. setTimeFormat depends on
 * the run loop's clock and the device's time zone, so both are set before it is called.
 */
#include "model/EtyModal.h"
#include "model/ReportTypeCode.h"
#include "platform/core/RunLoop.h"
#include "tests/support/AppTestFixture.h"

namespace {

class ModelTextsTest : public testsupport::AppTest {};

TEST_F(ModelTextsTest, RelativeTimesAtEveryBoundary) {
    platform::RunLoop::main().useVirtualClock(platform::Date::fromComponents(2026, 12, 12, 8, 0, 0));
    platform::TimeZone::setDevice(platform::TimeZone::beijing());
    const platform::Date now = platform::RunLoop::main().currentDate();
    struct Case {
        double secondsAgo;
        const char* text;
    };
    // Units are cut off, not rounded: 3599 seconds are 59 minutes. A time in the future counts as
    // just now, and from 8 * 86400 = 691200 seconds the text is a date.
    const Case cases[] = {
        {-30, "刚刚"},      {0, "刚刚"},       {59, "刚刚"},        {60, "1分钟前"},
        {3599, "59分钟前"}, {3600, "1小时前"}, {86399, "23小时前"}, {86400, "1天前"},
        {691199, "7天前"},  {691200, "12-04"},  // 8 days before 16:00 Beijing time on 12-12
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EtyModal::setTimeFormat(now.addingSeconds(-c.secondsAgo)), c.text) << c.secondsAgo;
    }

    // Eight days before 20:00 GMT on 12-12 is 12-04 in GMT, but already 12-05 on the device's clock.
    platform::RunLoop::main().useVirtualClock(platform::Date::fromComponents(2026, 12, 12, 20, 0, 0));
    const platform::Date evening = platform::RunLoop::main().currentDate();
    EXPECT_EQ(EtyModal::setTimeFormat(evening.addingSeconds(-691200)), "12-05");
}

// An unknown or missing name or code gives an empty text.
TEST_F(ModelTextsTest, ReportTypesMapBothWays) {
    EXPECT_EQ(EtyModal::getReportType("其他事故"), "308");
    EXPECT_EQ(EtyModal::getReportType("交通灯故障"), "311");
    EXPECT_EQ(EtyModal::getReportType("设施占道"), "");
    EXPECT_EQ(EtyModal::getReportType(std::nullopt), "");
    EXPECT_EQ(EtyModal::getReportNameByType("312"), "道路标志、标线");
    EXPECT_EQ(EtyModal::getReportNameByType("309"), "");
    EXPECT_EQ(EtyModal::getReportNameByType(std::nullopt), "");
    // Going from name to code and back must return the same name, so two names sharing one code
    // would fail here.
    for (const auto& type : ReportTypeCode::all()) {
        EXPECT_EQ(EtyModal::getReportNameByType(EtyModal::getReportType(std::string(type.displayName))),
                  type.displayName);
    }
    EXPECT_EQ(EtyModal::getLineColor(), platform::Color::fromRGBA255(200, 200, 200));
}

}  // namespace
