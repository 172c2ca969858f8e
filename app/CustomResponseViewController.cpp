/*
 * Opens the second feedback form and sends what was typed in it. The screen registry runs inits(),
 * which joins the title bar and the form; appearing empties the suggestion and focuses it; the
 * send action checks the text, puts up the busy notice and hands the upload to GlobalDatas.
 * sending_ spans the request and turns repeated taps away.
 */
#include "app/CustomResponseViewController.h"

#include "api/GlobalDatas.h"
#include "app/CostomResponseView.h"
#include "app/TextInPutCell.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "ui/BusyRequestCallbacks.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"
#include "ui/UIPlaceHolderTextView.h"
#include "ui/ZelHudView.h"

#include <optional>

using namespace platform;

namespace {

constexpr int kCommitType = 7;

const ScreenRegistration kCustomResponseViewControllerScreen{
    "CustomResponseViewController",
    [] { GlobalNaviAction::PushController(CustomResponseViewController::inits()); }};

}  // namespace

std::shared_ptr<CustomResponseViewController> CustomResponseViewController::inits() {
    std::shared_ptr<CustomResponseViewController> controller(new CustomResponseViewController());
    controller->setUpWithTitle("意见反馈", kCommitType);
    // A null form is tolerated: it is not added, and viewDidAppear and naviCommitClick then return
    // early.
    controller->customResponseView = CostomResponseView::initView();
    if (controller->customResponseView) controller->addContentView(controller->customResponseView);
    return controller;
}

void CustomResponseViewController::viewDidAppear(bool animated) {
    CommonController::viewDidAppear(animated);
    if (!customResponseView || !customResponseView->tcell) return;
    // The prompt shows now, and the keyboard comes up for the suggestion.
    customResponseView->tcell->textLabelWithPlaceHold->setText("");
    customResponseView->tcell->textLabelWithPlaceHold->becomeFirstResponder();
}

// While a suggestion is on its way a further tap sends nothing.
void CustomResponseViewController::naviCommitClick() {
    if (!customResponseView || sending_.isSending()) return;
    const std::string text = customResponseView->getText();
    const std::string email = customResponseView->getEMail();
    // This return comes before the busy notice and before begin(), so a refused text leaves
    // nothing to undo.
    if (text.empty()) return ZelHudView::showWithStatus("请输入意见内容");
    ProgressHUD::showWithStatus("正在提交", ProgressHUDMask::Clear);
    // An empty address becomes nullopt, which tells "none given" apart from a typed one.
    // sending_.begin() runs while the arguments are built, thus before the upload itself.
    GlobalDatas::uploadSuggestionWithContent(text, email.empty() ? std::nullopt : std::optional(email),
                                             std::nullopt,
                                             busyRequestCallbacks<void>(
                                                 [] {
                                                     ZelHudView::showWithStatus("提交成功");
                                                     GlobalNaviAction::PopViewController();
                                                 },
                                                 {"提交失败", "操作超时，提交失败"}, sending_.begin()));
}
