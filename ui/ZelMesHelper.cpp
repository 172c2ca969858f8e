/*
 * Carries one text-message request from start to answer. show stops early if the controller is
 * gone or the device cannot send; otherwise it fills a composer, ties this helper to it and
 * presents it. The composer's result then picks one of three blocks, which are read only at that
 * moment, so they may be set until the answer comes.
 */
#include "ui/ZelMesHelper.h"

#include "model/GlobalFunction.h"
#include "ui/ZelMessageComposeViewController.h"

std::shared_ptr<ZelMesHelper> ZelMesHelper::initWithNaviController(
    const std::shared_ptr<platform::NavigationController>& naviController) {
    // The constructor is private, so make_shared cannot be used here.
    std::shared_ptr<ZelMesHelper> helper(new ZelMesHelper);
    helper->attachNaviController_ = naviController;
    return helper;
}

void ZelMesHelper::show() {
    if (!attachNaviController()) return;
    if (!platform::MessageComposer::canSendText()) {
        GlobalFunction::alertDirect(kCannotSendText);
        return;
    }
    auto composer = ZelMessageComposeViewController::create();
    composer->setBody(contentBody_);
    // shared_from_this needs a shared_ptr that already owns the helper, which
    // initWithNaviController provides.
    composer->setAttachEty(shared_from_this());
    // The composer owns this helper, so the helper outlives its answer.
    composer->onFinish = [this](platform::MessageComposer& finished, platform::MessageComposeResult result) {
        messageComposeViewControllerDidFinishWithResult(finished, result);
    };
    composer->present();
}

void ZelMesHelper::messageComposeViewControllerDidFinishWithResult(platform::MessageComposer& /*composer*/,
                                                                   platform::MessageComposeResult result) {
    using platform::MessageComposeResult;
    // Running a local copy keeps the block intact even if it sets new blocks on this helper. An
    // unset block stays empty and is skipped.
    std::function<void()> block;
    switch (result) {
        case MessageComposeResult::Sent:
            block = sendSuccessBlock_;
            break;
        case MessageComposeResult::Failed:
            block = sendFailBlock_;
            break;
        case MessageComposeResult::Cancelled:
            block = cancelBlock_;
            break;
    }
    if (block) block();
}
