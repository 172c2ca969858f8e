/*
 * Binds the share helpers to the four handler slots and offers an incoming URL to each in turn
 * until one takes it.
 */
#include "app/ShareURLHandlers.h"

#include "share/QQHelper.h"
#include "share/SinaShareHelper.h"
#include "share/WeChatShareHelper.h"

ShareURLHandlers ShareURLHandlers::shareWrappers() {
    return {
        .weChat = WeChatShareHelper::handleWithOpenURL,
        .weibo = SinaShareHelper::handleWithOpenURL,
        .qqShare = QQHelper::handleQQApiWithOpenURL,
        .qqLogin = QQHelper::handleWithOpenURL,
    };
}

bool ShareURLHandlers::route(const std::string& url) const {
    for (const auto* handler : {&weChat, &weibo, &qqShare}) {
        // An empty slot is skipped, since calling an empty std::function throws.
        if (*handler && (*handler)(url)) return true;
    }
    return qqLogin && qqLogin(url);
}
