// The application delegate's push messages: a message pointing to a page asks the user whether to
// open it; the debugging details of a message that cannot be shown go to the log, never on screen.
#include "app/AppDelegate.h"
#include "app/PushDetailView.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/core/Log.h"
#include "platform/services/push/PushClient.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ZelAlertHelper.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

using platform::Json;

namespace {

// The text of a message: its own "content", else the system's "aps"."alert"; only texts count.
std::string textOf(const Json& message) {
    for (const Json* text : {&message["content"], &message["aps"]["alert"]}) {
        if (const std::string* value = text->asString()) return *value;
    }
    return {};
}

// Only a web address may be opened from a message: anything else ("file:", "javascript:", a bare
// word) could make the page screen show what no message should reach.
bool isWebAddress(const std::string& url) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (url.size() > scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), url.begin(),
                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
            return true;
    }
    return false;
}

// The page of a message: "url" of the JSON text in "data" of its "extras", or of the message itself.
std::optional<std::string> pageOf(const Json& message) {
    const Json& extras = message["extras"];
    const Json& payload = GlobalFunction::checkIsNotNull(extras) ? extras : message;
    const std::string* data = payload["data"].asString();
    const std::optional<Json> parsed = data ? Json::parse(*data) : std::nullopt;
    const std::string* url = parsed ? (*parsed)["url"].asString() : nullptr;
    if (!url || !isWebAddress(*url)) return std::nullopt;
    return *url;
}

void askToOpen(const std::string& text, const std::string& url) {
    EtyModal::sharedModal().markBeenShowEventPushAlert = true;
    const auto question = ZelAlertHelper::createNewWithTitle("", text, "返回", "查看");
    question->setCancelBlock([] { EtyModal::sharedModal().markBeenShowEventPushAlert = false; });
    question->setOtherBlock([url](int) {
        EtyModal::sharedModal().markBeenShowEventPushAlert = false;
        GlobalNaviAction::PushComView(PushDetailView::initViewWithUrl(url));
    });
    question->show();
}

}  // namespace

// "::": platform::AppDelegate may be in sight too (see AppDelegate.cpp).
void ::AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    platform::Application&, const platform::Bytes& token) {
    platform::PushClient::registerDeviceToken(token);
}

void ::AppDelegate::applicationDidReceiveRemoteNotification(platform::Application&, const Json& message) {
    handlePushUserInfo(message);
    platform::PushClient::handleRemoteNotification(message);
}

void ::AppDelegate::handlePushUserInfo(const Json& message) {
    if (!message.isObject()) {
        platform::logMessage("dic is nil");
        platform::logMessage(message.dump());
        return;
    }
    if (EtyModal::sharedModal().markBeenShowEventPushAlert) return;  // dropped, not queued
    const std::string text = textOf(message);
    if (const auto url = pageOf(message)) return askToOpen(text, *url);
    platform::logMessage("url is nil");
    platform::logMessage(message.dump());
    if (!text.empty()) GlobalFunction::alertDirect(text);
}
