/*
 * Loads a controller's view on demand and runs modal presentation as a slide over the view's
 * superview. Presenting and dismissing each link or unlink the two controllers, send the
 * will-messages, put both views in the tree and hand the movement to beginTransition. What must
 * happen after the slide waits in pendingFinish_, which either the end of the animation or an
 * early finishTransition runs, once.
 */
#include "platform/ui/controller/ViewController.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/View.h"

namespace platform {

namespace {

// Where a modal screen starts its slide up, and ends its slide down: just below the host's bounds.
Rect belowScreen(const View& host) {
    // In the host's own coordinates: a host 320 by 480 gives a frame of the same size at y 480.
    return host.bounds().offsetBy(0, host.bounds().height());
}

}  // namespace

ViewController::ViewController() = default;

ViewController::~ViewController() {
    // The presented controller may have other owners and live on, and its plain back pointer would
    // then dangle.
    if (presented_) presented_->presenting_ = nullptr;
}

const std::shared_ptr<View>& ViewController::view() {
    if (!view_) {
        loadView();
        // Covers an override of loadView that sets no view. The view is in place before
        // viewDidLoad runs, so that method can call view(); loadView itself must not do so before
        // setting one, or it would recurse without end.
        if (!view_) view_ = std::make_shared<View>(Screen::mainBounds());
        viewDidLoad();
    }
    return view_;
}

bool ViewController::isViewOnScreen() const {
    return view_ && view_->window();
}

void ViewController::loadView() {
    view_ = std::make_shared<View>(Screen::mainBounds());
}

bool ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
    if (navigationController_) {
        return navigationController_->presentViewController(std::move(controller), animated,
                                                            std::move(completion));
    }
    if (!controller || controller.get() == this || controller->presenting_ ||
        controller->navigationController_ || presented_) {
        return false;
    }
    finishTransition();
    presented_ = controller;
    controller->presenting_ = this;
    const bool onScreen = isViewOnScreen();
    View* host = onScreen ? view_->superview() : nullptr;
    // With no superview on screen to slide over, only the links are made: no appearance messages
    // go out and the completion runs at once.
    if (!host) {
        if (completion) completion();
        return true;
    }
    const auto& covering = controller->view();
    viewWillDisappear(animated);
    controller->viewWillAppear(animated);
    covering->setFrame(belowScreen(*host));
    host->addSubview(covering);
    // The changes hold references to locals, so they must run before this function returns. The
    // finish step runs later and therefore holds its own copy of the controller pointer.
    beginTransition(
        animated, [&] { covering->setFrame(host->bounds()); },
        [this, controller, animated, completion = std::move(completion)] {
            // The covered screen leaves the tree, so it neither draws nor takes touches under the new one.
            view_->removeFromSuperview();
            viewDidDisappear(animated);
            controller->viewDidAppear(animated);
            if (completion) completion();
        });
    return true;
}

bool ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    if (!presented_) {
        // A presented controller passes the call to its presenter: if A presents B, B's dismiss
        // becomes A's, which finds B in presented_.
        if (presenting_) return presenting_->dismissViewController(animated, std::move(completion));
        if (navigationController_)
            return navigationController_->dismissViewController(animated, std::move(completion));
        return false;
    }
    finishTransition();
    auto controller = presented_;
    // Both links go together. The captured pointer keeps the controller alive after presented_
    // lets go, so it can still get viewDidDisappear.
    const auto unlink = [this, controller] {
        controller->presenting_ = nullptr;
        presented_.reset();
    };
    View* host = controller->isViewOnScreen() ? controller->view()->superview() : nullptr;
    if (!host) {
        unlink();
        if (completion) completion();
        return true;
    }
    const auto& covering = controller->view();
    controller->viewWillDisappear(animated);
    viewWillAppear(animated);
    // This view left the tree when the presentation finished, so it is fitted to the host's
    // present bounds before it goes back in underneath.
    view()->setFrame(host->bounds());
    host->insertSubviewBelow(view(), covering.get());
    beginTransition(
        animated, [&] { covering->setFrame(belowScreen(*host)); },
        [this, controller, unlink, animated, completion = std::move(completion)] {
            controller->view()->removeFromSuperview();
            unlink();
            controller->viewDidDisappear(animated);
            viewDidAppear(animated);
            if (completion) completion();
        });
    return true;
}

void ViewController::beginTransition(bool animated, const std::function<void()>& changes,
                                     std::function<void()> finish) {
    pendingFinish_ = std::move(finish);
    // Tells a late animation end from the current one. If transition 1 was finished early and 2
    // has begun, the end of 1 still carries id 1 and is ignored, rather than finishing 2 too soon.
    const auto id = ++transitionId_;
    if (!animated) {
        changes();
        finishTransition();
        return;
    }
    ViewAnimation::animate(kTransitionDuration, 0, AnimationOptionCurveEaseInOut, changes,
                           [weak = weak_from_this(), id](bool) {
                               if (auto self = weak.lock(); self && self->transitionId_ == id) {
                                   self->finishTransition();
                               }
                           });
}

void ViewController::finishTransition() {
    if (!pendingFinish_) return;
    // Emptied before the call, because the finish step may start another transition from
    // viewDidAppear or the completion. Clearing afterwards would throw away that one's finish
    // step.
    auto finish = std::move(pendingFinish_);
    pendingFinish_ = nullptr;
    finish();
}

}  // namespace platform
