#pragma once
#include "platform/core/Date.h"
#include "ui/ZelToolbarActionSheet.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class DatePicker;
}

// A choice of a date (or time) on the system date wheel, in an action sheet with a black toolbar. The
// wheel shows the device's time zone and has no earliest or latest date.
class ZelDateSelectSheet : public ZelToolbarActionSheet {
public:
    // Mode as the platform numbers it (1: a date only); a number it has no mode for means a date.
    ZelDateSelectSheet(int picMode, std::string title, platform::Date initDate,
                       const std::string& cancelTitle = "返回", const std::string& confirmTitle = "确认");
    // A date only, starting today.
    explicit ZelDateSelectSheet(std::string title);

    void setConfirmSelect(std::function<void(platform::Date)> block) { confirmSelect_ = std::move(block); }
    platform::DatePicker& innerPicker() const { return *picker_; }

private:
    void confirmed() override;

    std::shared_ptr<platform::DatePicker> picker_;
    std::function<void(platform::Date)> confirmSelect_;
};
