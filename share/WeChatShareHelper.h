#pragma once
#include "platform/services/share/WeChatClient.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Image;
}

// The app's one way to WeChat: registration, the installed check, picture and text shares to a chat or
// the timeline, and the answer WeChat comes back with, told through the success or failure action.
class WeChatShareHelper : public platform::WeChatApiDelegate {
public:
    // A shared picture travels with a small preview; WeChat refuses larger ones.
    static constexpr int kThumbMaxSide = 120;                 // pixels, the longer side
    static constexpr std::size_t kThumbMaxBytes = 32 * 1024;  // its PNG, strictly below

    static WeChatShareHelper& sharedEty();

    static void registerApp(const std::string& appId);
    static bool isWXAppInstalled();
    static void confiSendSuccessBlock(std::function<void()> block);
    static void confiSendFailBlock(std::function<void()> block);

    // A share that cannot be sent (no picture, no WeChat) is told as failed at once.
    static void sharedImageInSessionWithImage(const std::shared_ptr<platform::Image>& image);
    static void sharedImageInTimeLineWithImage(const std::shared_ptr<platform::Image>& image);
    static void sharedTextInSessionWithText(const std::string& text);
    static void sharedTextInTimeLineWithText(const std::string& text);

    // Takes every URL that starts with "wx".
    static bool handleWithOpenURL(const std::string& url);

    // The preview of a shared picture: within kThumbMaxSide and below kThumbMaxBytes; null for none.
    static std::shared_ptr<platform::Image> thumbnailOf(const platform::Image& image);
    // A new run of the app: the actions are forgotten.
    static void forgetForNewRun();

    void onResp(const platform::WeChatResponse& response) override;

    std::function<void()> successBlock;
    std::function<void()> failBlock;

private:
    WeChatShareHelper() = default;
    void send(platform::WeChatSendMessageRequest request);
    void sendImage(const std::shared_ptr<platform::Image>& image, platform::WeChatScene scene);
    void sendText(const std::string& text, platform::WeChatScene scene);
};
