/*
 * Offers a list of texts on a picker wheel and reports the one chosen. The constructor hands the
 * wheel to the base sheet, showShape connects it to the list and turns it to the starting row, and
 * confirmed reads the row back from the wheel.
 */
#include "ui/ZelSelectActionSheet.h"

#include "platform/ui/scroll/PickerView.h"

using namespace platform;

ZelSelectActionSheet::ZelSelectActionSheet(std::vector<std::string> datas, int selectedIndex,
                                           std::string title, const std::string& cancelTitle,
                                           const std::string& confirmTitle)
    : ZelToolbarActionSheet(std::move(title), cancelTitle, confirmTitle),
      picker_(std::make_shared<PickerView>(Rect::make(0, kToolbarHeight, 320, kWheelHeight))),
      initIndex_(selectedIndex),
      wheelSource_(std::move(datas), kComponentWidth) {
    picker_->setBackgroundColor({1, 1, 1, 1});
    picker_->setShowsSelectionIndicator(true);
    setWheel(picker_);
}

std::shared_ptr<ZelSelectActionSheet> ZelSelectActionSheet::withSelectedObj(std::vector<std::string> datas,
                                                                            const std::string& selectedObj,
                                                                            std::string title,
                                                                            const std::string& cancelTitle,
                                                                            const std::string& confirmTitle) {
    // The index is looked up first, because the next statement moves the list away.
    const int index = ZelListWheelSource::indexOf(datas, selectedObj);
    return std::make_shared<ZelSelectActionSheet>(std::move(datas), index, std::move(title), cancelTitle,
                                                  confirmTitle);
}

void ZelSelectActionSheet::showShape() {
    // The source is set before the row is selected, so the wheel has rows to turn to.
    picker_->setDataSource(&wheelSource_);
    picker_->setDelegate(&wheelSource_);
    picker_->selectRow(initIndex_, 0, false);
}

void ZelSelectActionSheet::confirmed() {
    const std::string* chosen = wheelSource_.selectedElement(*picker_);
    // A null element means there is no choice to report, so the block is not called.
    if (chosen && confirmSelect_) confirmSelect_(*chosen);
}
