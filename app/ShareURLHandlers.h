#pragma once
#include <functional>
#include <string>

// Where a URL that a share or login app opens us with is handed, in the order they are asked: the
// WeChat return, the Weibo return, the QQ share answer, and last the QQ login answer. Each says whether
// it took the URL.
struct ShareURLHandlers {
    std::function<bool(const std::string& url)> weChat;
    std::function<bool(const std::string& url)> weibo;
    std::function<bool(const std::string& url)> qqShare;
    std::function<bool(const std::string& url)> qqLogin;

    // The app's share wrappers.
    static ShareURLHandlers shareWrappers();
    // The first handler that takes the URL; false when none does.
    bool route(const std::string& url) const;
};
