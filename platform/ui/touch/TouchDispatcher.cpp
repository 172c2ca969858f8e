/*
 * Sends each finger's events to the recognisers chosen at touch-down, then to the touched view,
 * and arbitrates between recognisers through their states. A recogniser asks for a state in
 * requestState, which may hold it, turn it into a failure or pass it to apply; apply fails
 * competitors, cancels the view's touches, runs the action and wakes those waiting on the outcome.
 * Actions can re-enter the dispatcher, so loops that may run them walk copies. Each handled event
 * ends in settle, which withdraws recognisers with nothing left to follow or wait for.
 */
#include "platform/ui/touch/TouchDispatcher.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/touch/Glider.h"
#include "platform/ui/touch/PanGestureRecognizer.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/WindowStack.h"

#include <algorithm>

namespace platform {

namespace {

bool hasRecognized(GestureState state) {
    return state == GestureState::Began || state == GestureState::Changed || state == GestureState::Ended;
}

// Since the phone lets a control take its own single taps, a tap recogniser of a view around an enabled
// control does not see touches on it.
bool isEnabledControlBetween(View& hit, const View* owner) {
    // The walk stops before the owner, so a recogniser placed on a control itself still sees its
    // touches.
    for (View* v = &hit; v && v != owner; v = v->superview()) {
        if (const auto* control = dynamic_cast<const Control*>(v); control && control->isEnabled())
            return true;
    }
    return false;
}

View* glidingViewAround(View& hit) {
    for (View* v = &hit; v; v = v->superview()) {
        if (auto* glider = dynamic_cast<Glider*>(v); glider && glider->isDecelerating()) return v;
    }
    return nullptr;
}

}  // namespace

// Recognisers compete only over a finger they both follow: a tap on one view does not stop a gesture
// waiting on another.
bool TouchDispatcher::competes(const GestureRecognizer& a, const GestureRecognizer& b) {
    if (&a == &b || a.recognizesSimultaneouslyWith(b)) return false;
    return std::any_of(a.touches_.begin(), a.touches_.end(),
                       [&](const auto& touch) { return b.tracks(*touch); });
}

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

bool TouchDispatcher::touchDown(int finger, Point screenPoint) {
    if (touches_.contains(finger)) return false;
    View* hit = WindowStack::shared().hitTest(screenPoint);
    if (!hit) return false;
    // A finger on a gliding scroll view stops it and touches nothing passing under it, though it may
    // drag on from there.
    View* glidingView = glidingViewAround(*hit);
    // A null view casts to null, so this pointer also tells the rest of the method whether a glide
    // is being caught.
    Glider* gliding = dynamic_cast<Glider*>(glidingView);
    if (gliding) {
        gliding->catchGlide();
        hit = glidingView;
    }
    lastTouched_ = hit->weak_from_this();
    auto touch = std::make_shared<Touch>(finger, screenPoint, RunLoop::main().now(), hit->weak_from_this());
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    if (!gliding) {
        recognizers = recognizersFor(*hit);
    } else if (gliding->panGestureRecognizer().acceptsNewTouch()) {
        recognizers.push_back(gliding->panGestureRecognizer().shared_from_this());
    }
    touches_[finger] = {touch, recognizers, !gliding};
    // All join before any receives the touch, so requirementOf sees a required recogniser further
    // down the list as undecided, not as out of play.
    for (const auto& recognizer : recognizers) join(recognizer);
    for (const auto& recognizer : recognizers) {
        // An action run by an earlier recogniser may have withdrawn this one.
        if (recognizer->inPlay_) recognizer->receive(touch);
    }
    deliverToView(finger, &View::touchesBegan);
    settle();
    return true;
}

bool TouchDispatcher::touchMove(int finger, Point screenPoint) {
    return advanceTouch(finger, TouchPhase::Moved, screenPoint, &View::touchesMoved);
}

bool TouchDispatcher::touchUp(int finger, Point screenPoint) {
    return advanceTouch(finger, TouchPhase::Ended, screenPoint, &View::touchesEnded);
}

bool TouchDispatcher::touchCancel(int finger) {
    const TrackedTouch* tracked = find(finger);
    if (!tracked) return false;
    return advanceTouch(finger, TouchPhase::Cancelled, tracked->touch->screenLocation(),
                        &View::touchesCancelled);
}

void TouchDispatcher::reset() {
    while (!touches_.empty()) touchCancel(touches_.begin()->first);
    // Those still here may be held by a timer or a pending state. The copy is needed because
    // withdraw erases from inPlay_.
    const auto recognizers = inPlay_;
    for (const auto& recognizer : recognizers) withdraw(*recognizer);
    lastTouched_.reset();
}

bool TouchDispatcher::advanceTouch(int finger, TouchPhase phase, Point screenPoint, Handler handler) {
    TrackedTouch* tracked = find(finger);
    if (!tracked) return false;
    const auto touch = tracked->touch;
    const auto recognizers = tracked->recognizers;  // an action may change the tree or the touches
    touch->update(phase, screenPoint, RunLoop::main().now());
    for (const auto& recognizer : recognizers) {
        if (recognizer->inPlay_) recognizer->receive(touch);
    }
    deliverToView(finger, handler);
    const bool lifted = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // Looked up again because an action may have cancelled this touch and put the same finger down
    // anew; only the touch handled here is erased.
    if (tracked = find(finger); lifted && tracked && tracked->touch == touch) touches_.erase(finger);
    settle();
    return true;
}

TouchDispatcher::TrackedTouch* TouchDispatcher::find(int finger) {
    const auto found = touches_.find(finger);
    return found == touches_.end() ? nullptr : &found->second;
}

// The touched view's recognisers first, then those of its ancestors, as the phone orders them.
std::vector<std::shared_ptr<GestureRecognizer>> TouchDispatcher::recognizersFor(View& hit) const {
    std::vector<std::shared_ptr<GestureRecognizer>> found;
    for (View* v = &hit; v; v = v->superview()) {
        for (const auto& recognizer : v->gestureRecognizers()) {
            if (!recognizer->acceptsNewTouch()) continue;
            if (recognizer->defersToControls() && isEnabledControlBetween(hit, v)) continue;
            found.push_back(recognizer);
        }
    }
    return found;
}

void TouchDispatcher::deliverToView(int finger, Handler handler) {
    const TrackedTouch* tracked = find(finger);
    if (!tracked || !tracked->deliversToView) return;
    View* view = tracked->touch->view();
    if (!view) return;
    // The handler may drop the view from the tree or erase the finger's entry, so both view and
    // touch are held for the call.
    const auto keepView = view->weak_from_this().lock();
    const auto keepTouch = tracked->touch;
    (view->*handler)(TouchSet{keepTouch.get()});
}

void TouchDispatcher::requestState(GestureRecognizer& recognizer, GestureState state) {
    if (!recognizer.inPlay_ || recognizer.isFinished()) return;
    // Only the step out of Possible is arbitrated; later changes, ends and cancellations go
    // straight to apply.
    if (recognizer.state_ == GestureState::Possible &&
        (state == GestureState::Began || state == GestureState::Ended)) {
        switch (requirementOf(recognizer)) {
            case Requirement::Waiting:
                // A single tap that needs a double tap to fail has its Ended held here after the
                // first lift, until the double tap's 0.35 second timer fails it and
                // resolveWaitersOn asks again.
                recognizer.pending_ = state;
                return;
            case Requirement::Failed:
                state = GestureState::Failed;
                break;
            case Requirement::Met:
                // A gesture already running on a shared finger wins, and shouldBegin is then not
                // even asked.
                if (isBlockedByRunningGesture(recognizer) || !recognizer.shouldBegin())
                    state = GestureState::Failed;
                break;
        }
    }
    apply(recognizer, state);
}

void TouchDispatcher::apply(GestureRecognizer& recognizer, GestureState state) {
    // The action may release the last other reference, and the recogniser is still used after it.
    const auto keepAlive = recognizer.shared_from_this();
    // Must be worked out before state_ is overwritten. It holds only for the first success, so
    // Changed, or Ended after Began, does not fail competitors again.
    const bool recognized = recognizer.state_ == GestureState::Possible &&
                            (state == GestureState::Began || state == GestureState::Ended);
    recognizer.state_ = state;
    recognizer.pending_.reset();
    if (recognizer.isFinished()) recognizer.stopTimer();
    if (recognized) {
        failCompetitors(recognizer);
        if (recognizer.cancelsTouchesInView_) cancelViewTouches(recognizer);
    }
    // Failure is silent, while Cancelled does run the action, so one that saw Began also learns of
    // the cancellation.
    if (state != GestureState::Failed) recognizer.runAction();
    if (state != GestureState::Changed) resolveWaitersOn(recognizer);
}

TouchDispatcher::Requirement TouchDispatcher::requirementOf(const GestureRecognizer& recognizer) const {
    bool waiting = false;
    for (const auto& weak : recognizer.requiredToFail_) {
        const auto other = weak.lock();
        if (!other) continue;
        // One success settles the matter at once, whereas waiting is only known after the whole
        // list has been checked.
        if (hasRecognized(other->state_)) return Requirement::Failed;
        // A required recogniser that is not in play holds nobody up.
        if (other->state_ == GestureState::Possible && other->inPlay_) waiting = true;
    }
    return waiting ? Requirement::Waiting : Requirement::Met;
}

bool TouchDispatcher::isBlockedByRunningGesture(const GestureRecognizer& recognizer) const {
    return std::any_of(inPlay_.begin(), inPlay_.end(), [&](const auto& other) {
        return hasRecognized(other->state_) && competes(recognizer, *other);
    });
}

void TouchDispatcher::failCompetitors(const GestureRecognizer& winner) {
    const auto recognizers = inPlay_;
    for (const auto& other : recognizers) {
        // Gestures already under way are left alone. The state is read afresh each time, since
        // failing one recogniser can decide others.
        if (other->state_ == GestureState::Possible && competes(winner, *other))
            apply(*other, GestureState::Failed);
    }
}

void TouchDispatcher::cancelViewTouches(const GestureRecognizer& winner) {
    const auto touches = winner.touches_;
    for (const auto& touch : touches) {
        TrackedTouch* tracked = find(touch->finger());
        // The finger may since have lifted and come down as another touch, and a view already cut
        // off must not be cancelled twice.
        if (!tracked || tracked->touch != touch || !tracked->deliversToView) continue;
        // Recognisers hear an event before the view does, so a tap recognised on the lift gives
        // the view a cancel here and no touchesEnded.
        tracked->deliversToView = false;
        View* view = touch->view();
        if (!view) continue;
        const auto keepView = view->weak_from_this().lock();
        view->touchesCancelled(TouchSet{touch.get()});
    }
}

void TouchDispatcher::resolveWaitersOn(const GestureRecognizer& decided) {
    const auto recognizers = inPlay_;
    for (const auto& waiter : recognizers) {
        if (!waiter->pending_ || !waiter->mustWaitFor(decided)) continue;
        const Requirement requirement = requirementOf(*waiter);
        if (requirement == Requirement::Waiting) continue;
        const GestureState wanted = *waiter->pending_;
        waiter->pending_.reset();
        if (requirement == Requirement::Failed) {
            apply(*waiter, GestureState::Failed);
        } else {
            // Asking again, rather than applying, lets a running competitor or shouldBegin still
            // refuse the held state.
            requestState(*waiter, wanted);
        }
    }
}

void TouchDispatcher::join(const std::shared_ptr<GestureRecognizer>& recognizer) {
    // A recogniser already following another finger must not be listed twice.
    if (recognizer->inPlay_) return;
    recognizer->inPlay_ = true;
    inPlay_.push_back(recognizer);
}

void TouchDispatcher::withdraw(GestureRecognizer& recognizer) {
    if (!recognizer.inPlay_) return;
    const auto keepAlive = recognizer.shared_from_this();
    if (!recognizer.isFinished()) {
        // An unfinished gesture gets its closing state before it is reset, which also releases
        // recognisers waiting on it.
        apply(recognizer,
              recognizer.state_ == GestureState::Possible ? GestureState::Failed : GestureState::Cancelled);
    }
    recognizer.resetToPossible();
    std::erase(inPlay_, keepAlive);
}

void TouchDispatcher::settle() {
    // Withdrawing one recogniser can decide others, so passes repeat until one withdraws nobody.
    while (settleOnce()) {
    }
}

// One step at a time, since every step can run actions that change who is in play. A recogniser whose
// touches are all gone decides now: one still undecided, with no timer and nothing to wait for, fails.
bool TouchDispatcher::settleOnce() {
    const auto recognizers = inPlay_;
    for (const auto& recognizer : recognizers) {
        if (!recognizer->inPlay_) continue;
        // Without a view a recogniser goes at once, even with touches, a timer or a held state.
        if (!recognizer->view_) {
            withdraw(*recognizer);
            return true;
        }
        // A double tap between its taps has no touches, but its running timer keeps it in play for
        // the second one.
        if (!recognizer->touches_.empty() || recognizer->pending_ || recognizer->timer_) continue;
        withdraw(*recognizer);
        return true;
    }
    return false;
}

}  // namespace platform
