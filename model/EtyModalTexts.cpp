// The model's shared texts: relative times, report types and the line colour.
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "model/ReportTypeCode.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/RunLoop.h"

#include <cmath>

namespace {

struct Step {
    double below;        // seconds
    double unit;         // seconds per counted unit
    const char* suffix;  // after the count
};
// Ordered by rising limit, because the first row whose limit exceeds the elapsed time wins. 691200
// seconds are eight days, so the day count runs from 1 to 7.
constexpr Step kRelativeSteps[] = {{3600, 60, "分钟前"}, {86400, 3600, "小时前"}, {691200, 86400, "天前"}};

}  // namespace

std::string EtyModal::setTimeFormat(platform::Date date) {
    const double elapsed = platform::RunLoop::main().currentDate().timeIntervalSince(date);
    // A date ahead of the clock gives a negative value and ends here too.
    if (elapsed < 60) return "刚刚";
    for (const Step& step : kRelativeSteps) {
        if (elapsed < step.below) {
            // Truncation drops the unfinished unit: 7500 seconds miss the 3600 row, match the
            // 86400 row and give 7500 / 3600 = 2.08, shown as "2小时前".
            return platform::formatInteger(static_cast<std::int64_t>(std::trunc(elapsed / step.unit))) +
                   step.suffix;
        }
    }
    return platform::formatDate(date, "MM-dd", platform::TimeZone::device());
}

// Compares exactly, in table order, and returns the first hit; an absent or unknown name gives an
// empty text. getReportNameByType searches the same table the other way round.
std::string EtyModal::getReportType(const std::optional<std::string>& displayName) {
    if (!displayName) return "";
    for (const auto& type : ReportTypeCode::all()) {
        if (type.displayName == *displayName) return std::string(type.code);
    }
    return "";
}

std::string EtyModal::getReportNameByType(const std::optional<std::string>& code) {
    if (!code) return "";
    for (const auto& type : ReportTypeCode::all()) {
        if (type.code == *code) return std::string(type.displayName);
    }
    return "";
}

platform::Color EtyModal::getLineColor() {
    return GlobalFunction::getColorFromR(200, 200, 200);
}
