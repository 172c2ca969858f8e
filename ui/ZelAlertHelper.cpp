/*
 * Builds an alert from the stored titles, and turns a tapped button's index back into a call of
 * the cancel block or the other block. The button order chosen in show() decides how the click
 * handler must count.
 */
#include "ui/ZelAlertHelper.h"

#include "ui/ZelAlertHelperAlert.h"

namespace {

constexpr const char* kCancel = "取消";
constexpr const char* kConfirm = "确认";

}  // namespace

std::shared_ptr<ZelAlertHelper> ZelAlertHelper::createNewWithTitle(std::string title, std::string msg,
                                                                   std::optional<std::string> cancelTitle,
                                                                   std::optional<std::string> confirmTitle) {
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<ZelAlertHelper> helper(new ZelAlertHelper);
    helper->title_ = std::move(title);
    helper->msg_ = std::move(msg);
    helper->cancelTitle_ = std::move(cancelTitle);
    if (confirmTitle) helper->otherBtnsTitle_ = {std::move(*confirmTitle)};
    return helper;
}

std::shared_ptr<ZelAlertHelper> ZelAlertHelper::createNewWithTitle(std::string title, std::string msg) {
    return createNewWithTitle(std::move(title), std::move(msg), kCancel, kConfirm);
}

std::shared_ptr<ZelAlertHelper> ZelAlertHelper::createNewWithMsg(std::string msg) {
    return createNewWithTitle("", std::move(msg));
}

// An alert without any button could never be closed and would hold every touch of the app, so it gets
// the cancel button "确认".
void ZelAlertHelper::show() {
    // The title is stored in the helper, so later alerts from it keep this button.
    if (!cancelTitle_ && otherBtnsTitle_.empty()) cancelTitle_ = kConfirm;
    auto alert = std::make_shared<ZelAlertHelperAlert>(title_, msg_, this);
    const bool cancelFirst = otherBtnsTitle_.size() < 2;
    const auto addCancel = [&] {
        if (cancelTitle_) alert->setCancelButtonIndex(alert->addButtonWithTitle(*cancelTitle_));
    };
    if (cancelFirst) addCancel();
    for (const auto& other : otherBtnsTitle_) alert->addButtonWithTitle(other);
    if (!cancelFirst) addCancel();
    // The alert takes shared ownership before it is shown, because it was given only a bare
    // pointer to this helper as delegate.
    alert->setAttachEty(shared_from_this());
    alert->show();
}

void ZelAlertHelper::alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) {
    if (buttonIndex == alert.cancelButtonIndex()) {
        if (const auto block = cancelBlock_) block();
        return;
    }
    // With a cancel button at 0, button 1 is other title 0; with two others and cancel at 2,
    // button 1 stays 1.
    const int othersStart = alert.cancelButtonIndex() == 0 ? 1 : 0;
    if (const auto block = otherBlock_) block(buttonIndex - othersStart);
}
