/*
 * Feeds a one-column picker wheel from a fixed list of texts. A wheel row and a position in the
 * list are the same number, so views are built and the selection is read back by plain index, with
 * a range check on both paths.
 */
#include "ui/ZelListWheelSource.h"

#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/PickerView.h"

#include <algorithm>

using namespace platform;

ZelListWheelSource::ZelListWheelSource(std::vector<std::string> datas, double componentWidth)
    : datas_(std::move(datas)), componentWidth_(componentWidth) {}

int ZelListWheelSource::indexOf(const std::vector<std::string>& datas, const std::string& element) {
    const auto found = std::find(datas.begin(), datas.end(), element);
    // With duplicates the first match wins: "b" in {"a", "b", "b"} gives 1. An empty list gives 0
    // too, which is then no valid row.
    return found == datas.end() ? 0 : int(found - datas.begin());
}

std::shared_ptr<View> ZelListWheelSource::defaultRowView(const std::string& element) {
    auto label = std::make_shared<Label>(Rect::make(0, 0, 288, kRowHeight));
    label->setText(element);
    label->setFont(Font::boldSystemFont(16));
    label->setTextColor({0, 0, 0, 1});
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    return label;
}

const std::string* ZelListWheelSource::selectedElement(const PickerView& wheel) const {
    const int row = wheel.selectedRowInComponent(0);
    // The pointer leads into datas_, so it must not be kept longer than this source.
    return row >= 0 && size_t(row) < datas_.size() ? &datas_[size_t(row)] : nullptr;
}

std::shared_ptr<View> ZelListWheelSource::viewForRow(PickerView&, int row, int, std::shared_ptr<View>) {
    // A null block gives no row view. The view offered for reuse is ignored, so each call asks the
    // block again.
    if (!proccessViewBlock_ || row < 0 || size_t(row) >= datas_.size()) return nullptr;
    return proccessViewBlock_(datas_[size_t(row)]);
}
