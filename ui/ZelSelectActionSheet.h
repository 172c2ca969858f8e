#pragma once
#include "ui/ZelListWheelSource.h"
#include "ui/ZelToolbarActionSheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class PickerView;
}

// A choice of one text from a list on the system wheel, in an action sheet with a black toolbar.
class ZelSelectActionSheet : public ZelToolbarActionSheet {
public:
    static constexpr double kComponentWidth = 280;

    using ViewBlock = ZelListWheelSource::ViewBlock;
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
    void setProccessViewBlock(ViewBlock block) { wheelSource_.setProccessViewBlock(std::move(block)); }
    platform::PickerView& innderPickView() const { return *picker_; }
    const std::vector<std::string>& datas() const { return wheelSource_.datas(); }

private:
    void confirmed() override;

    std::shared_ptr<platform::PickerView> picker_;
    int initIndex_;
    ZelListWheelSource wheelSource_;  // the list and its row views
    ConfirmBlock confirmSelect_;
};
