#pragma once
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
class View;
}  // namespace platform

// The share sheet of the snapshot viewers: "选择" with WeChat chat, WeChat timeline, Weibo and QQ.
// Only a picture that has been shown is shared, reduced so that its longer side is at most 300 points
// unless the viewer shares it as shown; Weibo also gets the text (the camera's or sign's name). A
// missing app is said in the message pop-up.
class SnapshotShareSheet {
public:
    static constexpr int kImageLimit = 300;
    static constexpr const char* kWeChatSession = "微信好友";
    static constexpr const char* kWeChatTimeline = "微信朋友圈";
    static constexpr const char* kWeibo = "新浪微博";
    static constexpr const char* kQQ = "QQ";

    SnapshotShareSheet() = delete;

    // Without a picture says "尚未加载图片成功" and offers nothing. No size limit: shared as it is.
    static void offer(const std::shared_ptr<platform::Image>& picture, const std::optional<std::string>& text,
                      platform::View& in, std::optional<int> sizeLimit = kImageLimit);
    // What choosing a row does with the reduced picture; any other title does nothing.
    static void shareTo(const std::string& row, const std::shared_ptr<platform::Image>& image,
                        const std::optional<std::string>& text);
};
