/*
 * Sets up a date wheel below the toolbar and hands it to the base sheet, keeping a pointer of its
 * own so that confirmed() can read the date from it.
 */
#include "ui/ZelDateSelectSheet.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/scroll/DatePicker.h"
#include "platform/ui/scroll/PickerView.h"

using namespace platform;

namespace {

// Both bounds are needed before the cast: -1 fails the first test and becomes Date, as does a
// number above CountDownTimer, which has to stay the highest mode.
DatePickerMode modeOf(int picMode) {
    return picMode >= 0 && picMode <= int(DatePickerMode::CountDownTimer) ? DatePickerMode(picMode)
                                                                          : DatePickerMode::Date;
}

}  // namespace

ZelDateSelectSheet::ZelDateSelectSheet(int picMode, std::string title, Date initDate,
                                       const std::string& cancelTitle, const std::string& confirmTitle)
    : ZelToolbarActionSheet(std::move(title), cancelTitle, confirmTitle),
      picker_(std::make_shared<DatePicker>(Rect::make(0, kToolbarHeight, 320, kWheelHeight))) {
    picker_->setBackgroundColor({1, 1, 1, 1});
    picker_->pickerView().setShowsSelectionIndicator(true);
    picker_->setDatePickerMode(modeOf(picMode));
    picker_->setDate(initDate);
    setWheel(picker_);
}

ZelDateSelectSheet::ZelDateSelectSheet(std::string title)
    : ZelDateSelectSheet(int(DatePickerMode::Date), std::move(title), RunLoop::main().currentDate()) {}

// Without a block set, the chosen date is dropped.
void ZelDateSelectSheet::confirmed() {
    if (confirmSelect_) confirmSelect_(picker_->date());
}
