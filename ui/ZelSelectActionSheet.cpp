#include "ui/ZelSelectActionSheet.h"

#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"

#include <algorithm>

using namespace platform;

namespace {

std::shared_ptr<View> defaultRowView(const std::string& element) {
    auto label = std::make_shared<Label>(Rect::make(0, 0, 288, ZelSelectActionSheet::kRowHeight));
    label->setText(element);
    label->setFont(Font::boldSystemFont(16));
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    return label;
}

}  // namespace

ZelSelectActionSheet::ZelSelectActionSheet(std::vector<std::string> datas, int selectedIndex,
                                           std::string title, const std::string& cancelTitle,
                                           const std::string& confirmTitle)
    : ZelToolbarActionSheet(std::move(title), cancelTitle, confirmTitle),
      picker_(std::make_shared<PickerView>(Rect::make(0, kToolbarHeight, 320, kWheelHeight))),
      initIndex_(selectedIndex),
      proccessViewBlock_(defaultRowView),
      datas_(std::move(datas)) {
    picker_->setBackgroundColor({1, 1, 1, 1});
    picker_->setShowsSelectionIndicator(true);
    setWheel(picker_);
}

std::shared_ptr<ZelSelectActionSheet> ZelSelectActionSheet::withSelectedObj(std::vector<std::string> datas,
                                                                            const std::string& selectedObj,
                                                                            std::string title,
                                                                            const std::string& cancelTitle,
                                                                            const std::string& confirmTitle) {
    const auto found = std::find(datas.begin(), datas.end(), selectedObj);
    const int index = found == datas.end() ? 0 : int(found - datas.begin());
    return std::make_shared<ZelSelectActionSheet>(std::move(datas), index, std::move(title), cancelTitle,
                                                  confirmTitle);
}

void ZelSelectActionSheet::showShape() {
    picker_->setDataSource(this);
    picker_->setDelegate(this);
    picker_->selectRow(initIndex_, 0, false);
}

std::shared_ptr<View> ZelSelectActionSheet::viewForRow(PickerView&, int row, int, std::shared_ptr<View>) {
    if (!proccessViewBlock_ || row < 0 || size_t(row) >= datas_.size()) return nullptr;
    return proccessViewBlock_(datas_[size_t(row)]);
}

// An empty wheel has no row to hand back.
void ZelSelectActionSheet::confirmed() {
    const int row = picker_->selectedRowInComponent(0);
    if (row < 0 || size_t(row) >= datas_.size()) return;
    if (confirmSelect_) confirmSelect_(datas_[size_t(row)]);
}
