/*
 * Puts a story's article view under a title bar and shares the story's text. The view is given its
 * story and starts loading as the controller is made; sharing waits until the view has HTML. The
 * share button opens a sheet, and the chosen row's index decides between sending an SMS and
 * copying.
 */
#include "events/TrafficNewsController.h"

#include "events/TrafficNewsView.h"
#include "model/GlobalFunction.h"
#include "model/GlobalObjEty.h"
#include "platform/core/BundleInfo.h"
#include "platform/ui/controller/ActionSheet.h"
#include "ui/WeakOf.h"
#include "ui/ZelHudView.h"
#include "ui/ZelMesHelper.h"

using namespace platform;

namespace {

constexpr int kShareButtonType = 9;  // the bar's share button, which calls naviRightButtonClick
// These values are positions in the sheet's title list in sharedAction; reorder both together.
enum SheetButton { ToWeChatFriend = 0, ToWeChatMoments = 1, BySms = 2, CopyText = 3 };

}  // namespace

std::shared_ptr<TrafficNewsController> TrafficNewsController::initWithNews(
    const std::shared_ptr<EtyNews>& news) {
    // The constructor is private, so make_shared cannot be used here.
    std::shared_ptr<TrafficNewsController> controller(new TrafficNewsController());
    controller->setUpWithTitle("详细详细", kShareButtonType);
    controller->attachEty_ = news;
    controller->contentV_ = TrafficNewsView::inits();
    if (controller->contentV_) {
        // The story must be set before getData, which asks for the content of the story the view
        // holds.
        controller->contentV_->setAttachNews(news);
        controller->contentV_->getData();
        controller->addContentView(controller->contentV_);
    }
    return controller;
}

void TrafficNewsController::confiAllEventList(const EtyNewsList& list) {
    if (contentV_) contentV_->confiAllEventList(list);
}

void TrafficNewsController::sharedAction() {
    if (!contentV_ || !contentV_->getHTMLContent()) return;
    auto sheet = std::make_shared<ActionSheet>(
        "", "取消", std::nullopt,
        std::vector<std::string>{"分享给微信好友", "分享到微信朋友圈", "短信转发", "复制内容"});
    // The weak reference keeps the sheet from holding the controller alive; a choice made after it
    // has gone does nothing.
    sheet->onClicked = [weak = weakOf(*this)](ActionSheet&, int index) {
        if (auto self = weak.lock()) self->actionSheetClickedButtonAtIndex(index);
    };
    sheet->showInView(view().get());
}

void TrafficNewsController::actionSheetClickedButtonAtIndex(int index) {
    switch (index) {
        case BySms:
            return proccessMsgAction();
        case CopyText:
            GlobalFunction::pasteString(getSharedString());
            return ZelHudView::showWithStatus("已复制到粘贴板");
        default:
            return;  // the WeChat rows and cancel
    }
}

std::string TrafficNewsController::getSharedString() const {
    // With no view or no HTML yet, the story part starts from an empty text; a missing display
    // name leaves empty brackets.
    const std::string html = contentV_ ? contentV_->getHTMLContent().value_or("") : "";
    return GlobalFunction::ReplaceHtml(html) + "[" + BundleInfo::main().displayName.value_or("") + "]";
}

void TrafficNewsController::proccessMsgAction() {
    auto helper = ZelMesHelper::initWithNaviController(GlobalObjEty::sharedNaviController());
    if (!helper) return;
    // The text and both result handlers are set before show, so an outcome finds its handler in
    // place.
    helper->setContentBody(getSharedString());
    helper->setSendSuccessBlock([] { ZelHudView::showWithStatus("信息已发送"); });
    helper->setSendFailBlock([] { ZelHudView::showWithStatus("发送失败"); });
    helper->show();
}
