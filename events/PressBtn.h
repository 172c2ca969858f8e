#pragma once
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class ImageView;
class ScrollView;
}  // namespace platform

// The press-and-hold voice button of the report forms. It tells its owner when a press begins, when the
// finger crosses its top edge on the way out or back, and how the press ended: inside (send) or after
// leaving above the button (cancel). A press the system cancels counts as a cancel, so the owner still
// stops listening. While a press lasts, the scroll views around the button stay still, so sliding the
// finger up to cancel is not taken for a drag of the page.
class PressBtn : public platform::View {
public:
    static constexpr const char* kClassName = "PressBtn";
    static constexpr const char* kImageName = "btnReportVoice";

    static std::shared_ptr<PressBtn> initView();

    std::shared_ptr<platform::ImageView> imgV;
    bool isOutState = false;  // the finger is above the top edge in the current press

    std::function<void()> ClickIn;
    std::function<void()> ClickOut;
    std::function<void()> ClickCancel;
    std::function<void()> stateChangeOut;
    std::function<void()> stateChangeIn;

    using platform::View::View;

    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesMoved(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    void touchesCancelled(const platform::TouchSet& touches) override;

private:
    void showButtonImage();
    void holdEnclosingScrolling();
    void releaseEnclosingScrolling();

    std::vector<std::weak_ptr<platform::ScrollView>> heldScrollViews_;
};
