#include "app/ShareURLHandlers.h"

namespace {

bool beginsWith(const std::string& url, const char* prefix) {
    return url.rfind(prefix, 0) == 0;
}

}  // namespace

// Until the share clients are wired in, the wrappers only claim the URLs that are theirs.
ShareURLHandlers ShareURLHandlers::shareWrappers() {
    return {
        .weChat = [](const std::string& url) { return beginsWith(url, "wx"); },
        .weibo = [](const std::string& url) { return beginsWith(url, "wb"); },
        .qqShare =
            [](const std::string& url) {
                return beginsWith(url, "tencent") && url.find("response_from_qq") != std::string::npos;
            },
        .qqLogin = [](const std::string& url) { return beginsWith(url, "tencent"); },
    };
}

bool ShareURLHandlers::route(const std::string& url) const {
    for (const auto* handler : {&weChat, &weibo, &qqShare}) {
        if (*handler && (*handler)(url)) return true;
    }
    return qqLogin && qqLogin(url);
}
