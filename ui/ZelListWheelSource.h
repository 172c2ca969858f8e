#pragma once
#include "platform/ui/scroll/PickerViewDataSource.h"
#include "platform/ui/scroll/PickerViewDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The rows of a list sheet's wheel: one component holding the list's texts, each shown by a view block
// (by default a bold centred label).
class ZelListWheelSource : public platform::PickerViewDataSource, public platform::PickerViewDelegate {
public:
    static constexpr double kRowHeight = 40;

    using ViewBlock = std::function<std::shared_ptr<platform::View>(const std::string& element)>;

    ZelListWheelSource(std::vector<std::string> datas, double componentWidth);

    // The element's row; the first row when the list does not hold it.
    static int indexOf(const std::vector<std::string>& datas, const std::string& element);
    static std::shared_ptr<platform::View> defaultRowView(const std::string& element);

    const std::vector<std::string>& datas() const { return datas_; }
    void setProccessViewBlock(ViewBlock block) { proccessViewBlock_ = std::move(block); }
    // The element in the wheel's selected row; null for an empty wheel, which has no row to hand back.
    const std::string* selectedElement(const platform::PickerView& wheel) const;

    int numberOfComponentsInPickerView(platform::PickerView&) override { return 1; }
    int numberOfRowsInComponent(platform::PickerView&, int) override { return int(datas_.size()); }
    std::optional<double> widthForComponent(platform::PickerView&, int) override { return componentWidth_; }
    std::optional<double> rowHeightForComponent(platform::PickerView&, int) override { return kRowHeight; }
    std::shared_ptr<platform::View> viewForRow(platform::PickerView&, int row, int component,
                                               std::shared_ptr<platform::View> reusingView) override;

private:
    std::vector<std::string> datas_;
    double componentWidth_;
    ViewBlock proccessViewBlock_ = defaultRowView;
};
