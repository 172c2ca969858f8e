/*
 * Sends pictures and texts to WeChat and turns the outcome into one of two stored actions. The
 * static calls work on one shared instance, which holds those actions and is handed to the client
 * as the delegate when a URL comes in. A picture first has to yield a preview and PNG data; then
 * both kinds of share leave through send. The actions are looked up when the outcome is known, so
 * they must be set before a share starts.
 */
#include "share/WeChatShareHelper.h"

#include "model/GlobalFunction.h"
#include "platform/ui/draw/Image.h"
#include "share/ShareAction.h"

#include <algorithm>

using platform::WeChatClient;
using platform::WeChatScene;
using platform::WeChatSendMessageRequest;

WeChatShareHelper& WeChatShareHelper::sharedEty() {
    static WeChatShareHelper helper;
    return helper;
}

void WeChatShareHelper::registerApp(const std::string& appId) {
    WeChatClient::shared().registerApp(appId);
}

bool WeChatShareHelper::isWXAppInstalled() {
    return WeChatClient::shared().isWXAppInstalled();
}

// The action stays for later shares too, until another call replaces it or forgetForNewRun drops
// it.
void WeChatShareHelper::confiSendSuccessBlock(std::function<void()> block) {
    sharedEty().successBlock = std::move(block);
}

void WeChatShareHelper::confiSendFailBlock(std::function<void()> block) {
    sharedEty().failBlock = std::move(block);
}

void WeChatShareHelper::sharedImageInSessionWithImage(const std::shared_ptr<platform::Image>& image) {
    sharedEty().sendImage(image, platform::WeChatSceneSession);
}

void WeChatShareHelper::sharedImageInTimeLineWithImage(const std::shared_ptr<platform::Image>& image) {
    sharedEty().sendImage(image, platform::WeChatSceneTimeline);
}

void WeChatShareHelper::sharedTextInSessionWithText(const std::string& text) {
    sharedEty().sendText(text, platform::WeChatSceneSession);
}

void WeChatShareHelper::sharedTextInTimeLineWithText(const std::string& text) {
    sharedEty().sendText(text, platform::WeChatSceneTimeline);
}

bool WeChatShareHelper::handleWithOpenURL(const std::string& url) {
    if (!url.starts_with("wx")) return false;
    // The result true tells only that the prefix matched; what the client made of the URL is not
    // passed on.
    WeChatClient::shared().handleOpenURL(url, &sharedEty());
    return true;
}

std::shared_ptr<platform::Image> WeChatShareHelper::thumbnailOf(const platform::Image& image) {
    // A busy photo can need more than 32 KB of PNG even at 120 pixels, so the side shrinks until the
    // preview fits.
    for (int side = kThumbMaxSide; side >= 8; side = side * 3 / 4) {
        // The min keeps a small picture from being asked to grow: for 80 by 60 the sides asked for
        // are 80, 80, 67, 50 and so on down to 8.
        auto thumb =
            GlobalFunction::LitmitImgSize(std::min(side, std::max(image.width(), image.height())), image);
        if (!thumb) return nullptr;
        const auto png = thumb->pngData();
        if (png && png->size() < kThumbMaxBytes) return thumb;
    }
    return nullptr;
}

void WeChatShareHelper::onResp(const platform::WeChatResponse& response) {
    if (response.kind != platform::WeChatResponseKind::SendMessage) return;
    // Any code but 0 counts as a failure, a share the user cancelled included.
    runShareAction(response.errCode == 0 ? successBlock : failBlock);
}

void WeChatShareHelper::sendImage(const std::shared_ptr<platform::Image>& image, WeChatScene scene) {
    auto thumb = image ? thumbnailOf(*image) : nullptr;
    auto png = image ? image->pngData() : std::nullopt;
    // A null image leaves both empty, so this one check covers no picture, no preview that fits
    // and no PNG data.
    if (!thumb || !png) {
        runShareAction(failBlock);
        return;
    }
    WeChatSendMessageRequest request;
    request.thumbImage = std::move(thumb);
    request.imageData = std::move(*png);
    request.scene = scene;
    send(std::move(request));
}

void WeChatShareHelper::sendText(const std::string& text, WeChatScene scene) {
    WeChatSendMessageRequest request;
    request.bText = true;
    request.text = text;
    request.scene = scene;
    send(std::move(request));
}

void WeChatShareHelper::send(WeChatSendMessageRequest request) {
    // Nothing comes back for a share WeChat never got, so the user hears of it now.
    if (!WeChatClient::shared().sendReq(std::move(request))) runShareAction(failBlock);
}

void WeChatShareHelper::forgetForNewRun() {
    // Assigning into the instance keeps its address, so references and delegate pointers to it
    // still hold.
    sharedEty() = WeChatShareHelper();
}
