/*
 * Funnels QQ shares and the QQ login through one shared helper, which is also the delegate that
 * receives their answers. A share ends in the success or failure action, either at once when it
 * cannot be sent or later through onResp. A login answer is copied from the login object into the
 * stored values, and may then start the nickname lookup. registerApp has to run before a login or
 * lookup can do anything, because it makes the login object.
 */
#include "share/QQHelper.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/draw/Image.h"
#include "share/ShareAction.h"

using platform::QQLogin;
using platform::QQShareClient;
using platform::QQShareRequest;

QQHelper& QQHelper::sharedEty() {
    static QQHelper helper;
    return helper;
}

const std::vector<std::string>& QQHelper::permissions() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> names{"get_user_info",
                                                "get_simple_userinfo",
                                                "add_album",
                                                "add_idol",
                                                "add_one_blog",
                                                "add_pic_t",
                                                "add_share",
                                                "add_topic",
                                                "check_page_fans",
                                                "del_idol",
                                                "del_t",
                                                "get_fanslist",
                                                "get_idollist",
                                                "get_info",
                                                "get_other_info",
                                                "get_repost_list",
                                                "list_album",
                                                "upload_pic",
                                                "get_vip_info",
                                                "get_vip_rich_info",
                                                "get_intimate_friends_weibo",
                                                "match_nick_tips_weibo"};
    return names;
}

void QQHelper::registerApp(const std::string& appId) {
    QQHelper& helper = sharedEty();
    helper.login_ = std::make_unique<QQLogin>(appId, &helper);
    // The stored values come from their files on first use, so a login from an earlier run is
    // handed to the new login object.
    helper.login_->setOpenId(helper.openId_.get());
    helper.login_->setAccessToken(helper.accessToken_.get());
}

bool QQHelper::isQQInstalled() {
    return QQShareClient::shared().isQQInstalled();
}

void QQHelper::confiSendSuccessBlock(std::function<void()> block) {
    sharedEty().successBlock = std::move(block);
}

void QQHelper::confiSendFailBlock(std::function<void()> block) {
    sharedEty().failBlock = std::move(block);
}

bool QQHelper::sharedImage(const std::shared_ptr<platform::Image>& image) {
    return sharedImage(image, "", "");
}

bool QQHelper::sharedImage(const std::shared_ptr<platform::Image>& image, const std::string& title,
                           const std::string& description) {
    // A null image and one that cannot be encoded as PNG end the same way: the failure action runs
    // and nothing is sent.
    auto png = image ? image->pngData() : std::nullopt;
    if (!png) {
        runShareAction(sharedEty().failBlock);
        return false;
    }
    QQShareRequest request;
    // The same bytes serve as picture and preview. The copy has to come first, because the next
    // line moves them away.
    request.imageData = *png;
    request.previewImageData = std::move(*png);
    request.title = title;
    request.description = description;
    return sharedEty().send(std::move(request));
}

bool QQHelper::sharedText(const std::string& text) {
    QQShareRequest request;
    request.text = text;
    return sharedEty().send(std::move(request));
}

bool QQHelper::handleQQApiWithOpenURL(const std::string& url) {
    // Both marks are required, so a login answer is refused here. The reverse does not hold:
    // handleWithOpenURL also accepts share answers, so a caller offering a URL to both must try
    // this one first.
    if (!url.starts_with("tencent") || url.find("response_from_qq") == std::string::npos) return false;
    QQShareClient::shared().handleOpenURL(url, &sharedEty());
    return true;
}

bool QQHelper::handleWithOpenURL(const std::string& url) {
    if (!url.starts_with("tencent")) return false;
    QQLogin::handleOpenURL(url);
    return true;
}

void QQHelper::qqAuthenticate() {
    // Before registerApp there is no login object, and the call does nothing: no action runs.
    if (QQLogin* login = sharedEty().login_.get()) login->authorize(permissions(), false);
}

void QQHelper::confiAutoGetScreenName(bool on) {
    sharedEty().myAutoConnect = on;
}

void QQHelper::confiAuthenticateCompleted(std::function<void()> block) {
    sharedEty().authenticateCompleted = std::move(block);
}

void QQHelper::confiGetUserInfoFailBlock(std::function<void()> block) {
    sharedEty().getUserInfoFailBlock = std::move(block);
}

void QQHelper::confiGetUserInfoSuccessBlock(std::function<void()> block) {
    sharedEty().getUserInfoSuccessBlock = std::move(block);
}

bool QQHelper::getNameAction() {
    QQLogin* login = sharedEty().login_.get();
    if (!login) return false;
    // The stored login has no expiry date, so one is set before each lookup: now plus 31536000
    // seconds, which is 365 days of 86400.
    login->setExpirationDate(platform::RunLoop::main().currentDate().addingSeconds(kUserInfoLifetimeSeconds));
    return login->getUserInfo();
}

std::optional<std::string> QQHelper::getAccessToken() {
    return sharedEty().accessToken_.get();
}

std::optional<std::string> QQHelper::getOpenId() {
    return sharedEty().openId_.get();
}

std::optional<std::string> QQHelper::getNickName() {
    return sharedEty().nickName_.get();
}

bool QQHelper::getHasBeenGetInfo() {
    return getOpenId().has_value();
}

void QQHelper::clearData() {
    QQHelper& helper = sharedEty();
    // Setting no value always counts as a change, so each call rewrites its file without a text,
    // and the login object loses its token and open id too.
    helper.setAccessToken(std::nullopt);
    helper.setOpenId(std::nullopt);
    helper.setNickName(std::nullopt);
}

void QQHelper::forgetForNewRun() {
    QQHelper& helper = sharedEty();
    // The login object was given this helper's address, so it goes before the helper's fields are
    // replaced. Afterwards registerApp must run again before a login.
    helper.login_.reset();
    helper = QQHelper();
}

void QQHelper::setAccessToken(std::optional<std::string> value) {
    // The login object is told only when the value changed. A failed file write still counts as a
    // change, so both keep the same value for this run.
    if (accessToken_.set(value) && login_) login_->setAccessToken(std::move(value));
}

void QQHelper::setOpenId(std::optional<std::string> value) {
    if (openId_.set(value) && login_) login_->setOpenId(std::move(value));
}

void QQHelper::tencentDidLogin() {
    // Token and open id are stored before the action runs, so the getters already return the new
    // login inside it.
    setAccessToken(login_->accessToken());
    setOpenId(login_->openId());
    runShareAction(authenticateCompleted);
    if (myAutoConnect) getNameAction();
}

void QQHelper::getUserInfoResponse(const platform::QQApiResponse& response) {
    const std::string* nickname = response.jsonResponse["nickname"].asString();
    // An answer that says it succeeded but names nobody is no nickname either.
    if (response.retCode != 0 || !nickname) {
        // The nickname stored before is kept when the lookup fails.
        runShareAction(getUserInfoFailBlock);
        return;
    }
    setNickName(*nickname);
    runShareAction(getUserInfoSuccessBlock);
}

void QQHelper::onResp(const platform::QQShareResponse& response) {
    // The result is compared as text: only "0" is a success, and an empty result is a failure.
    runShareAction(response.result == "0" ? successBlock : failBlock);
}

bool QQHelper::send(QQShareRequest request) {
    // True means only that the request was handed over; how the share ended arrives later in
    // onResp.
    const bool sent = QQShareClient::shared().sendReq(std::move(request)) == QQShareClient::kSent;
    if (!sent) runShareAction(failBlock);
    return sent;
}
