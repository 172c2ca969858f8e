#pragma once
#include "platform/ui/view/Geometry.h"

#include <functional>
#include <memory>

namespace platform {
class View;
}
class CustomizedAlertAnimationDelegate;

// Presents a view in the middle of a parent over a dimming overlay: it bounces in (0.16 + 0.12 + 0.12 s)
// and fades out (0.12 s). Until it has popped, taps on the overlay and requests to dismiss are ignored;
// once dismissal has begun, further requests are ignored too, so what runs at the end runs once. The
// presented view keeps its presenter alive from the moment it is shown.
class CustomizedAlertAnimation : public std::enable_shared_from_this<CustomizedAlertAnimation> {
public:
    static constexpr double kGrowDuration = 0.16;
    static constexpr double kShrinkDuration = 0.12;
    static constexpr double kSettleDuration = 0.12;
    static constexpr double kFadeDuration = 0.12;
    static constexpr double kOverlayAlpha = 0.55;

    // Takes the view only when it has no parent yet; otherwise the presenter has nothing to show.
    static std::shared_ptr<CustomizedAlertAnimation> initCustomizedAlertAnimationWithUIview(
        const std::shared_ptr<platform::View>& view);
    // The presenter that last showed the view, or null.
    static std::shared_ptr<CustomizedAlertAnimation> presenterOf(const platform::View& view);

    // Centres the view in the parent's bounds, moved down by `offsetTop` (up when negative), over the
    // overlay, and bounces it in. With `banBackClickDismiss` taps on the overlay do nothing.
    void showAlertWithParentView(platform::View& parent, float offsetTop = 0,
                                 bool banBackClickDismiss = false);
    void showAlertAnimation();
    void dismissAlertAnimation();
    void overlayClickAction();
    platform::AffineTransform transformForOrientation() const {
        return platform::AffineTransform::identity();
    }

    std::shared_ptr<platform::View> view() const { return view_.lock(); }  // not owned
    void setView(const std::shared_ptr<platform::View>& view) { view_ = view; }
    CustomizedAlertAnimationDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(CustomizedAlertAnimationDelegate* delegate) { delegate_ = delegate; }
    // Black, the size of the main screen, transparent until shown; made on first use.
    std::shared_ptr<platform::View> overLayWindowView();
    void setOverLayWindowView(std::shared_ptr<platform::View> overlay) { overlay_ = std::move(overlay); }
    const std::function<void()>& dismissEnd() const { return dismissEnd_; }
    void setDismissEnd(std::function<void()> block) { dismissEnd_ = std::move(block); }  // after the fade

    bool banBackClickDismiss() const { return banBackClickDismiss_; }
    bool isPoped() const { return isPoped_; }          // the bounce reached its last step
    bool isDismissing() const { return dismissing_; }  // from the start of the fade-out on

private:
    CustomizedAlertAnimation() = default;
    void shrinkBack();
    void settle();
    void finishDismissal();

    std::weak_ptr<platform::View> view_;
    CustomizedAlertAnimationDelegate* delegate_ = nullptr;
    std::shared_ptr<platform::View> overlay_;
    std::function<void()> dismissEnd_;
    bool banBackClickDismiss_ = false;
    bool isPoped_ = false;
    bool dismissing_ = false;
};
