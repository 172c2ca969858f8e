#pragma once
#include "ui/ZelListWheelSource.h"
#include "ui/ZelSlidingSheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ZelFlatPicker;

// A choice of one text from a list on a flat wheel, under a blue bar with cancel, title and confirm,
// slid up over the dimmed view it is shown in. The row is read only on confirm.
class ZelFlatSelectActionSheet : public ZelSlidingSheet {
public:
    static constexpr double kSlideDuration = 0.4;
    static constexpr double kBarHeight = 44;
    static constexpr double kWheelHeight = 180;
    static constexpr double kComponentWidth = 300;

    using ViewBlock = ZelListWheelSource::ViewBlock;
    using ConfirmBlock = std::function<void(const std::string& element)>;

    // The plain sheet, without views: the class-wide holder.
    ZelFlatSelectActionSheet();
    ZelFlatSelectActionSheet(std::vector<std::string> datas, int selectedIndex, std::string title,
                             const std::string& cancelTitle = "返回",
                             const std::string& confirmTitle = "确认");
    // Starting at the element's row; the first row when the list does not hold it.
    static std::shared_ptr<ZelFlatSelectActionSheet> withSelectedObj(
        std::vector<std::string> datas, const std::string& selectedObj, std::string title,
        const std::string& cancelTitle = "返回", const std::string& confirmTitle = "确认");

    static const std::shared_ptr<ZelFlatSelectActionSheet>& sharedEty();

    // Fills the wheel and turns it to the starting row; before showing.
    void showShape();

    void setConfirmSelect(ConfirmBlock block) { confirmSelect_ = std::move(block); }
    void setCancelBlock(std::function<void()> block) { cancelBlock_ = std::move(block); }
    void setProccessViewBlock(ViewBlock block) { wheelSource_.setProccessViewBlock(std::move(block)); }
    ZelFlatPicker& innderPickView() const { return *pickerView_; }
    ZelFlatPicker& myCurrentPicker() const { return *pickerView_; }
    void setSectionBarInnerView(std::shared_ptr<platform::View> view);
    void setSectionBarInnerViewOffset(double offset);

    const std::vector<std::string>& datas() const { return wheelSource_.datas(); }
    const std::string& mytitle() const { return mytitle_; }
    int initIndex() const { return initIndex_; }
    const std::shared_ptr<ZelFlatSelectActionSheet>& tempObjEty() const { return tempObjEty_; }

private:
    void holdOnHolder(bool shown) override;
    void confirmTapped();
    void cancelTapped();

    std::shared_ptr<ZelFlatPicker> pickerView_;
    int initIndex_ = 0;
    ZelListWheelSource wheelSource_;  // the list and its row views
    ConfirmBlock confirmSelect_;
    std::function<void()> cancelBlock_;
    std::string mytitle_;
    std::shared_ptr<ZelFlatSelectActionSheet> tempObjEty_;
};
