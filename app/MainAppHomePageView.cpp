#include "app/MainAppHomePageView.h"

#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

using namespace platform;

MainAppHomePageView::MainAppHomePageView() = default;

std::shared_ptr<MainAppHomePageView> MainAppHomePageView::initView() {
    std::shared_ptr<MainAppHomePageView> view(new MainAppHomePageView());
    auto background = std::make_shared<ImageView>(view->bounds());
    background->setImage(imageNamed(GlobalFunction::checkIsIPhone5State() ? "bgmaini5" : "bgmaini4"));
    background->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view->addSubview(background);
    return view;
}

void MainAppHomePageView::showIntroImage() {
    const auto window = EtyModal::sharedModal().tempMarkWin.lock();
    const auto intro = EtyModal::sharedModal().introImage();
    if (!window || !intro) return;
    auto launchPicture = std::make_shared<ImageView>(window->bounds());
    launchPicture->setImage(imageNamed(GlobalFunction::checkIsIPhone5State() ? "Default-568h" : "Default"));
    auto introView = std::make_shared<ImageView>(launchPicture->bounds());
    introView->setImage(intro);
    introView->setAlpha(0);
    launchPicture->addSubview(introView);
    window->addSubview(launchPicture);

    ViewAnimation::animate(
        kIntroFadeSeconds, [introView] { introView->setAlpha(1); },
        [introView, launchPicture](bool) {
            RunLoop::main().performAfterDelay(kIntroHoldSeconds, [introView, launchPicture] {
                ViewAnimation::animate(
                    kIntroFadeSeconds, [introView] { introView->setAlpha(0); },
                    [launchPicture](bool) { launchPicture->removeFromSuperview(); });
            });
        });
}
