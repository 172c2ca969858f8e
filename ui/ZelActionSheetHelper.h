#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ActionSheet;
class View;
}  // namespace platform

// A system action sheet whose buttons report through blocks: the destructive button first, the others in
// order, the cancel button last. The sheet keeps the helper alive while it is up. otherBlock always
// receives the index into otherBtnsTitle.
class ZelActionSheetHelper : public std::enable_shared_from_this<ZelActionSheetHelper> {
public:
    static std::shared_ptr<ZelActionSheetHelper> init();

    // False when another sheet is already up.
    bool showInView(platform::View* view);
    void actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, int buttonIndex);

    // The phone's sheet style; the platform's sheet has one look, so it only travels with the helper.
    int actionSheetType() const { return actionSheetType_; }
    void setActionSheetType(int type) { actionSheetType_ = type; }
    const std::string& title() const { return title_; }  // empty for none
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::optional<std::string>& destructiveButtonTitle() const { return destructiveButtonTitle_; }
    void setDestructiveButtonTitle(std::optional<std::string> title) {
        destructiveButtonTitle_ = std::move(title);
    }
    const std::optional<std::string>& cancelButtonTitle() const { return cancelButtonTitle_; }
    void setCancelButtonTitle(std::optional<std::string> title) { cancelButtonTitle_ = std::move(title); }
    const std::vector<std::string>& otherBtnsTitle() const { return otherBtnsTitle_; }
    void setOtherBtnsTitle(std::vector<std::string> titles) { otherBtnsTitle_ = std::move(titles); }
    const std::function<void()>& destructiveBlock() const { return destructiveBlock_; }
    void setDestructiveBlock(std::function<void()> block) { destructiveBlock_ = std::move(block); }
    const std::function<void()>& cancelBlock() const { return cancelBlock_; }
    void setCancelBlock(std::function<void()> block) { cancelBlock_ = std::move(block); }
    const std::function<void(int)>& otherBlock() const { return otherBlock_; }
    void setOtherBlock(std::function<void(int)> block) { otherBlock_ = std::move(block); }

private:
    ZelActionSheetHelper() = default;

    int actionSheetType_ = 0;
    std::string title_;
    std::optional<std::string> destructiveButtonTitle_;
    std::optional<std::string> cancelButtonTitle_;
    std::vector<std::string> otherBtnsTitle_;
    std::function<void()> destructiveBlock_;
    std::function<void()> cancelBlock_;
    std::function<void(int)> otherBlock_;
};
