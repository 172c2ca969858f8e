#pragma once
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "ui/ZelToolbarActionSheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class PickerView;
}

// A choice of one text from a list on the system wheel, in an action sheet with a black toolbar.
class ZelSelectActionSheet : public ZelToolbarActionSheet,
                             private platform::PickerViewDataSource,
                             private platform::PickerViewDelegate {
public:
    static constexpr double kRowHeight = 40;
    static constexpr double kComponentWidth = 280;

    using ViewBlock = std::function<std::shared_ptr<platform::View>(const std::string& element)>;
    using ConfirmBlock = std::function<void(const std::string& element)>;

    ZelSelectActionSheet(std::vector<std::string> datas, int selectedIndex, std::string title,
                         const std::string& cancelTitle = "返回", const std::string& confirmTitle = "确认");
    // Starting at the element's row; the first row when the list does not hold it.
    static std::shared_ptr<ZelSelectActionSheet> withSelectedObj(std::vector<std::string> datas,
                                                                 const std::string& selectedObj,
                                                                 std::string title,
                                                                 const std::string& cancelTitle = "返回",
                                                                 const std::string& confirmTitle = "确认");

    // Fills the wheel and turns it to the starting row; before showing.
    void showShape();
    void setConfirmSelect(ConfirmBlock block) { confirmSelect_ = std::move(block); }
    void setProccessViewBlock(ViewBlock block) { proccessViewBlock_ = std::move(block); }
    platform::PickerView& innderPickView() const { return *picker_; }
    const std::vector<std::string>& datas() const { return datas_; }

private:
    void confirmed() override;

    int numberOfComponentsInPickerView(platform::PickerView&) override { return 1; }
    int numberOfRowsInComponent(platform::PickerView&, int) override { return int(datas_.size()); }
    std::optional<double> widthForComponent(platform::PickerView&, int) override { return kComponentWidth; }
    std::optional<double> rowHeightForComponent(platform::PickerView&, int) override { return kRowHeight; }
    std::shared_ptr<platform::View> viewForRow(platform::PickerView&, int row, int component,
                                               std::shared_ptr<platform::View> reusingView) override;

    std::shared_ptr<platform::PickerView> picker_;
    int initIndex_;
    ViewBlock proccessViewBlock_;
    ConfirmBlock confirmSelect_;
    std::vector<std::string> datas_;
};
