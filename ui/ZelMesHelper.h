#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {
class MessageComposer;
class NavigationController;
enum class MessageComposeResult;
}  // namespace platform

// Presents the system's text-message composer with a prepared body and reports how it ended through
// blocks. The composer keeps the helper alive while it is up. A device that cannot send texts gets a
// one-button notice instead.
class ZelMesHelper : public std::enable_shared_from_this<ZelMesHelper> {
public:
    static constexpr const char* kCannotSendText = "该设备不支持发送短信";

    // The navigation controller presents the composer; without one nothing is shown.
    static std::shared_ptr<ZelMesHelper> initWithNaviController(
        const std::shared_ptr<platform::NavigationController>& naviController);

    void show();
    // The composer has gone: sent, failed or cancelled runs its block.
    void messageComposeViewControllerDidFinishWithResult(platform::MessageComposer& composer,
                                                         platform::MessageComposeResult result);

    const std::string& contentBody() const { return contentBody_; }
    void setContentBody(std::string body) { contentBody_ = std::move(body); }
    const std::function<void()>& cancelBlock() const { return cancelBlock_; }
    void setCancelBlock(std::function<void()> block) { cancelBlock_ = std::move(block); }
    const std::function<void()>& sendSuccessBlock() const { return sendSuccessBlock_; }
    void setSendSuccessBlock(std::function<void()> block) { sendSuccessBlock_ = std::move(block); }
    const std::function<void()>& sendFailBlock() const { return sendFailBlock_; }
    void setSendFailBlock(std::function<void()> block) { sendFailBlock_ = std::move(block); }
    std::shared_ptr<platform::NavigationController> attachNaviController() const {
        return attachNaviController_.lock();
    }

private:
    ZelMesHelper() = default;

    std::string contentBody_;
    std::function<void()> cancelBlock_;
    std::function<void()> sendSuccessBlock_;
    std::function<void()> sendFailBlock_;
    std::weak_ptr<platform::NavigationController> attachNaviController_;
};
