#pragma once
#include <string>

// The open API writes times as "Tue May 31 17:46:55 +0800 2011"; the screens show them as "05-31 17:46"
// on the device's clock. Text that does not read as such a time shows as nothing.
class WeiboTimeText {
public:
    WeiboTimeText() = delete;
    static std::string shortText(const std::string& createdAt);
};
