#pragma once
#include "platform/ui/touch/GestureRecognizer.h"
#include "platform/ui/view/Geometry.h"
#include "platform/ui/view/Touch.h"

#include <map>
#include <memory>
#include <vector>

namespace platform {

class View;

// Takes fingers going down, moving, lifting or being cancelled at points of the screen, finds the view
// each finger came down on, and hands the touches first to the recognisers of that view and its
// ancestors, then to the view itself unless a recogniser took them. It also settles which recognisers
// may succeed together.
class TouchDispatcher {
public:
    static TouchDispatcher& shared();

    // False when the event makes no sense (a finger already down, an unknown finger) or, for a finger
    // going down, when nothing on the screen takes it; that finger's later events are then ignored too.
    bool touchDown(int finger, Point screenPoint);
    bool touchMove(int finger, Point screenPoint);
    bool touchUp(int finger, Point screenPoint);
    bool touchCancel(int finger);
    // Cancels every touch and puts every recogniser back to possible: a fresh start.
    void reset();
    size_t touchCount() const { return touches_.size(); }
    // The view the last finger came down on, while it lives: what a message that answers a touch
    // stands beside.
    std::shared_ptr<View> lastTouchedView() const { return lastTouched_.lock(); }

private:
    friend class GestureRecognizer;
    struct TrackedTouch {
        std::shared_ptr<Touch> touch;
        std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
        bool deliversToView = true;
    };
    enum class Requirement { Met, Waiting, Failed };
    using Handler = void (View::*)(const TouchSet&);

    TouchDispatcher() = default;
    bool advanceTouch(int finger, TouchPhase phase, Point screenPoint, Handler handler);
    TrackedTouch* find(int finger);
    std::vector<std::shared_ptr<GestureRecognizer>> recognizersFor(View& hit) const;
    void deliverToView(int finger, Handler handler);

    // Recognisers report here: a wish to change state, a finished timer, leaving their view.
    void requestState(GestureRecognizer& recognizer, GestureState state);
    void settle();
    void withdraw(GestureRecognizer& recognizer);

    void join(const std::shared_ptr<GestureRecognizer>& recognizer);
    void apply(GestureRecognizer& recognizer, GestureState state);
    Requirement requirementOf(const GestureRecognizer& recognizer) const;
    static bool competes(const GestureRecognizer& a, const GestureRecognizer& b);
    bool isBlockedByRunningGesture(const GestureRecognizer& recognizer) const;
    void failCompetitors(const GestureRecognizer& winner);
    void cancelViewTouches(const GestureRecognizer& winner);
    void resolveWaitersOn(const GestureRecognizer& decided);
    bool settleOnce();

    std::map<int, TrackedTouch> touches_;
    std::vector<std::shared_ptr<GestureRecognizer>> inPlay_;
    std::weak_ptr<View> lastTouched_;
};

}  // namespace platform
