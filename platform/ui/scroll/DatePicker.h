#pragma once
#include "platform/core/Date.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/scroll/PickerViewDataSource.h"
#include "platform/ui/scroll/PickerViewDelegate.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

class PickerView;

// The phone's modes, with its numbers (the app passes 1 for a date only).
enum class DatePickerMode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };

// The phone's date wheel: a wheel picker whose components are the fields of a date in a time zone. Date
// mode shows year, month and day ("2014年", "5月", "12日"); time mode hours and minutes ("09", "05");
// date and time all five; the count-down mode is shown as time mode. Fields the mode does not show keep
// their values. When the user brings a wheel to rest, the date follows it (a day past the end of the new
// month becomes the month's last day), stays within the minimum and maximum (the wheels turn back to
// it), and value-changed is sent through the control's actions when the date changed. setDate moves the
// wheels without sending it.
class DatePicker : public Control, private PickerViewDataSource, private PickerViewDelegate {
public:
    static constexpr int kFirstYear = 1;  // of the year wheel, without a minimum or maximum date
    static constexpr int kLastYear = 9999;

    explicit DatePicker(Rect frame = {});  // starts at the run loop's current date
    ~DatePicker() override;

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode);

    Date date() const { return date_; }
    void setDate(Date date, bool animated = false);  // kept within the minimum and maximum
    std::optional<Date> minimumDate() const { return minimumDate_; }
    void setMinimumDate(std::optional<Date> date);
    std::optional<Date> maximumDate() const { return maximumDate_; }
    void setMaximumDate(std::optional<Date> date);

    // The zone the wheels show the date in: the one set, or else the device's at the time.
    TimeZone timeZone() const { return timeZone_.value_or(TimeZone::device()); }
    void setTimeZone(std::optional<TimeZone> zone);

    PickerView& pickerView() const { return *picker_; }  // the wheels, filling the bounds

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;

private:
    enum class Field { Year, Month, Day, Hour, Minute };

    int numberOfComponentsInPickerView(PickerView&) override;
    int numberOfRowsInComponent(PickerView&, int component) override;
    std::optional<std::string> titleForRow(PickerView&, int row, int component) override;
    void didSelectRow(PickerView&, int row, int component) override;

    void rebuild();
    void showDate(bool animated);
    Date clamped(Date date) const;
    int firstYear() const;
    int lastYear() const;

    std::shared_ptr<PickerView> picker_;
    std::vector<Field> fields_;
    DatePickerMode mode_ = DatePickerMode::Date;
    Date date_;
    std::optional<Date> minimumDate_;
    std::optional<Date> maximumDate_;
    std::optional<TimeZone> timeZone_;
};

}  // namespace platform
