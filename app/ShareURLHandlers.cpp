#include "app/ShareURLHandlers.h"

#include "app/share/QQHelper.h"
#include "app/share/SinaShareHelper.h"
#include "app/share/WeChatShareHelper.h"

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
        if (*handler && (*handler)(url)) return true;
    }
    return qqLogin && qqLogin(url);
}
