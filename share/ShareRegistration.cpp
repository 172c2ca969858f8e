/*
 * Registers the three share wrappers and gives them the same pair of pop-up functions for success
 * and failure. The QQ and Weibo wrappers drop these actions in forgetForNewRun, so registration
 * has to run again after it.
 */
#include "share/ShareRegistration.h"

#include "model/AppKeys.h"
#include "model/EtyModal.h"
#include "platform/services/share/WeiboShareClient.h"
#include "share/QQHelper.h"
#include "share/SinaShareHelper.h"
#include "share/WeChatShareHelper.h"

namespace {

void tellSucceeded() {
    EtyModal::proccessQueryWithAlertContent(ShareRegistration::kShareSucceeded);
}

void tellFailed() {
    EtyModal::proccessQueryWithAlertContent(ShareRegistration::kShareFailed);
}

}  // namespace

void ShareRegistration::registerShareWrappers() {
    WeChatShareHelper::registerApp(AppKeys::kWeChatAppID);
    // The two functions capture nothing, so the wrappers can keep them for the whole run.
    WeChatShareHelper::confiSendSuccessBlock(tellSucceeded);
    WeChatShareHelper::confiSendFailBlock(tellFailed);
    platform::WeiboShareClient::shared().enableDebugMode(false);
    SinaShareHelper::registerApp(AppKeys::kWeiboAppKey);
    SinaShareHelper::confiSendSuccessBlock(tellSucceeded);
    SinaShareHelper::confiSendFailBlock(tellFailed);
    QQHelper::registerApp(AppKeys::kQQAppID);
    QQHelper::confiSendSuccessBlock(tellSucceeded);
    QQHelper::confiSendFailBlock(tellFailed);
}
