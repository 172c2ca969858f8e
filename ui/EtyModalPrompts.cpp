// The application model's pop-ups, built on the widget library's question box.
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "model/GlobalObjEty.h"
#include "platform/ui/view/Window.h"
#include "ui/CustomizedAlertAnimation.h"
#include "ui/PhoneNumberText.h"
#include "ui/QueryPopView.h"
#include "ui/StringCategory.h"
#include "ui/ZelCustomActionSheet.h"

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

// Server phone texts hold several numbers with all kinds of separators and spaces; each piece is
// trimmed before it is offered, and dialling takes only its digits.
void EtyModal::proccessPhoneWithNum(const std::string& numbers) {
    std::vector<std::string> parts = splitPhoneNumbers(numbers);
    if (parts.size() <= 1) {
        GlobalFunction::callPhoneWithNum(parts.empty() ? trimValue(numbers) : parts.front());
        return;
    }
    const auto window = GlobalObjEty::sharedWin();
    if (!window) return;
    auto sheet = std::make_shared<ZelCustomActionSheet>(std::move(parts), "取消", "选择电话");
    sheet->setConfirmBlock([](const std::string& number) { GlobalFunction::callPhoneWithNum(number); });
    sheet->showInView(*window);
}
