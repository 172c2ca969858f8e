#pragma once
#include "platform/ui/view/Geometry.h"
#include "platform/ui/view/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class View;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Watches the touches on its view (and the view's subviews) and decides whether they make its gesture. A
// discrete gesture (tap, swipe) goes from possible straight to ended; a continuous one (long press, pan,
// pinch) begins, changes and ends. Recognisers live in std::shared_ptr and belong to the view they are
// added to.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;
    using SimultaneousPredicate =
        std::function<bool(const GestureRecognizer& self, const GestureRecognizer& other)>;
    using BeginPredicate = std::function<bool(const GestureRecognizer& self)>;

    explicit GestureRecognizer(Action action = {});
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    GestureState state() const { return state_; }
    View* view() const { return view_; }  // not owned; null until added to a view

    // Runs when the gesture begins, changes, ends or is cancelled; a discrete gesture only ends.
    void setAction(Action action) { action_ = std::move(action); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);  // turning it off stops a gesture in progress
    // When the gesture is recognised, the view stops getting the touches and is told they were cancelled.
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    // Asked when recognising one would stop the other; a yes from either side lets both run.
    void setShouldRecognizeSimultaneously(SimultaneousPredicate predicate) {
        shouldRecognizeSimultaneously_ = std::move(predicate);
    }
    bool recognizesSimultaneouslyWith(const GestureRecognizer& other) const;
    // Asked as the gesture is recognised; a no makes it fail, and the touches are left to the others.
    void setShouldBegin(BeginPredicate predicate) { shouldBegin_ = std::move(predicate); }
    bool shouldBegin() const { return !shouldBegin_ || shouldBegin_(*this); }
    // Waits while `other` may still succeed, and fails when it does: a single tap that yields to a double.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    // The centre of the touches, or where the last of them lifted; a null view stands for the screen.
    Point locationInView(const View* view) const { return Touch::convertFromScreen(location_, view); }
    size_t numberOfTouches() const { return touches_.size(); }

protected:
    // A touch that ends or is cancelled is still among touches() while its handler runs.
    virtual void touchBegan(const Touch&) {}
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&);
    // Back to possible after a gesture: forget what the last one measured.
    virtual void resetGesture() {}
    // True for a single-finger single tap, which gives way to an enabled control under the finger.
    virtual bool defersToControls() const { return false; }

    void setState(GestureState state);
    // One timer per recogniser on the run loop's clock; starting it again replaces it.
    void startTimer(double seconds, std::function<void()> fire);
    void stopTimer();
    const std::vector<std::shared_ptr<const Touch>>& touches() const { return touches_; }
    // Until it is reset, a finished recogniser ignores touches.
    bool isFinished() const;

    static double distance(Point a, Point b);

private:
    friend class TouchDispatcher;
    friend class View;

    void attachTo(View* view) { view_ = view; }
    void detachFromView();
    bool acceptsNewTouch() const;
    bool tracks(const Touch& touch) const;
    void receive(const std::shared_ptr<const Touch>& touch);
    void updateLocation();
    bool mustWaitFor(const GestureRecognizer& other) const;
    void runAction();
    void resetToPossible();

    Action action_;
    SimultaneousPredicate shouldRecognizeSimultaneously_;
    BeginPredicate shouldBegin_;
    std::vector<std::weak_ptr<GestureRecognizer>> requiredToFail_;
    std::vector<std::shared_ptr<const Touch>> touches_;
    View* view_ = nullptr;
    GestureState state_ = GestureState::Possible;
    std::optional<GestureState> pending_;  // recognised, but waiting for a required recogniser to fail
    std::optional<std::uint64_t> timer_;
    Point location_;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool inPlay_ = false;  // has touches, a timer or a decision pending since the last reset
};

}  // namespace platform
