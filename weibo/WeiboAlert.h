#pragma once
#include <memory>
#include <string>

namespace platform {
class AlertViewDelegate;
}

// The Weibo screens' alerts: no title, the message and the one button "确定". An alert with a delegate
// keeps `keepAlive` (the delegate's owner) until it has gone, so its answer always has someone to reach.
class WeiboAlert {
public:
    WeiboAlert() = delete;
    static void show(const std::string& message, int tag = 0, platform::AlertViewDelegate* delegate = nullptr,
                     std::shared_ptr<void> keepAlive = nullptr);
};
