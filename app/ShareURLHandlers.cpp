#include "app/ShareURLHandlers.h"

// Until the share clients are wired in, the wrappers only claim the URLs that are theirs.
ShareURLHandlers ShareURLHandlers::shareWrappers() {
    return {
        .weChat = [](const std::string& url) { return url.starts_with("wx"); },
        .weibo = [](const std::string& url) { return url.starts_with("wb"); },
        .qqShare =
            [](const std::string& url) {
                return url.starts_with("tencent") && url.find("response_from_qq") != std::string::npos;
            },
        .qqLogin = [](const std::string& url) { return url.starts_with("tencent"); },
    };
}

bool ShareURLHandlers::route(const std::string& url) const {
    for (const auto* handler : {&weChat, &weibo, &qqShare}) {
        if (*handler && (*handler)(url)) return true;
    }
    return qqLogin && qqLogin(url);
}
