// The operations of GlobalFunction that touch views and the system's actions.
#include "model/GlobalFunction.h"

#include "model/GlobalObjEty.h"
#include "platform/services/Clipboard.h"
#include "platform/services/PhoneCall.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/text/FirstResponder.h"
#include "platform/ui/touch/TapActionRecognizer.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"

#include <memory>
#include <string>
#include <utility>

namespace {

constexpr const char* kUnLocateTip = "尚未定位成功\r请检查是否已开启\"定位服务\"";
// Shown when dial returns false.
constexpr const char* kNoPhoneNumber = "没有可拨打的电话号码";

void showSystemAlert(const std::string& message, const std::string& button) {
    // The alert line keeps the alert alive until it is dismissed.
    std::make_shared<platform::AlertView>("", message, nullptr, button)->show();
}

}  // namespace

// The value goes through getSaveString first, so the label is handed a string and not raw JSON.
void GlobalFunction::giveValueToLabel(platform::Label& label, const platform::Json& value) {
    label.setText(getSaveString(value));
}

void GlobalFunction::proccessLayerBorder(platform::View& view, platform::Color backColor,
                                         platform::Color borderColor, float borderWidth, float cornerRadius) {
    platform::Layer& layer = view.layer();
    layer.setBackgroundColor(backColor);
    layer.setBorderColor(borderColor);
    layer.setBorderWidth(borderWidth);
    layer.setCornerRadius(cornerRadius);
    // Without clipping, subviews could draw past the rounded corners that the layer's radius
    // gives.
    view.setClipsToBounds(true);
}

std::shared_ptr<platform::View> GlobalFunction::getNibFromNibName(const std::string& nibName) {
    const auto objects = platform::NibRegistry::shared().loadNibNamed(nibName);
    // A nib that does not load gives null, so callers have to check the result. Only the first
    // object of a loaded nib is handed out.
    return objects ? objects->firstObject() : nullptr;
}

void GlobalFunction::proccessTapAction(platform::View& view, std::function<void()> tapClick) {
    platform::TapActionRecognizer::setPlainAction(view, std::move(tapClick));
}

void GlobalFunction::proccessAnimation(const std::function<void()>& animations, float duration,
                                       std::function<void()> completed) {
    platform::ViewAnimation::Completion completion;
    // The wrapper drops the platform's bool, so the callback runs whichever value arrives. An
    // empty callback leaves the completion empty too; wrapping it would throw
    // std::bad_function_call when the animation reports its end.
    if (completed) completion = [completed = std::move(completed)](bool) { completed(); };
    platform::ViewAnimation::animate(duration, animations, std::move(completion));
}

// Also serves callPhoneWithNum for its message about a missing number.
void GlobalFunction::alertDirect(const std::string& message) {
    showSystemAlert(message, "返回");
}

void GlobalFunction::showUnLocateTip() {
    showSystemAlert(kUnLocateTip, "确认");
}

void GlobalFunction::hideKeyBoard() {
    // With no key window there is nothing to end editing in, so the call does nothing.
    if (platform::Window* window = platform::WindowStack::shared().keyWindow())
        platform::FirstResponder::endEditing(*window, true);
}

// Writes the text to the general clipboard; it does not insert it into a field.
void GlobalFunction::pasteString(const std::string& text) {
    platform::Clipboard::general().setString(text);
}

void GlobalFunction::openUrl(const std::string& url) {
    platform::UrlOpener::shared().openURL(url);
}

// The number is not checked here: the result of dial decides, and only false brings up the alert.
void GlobalFunction::callPhoneWithNum(std::string_view number) {
    if (!GlobalObjEty::sharedPhoneCallWebView().dial(number)) alertDirect(kNoPhoneNumber);
}

void GlobalFunction::registerPushInfo() {
    // The three types are combined into one mask, so a single call registers for badge, sound and
    // alert together.
    platform::Application::shared().registerForRemoteNotifications(platform::RemoteNotificationTypeBadge |
                                                                   platform::RemoteNotificationTypeSound |
                                                                   platform::RemoteNotificationTypeAlert);
}
