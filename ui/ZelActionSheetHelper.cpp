#include "ui/ZelActionSheetHelper.h"

#include "ui/ZelActionSheet.h"

std::shared_ptr<ZelActionSheetHelper> ZelActionSheetHelper::init() {
    return std::shared_ptr<ZelActionSheetHelper>(new ZelActionSheetHelper);
}

// A sheet without any button could never be closed and would hold every touch of the app, so it gets
// the cancel button "取消".
bool ZelActionSheetHelper::showInView(platform::View* view) {
    if (!destructiveButtonTitle_ && !cancelButtonTitle_ && otherBtnsTitle_.empty())
        cancelButtonTitle_ = "取消";
    auto sheet = std::make_shared<ZelActionSheet>(title_, cancelButtonTitle_, destructiveButtonTitle_,
                                                  otherBtnsTitle_);
    sheet->setAttachEty(shared_from_this());
    // The sheet owns this helper, so the helper outlives every tap on it.
    sheet->onClicked = [this](platform::ActionSheet& shown, int index) {
        actionSheetClickedButtonAtIndex(shown, index);
    };
    return sheet->showInView(view);
}

void ZelActionSheetHelper::actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, int buttonIndex) {
    if (buttonIndex == sheet.cancelButtonIndex()) {
        if (const auto block = cancelBlock_) block();
    } else if (buttonIndex == sheet.destructiveButtonIndex()) {
        if (const auto block = destructiveBlock_) block();
    } else if (const auto block = otherBlock_) {
        block(buttonIndex - (sheet.destructiveButtonIndex() == 0 ? 1 : 0));
    }
}
