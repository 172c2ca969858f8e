#pragma once
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>

namespace platform {
class ImageView;
}

// A modal balloon around a content view, pointing down at a point of the view it is shown in. A touch
// outside the balloon dismisses it; every dismissal, by the owner or by such a touch, is reported.
class PopupBalloon : public platform::View {
public:
    static constexpr double kPadding = 6;
    static constexpr double kPointerHeight = 10;
    static constexpr double kAnimationDuration = 0.2;
    static constexpr const char* kPointerImage = "map_balloon_pointer";

    explicit PopupBalloon(std::shared_ptr<platform::View> content);

    // Shows the balloon over `inView` with its pointer's tip on `point`, kept inside the view's width.
    void presentPointingAt(platform::Point point, platform::View& inView, bool animated);
    void dismiss(bool animated);
    bool isPresented() const { return backdrop_ != nullptr; }
    const std::shared_ptr<platform::View>& contentView() const { return content_; }

    std::function<void(PopupBalloon&)> onDismissed;

private:
    std::shared_ptr<platform::View> body_;
    std::shared_ptr<platform::View> content_;
    std::shared_ptr<platform::ImageView> pointer_;
    std::shared_ptr<platform::View> backdrop_;  // catches the touches outside while presented
};
