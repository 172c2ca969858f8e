#pragma once
#include "platform/core/RunLoop.h"

#include <memory>

namespace platform {

class ScrollView;
class View;

// The thin bars at a scroll view's right and bottom edges that show, where its content runs on past
// them, how much of it is in sight and where. A flash (asked by a screen as it appears, so that a box
// whose text goes on says so) shows them a moment; then they fade and go. They take no touches.
class ScrollIndicators {
public:
    static constexpr double kThickness = 3;
    static constexpr double kInset = 2;  // from the scroll view's edges
    static constexpr double kMinimumLength = 36;
    static constexpr double kHoldSeconds = 1;  // in full sight before the fade
    static constexpr double kFadeSeconds = 0.3;

    explicit ScrollIndicators(ScrollView& owner) : owner_(owner) {}
    ~ScrollIndicators();
    ScrollIndicators(const ScrollIndicators&) = delete;
    ScrollIndicators& operator=(const ScrollIndicators&) = delete;

    // Shows the bar of each axis along which the content is longer than the view and the view shows a bar.
    void flash();
    // Moves the bars in sight along with the content offset.
    void follow();

    View* vertical() const { return vertical_.get(); }  // null while not in sight
    View* horizontal() const { return horizontal_.get(); }

private:
    std::shared_ptr<View> makeBar();
    void place();
    void fadeOut();
    void remove();

    ScrollView& owner_;
    std::shared_ptr<View> vertical_;
    std::shared_ptr<View> horizontal_;
    TimerId fadeTimer_ = 0;
};

}  // namespace platform
