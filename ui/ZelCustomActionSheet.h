#pragma once
#include "ui/ZelSlidingSheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A question with a few text answers: a title row over one row per answer, and a cancel button apart
// below, slid up over the dimmed view it is shown in. A tapped row hands back its text; cancel and a
// tap on the dimmed area only close the sheet.
class ZelCustomActionSheet : public ZelSlidingSheet {
public:
    static constexpr double kSlideDuration = 0.25;
    static constexpr double kRowHeight = 40;
    static constexpr double kTitleHeight = 22;
    static constexpr double kMargin = 6;
    static constexpr double kWidth = 320;

    using ConfirmBlock = std::function<void(const std::string& rowText)>;

    // The plain sheet, without views: the class-wide holder.
    ZelCustomActionSheet();
    // All views built, nothing shown yet. Rows in display order.
    ZelCustomActionSheet(std::vector<std::string> dataList, const std::string& cancelTitle,
                         const std::string& title);

    // The class-wide holder; its tempObjEty is the sheet on screen.
    static const std::shared_ptr<ZelCustomActionSheet>& sharedEty();

    const ConfirmBlock& confirmBlock() const { return confirmBlock_; }
    void setConfirmBlock(ConfirmBlock block) { confirmBlock_ = std::move(block); }
    const std::vector<std::string>& attachTitleList() const { return attachTitleList_; }
    void setAttachTitleList(std::vector<std::string> list) { attachTitleList_ = std::move(list); }
    const std::shared_ptr<ZelCustomActionSheet>& tempObjEty() const { return tempObjEty_; }
    void setTempObjEty(std::shared_ptr<ZelCustomActionSheet> sheet) { tempObjEty_ = std::move(sheet); }

private:
    void holdOnHolder(bool shown) override;
    void rowTapped(int index);

    ConfirmBlock confirmBlock_;
    std::vector<std::string> attachTitleList_;
    std::shared_ptr<ZelCustomActionSheet> tempObjEty_;
};
