// The application model's pop-ups, built on the widget library's question box.
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"
#include "platform/ui/Window.h"
#include "ui/CustomizedAlertAnimation.h"
#include "ui/QueryPopView.h"

namespace {

constexpr float kAboveCentre = -20;

// Shows the box over the main window; each button first starts the fade-out, then runs its block.
void showOnMainWindow(const std::shared_ptr<QueryPopView>& box, std::function<void()> confirm,
                      std::function<void()> cancel) {
    const auto window = GlobalObjEty::sharedWin();
    const auto presenter = CustomizedAlertAnimation::initCustomizedAlertAnimationWithUIview(box);
    if (!window || !presenter) return;
    const std::weak_ptr<CustomizedAlertAnimation> weakPresenter = presenter;
    auto answer = [weakPresenter](const std::function<void()>& block) {
        return [weakPresenter, block] {
            if (auto shown = weakPresenter.lock()) shown->dismissAlertAnimation();
            if (block) block();
        };
    };
    box->setConfirmClick(answer(std::move(confirm)));
    box->setCancelClick(answer(std::move(cancel)));
    presenter->showAlertWithParentView(*window, kAboveCentre, true);
}

}  // namespace

void EtyModal::proccessQueryWithContent(const std::string& content, const std::string& confirmTitle,
                                        const std::string& cancelTitle, std::function<void()> confirm,
                                        std::function<void()> cancel) {
    showOnMainWindow(QueryPopView::initViewWithContent(content, confirmTitle, cancelTitle),
                     std::move(confirm), std::move(cancel));
}

void EtyModal::proccessQueryWithContent(const std::string& content, std::function<void()> confirm) {
    proccessQueryWithContent(content, "确认", "返回", std::move(confirm), {});
}

void EtyModal::proccessQueryWithAlertContent(const std::string& message) {
    showOnMainWindow(QueryPopView::initViewWithContent(message, "返回"), {}, {});
}
