/*
 * Keeps a stack of controllers and slides their views when its top changes. Pushes and pops first
 * settle any running transition, then change the stack, and then call show(), which moves the two
 * views and sends the appearance messages. While the view is not loaded only the stack changes,
 * and loadView() later picks up whatever is on top. Each controller on the stack points back to
 * this one through navigationController_, which also bars it from being pushed onto a second
 * stack.
 */
#include "platform/ui/controller/NavigationController.h"

#include "platform/ui/view/Screen.h"
#include "platform/ui/view/View.h"

#include <algorithm>

namespace platform {

namespace {

// A screen's view covers the navigation controller's view (shifted sideways while it slides) and follows its
// size.
void placeScreenView(View& container, const std::shared_ptr<View>& view, double offsetX) {
    view->setFrame(container.bounds().offsetBy(offsetX, 0));
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
}

}  // namespace

NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
    if (!root) return;
    root->navigationController_ = this;
    stack_.push_back(std::move(root));
}

NavigationController::~NavigationController() {
    // Others may still hold these controllers, so their plain back pointers must not outlive this
    // object.
    for (const auto& controller : stack_) controller->navigationController_ = nullptr;
}

ViewController* NavigationController::visibleViewController() const {
    return presentedViewController() ? presentedViewController() : topViewController();
}

bool NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
    if (!controller || controller.get() == this || controller->navigationController_ ||
        controller->presenting_) {
        return false;
    }
    finishTransition();
    controller->navigationController_ = this;
    stack_.push_back(controller);
    // The first controller has nothing to replace, so its view goes straight into place without a
    // slide.
    if (stack_.size() == 1) {
        if (isViewLoaded()) {
            placeScreenView(*view(), controller->view(), 0);
            view()->addSubview(controller->view());
        }
        return true;
    }
    show(stack_[stack_.size() - 2], controller, {}, Direction::Forward, animated);
    return true;
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    if (stack_.size() < 2) return nullptr;
    // The size check above guarantees that popAbove takes off exactly one controller, so front()
    // has something to return.
    return popAbove(stack_.size() - 2, animated).front();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    return popAbove(0, animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController* target, bool animated) {
    const auto found = std::find_if(stack_.begin(), stack_.end(),
                                    [target](const auto& controller) { return controller.get() == target; });
    if (found == stack_.end()) return {};
    return popAbove(size_t(found - stack_.begin()), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popAbove(size_t index, bool animated) {
    if (index + 1 >= stack_.size()) return {};
    finishTransition();
    const auto from = stack_.back();
    // For a stack A, B, C, D and index 1, leaving is C, D and the stack becomes A, B. The slide
    // goes from D straight to B; C's view takes no part in it.
    std::vector<std::shared_ptr<ViewController>> leaving(stack_.begin() + std::ptrdiff_t(index) + 1,
                                                         stack_.end());
    stack_.resize(index + 1);
    show(from, stack_.back(), leaving, Direction::Back, animated);
    return leaving;
}

void NavigationController::show(const std::shared_ptr<ViewController>& from,
                                const std::shared_ptr<ViewController>& to,
                                std::vector<std::shared_ptr<ViewController>> leaving, Direction direction,
                                bool animated) {
    // Holds the popped controllers until the transition is done and only then clears their back
    // pointers. One that belongs to another navigation controller by that time is left alone.
    const auto release = [this, leaving = std::move(leaving)] {
        for (const auto& controller : leaving) {
            if (controller->navigationController_ == this) controller->navigationController_ = nullptr;
        }
    };
    if (!isViewLoaded()) {
        release();  // loading the view later shows whatever is on top then
        return;
    }
    const auto& container = view();
    // Read once and reused in the completion, so the did-messages are sent exactly when the
    // will-messages were.
    const bool onScreen = isViewOnScreen();
    const double width = container->bounds().width();
    const double sign = direction == Direction::Forward ? 1 : -1;
    const auto& incoming = to->view();
    const auto& outgoing = from->view();
    if (onScreen) {
        from->viewWillDisappear(animated);
        to->viewWillAppear(animated);
    }
    // At a width of 320 a push brings the new view from x 320 to 0 and sends the old one to -320;
    // a pop brings the view from -320 to 0 and sends the old one to 320.
    placeScreenView(*container, incoming, sign * width);
    if (direction == Direction::Forward) {
        container->addSubview(incoming);
    } else {
        // On a pop the returning view lies underneath, so the leaving one slides away on top of
        // it.
        container->insertSubviewBelow(incoming, outgoing.get());
    }
    beginTransition(
        animated && onScreen,
        [&] {
            incoming->setFrame(container->bounds());
            outgoing->setFrame(container->bounds().offsetBy(-sign * width, 0));
        },
        [this, from, to, release, onScreen, animated] {
            from->view()->removeFromSuperview();
            // Undoes the sideways shift, so the removed view is back at the container's bounds if
            // it is shown again.
            placeScreenView(*view(), from->view(), 0);
            release();
            if (onScreen) {
                from->viewDidDisappear(animated);
                to->viewDidAppear(animated);
            }
        });
}

void NavigationController::loadView() {
    setView(std::make_shared<View>(Screen::mainBounds()));
    if (auto* top = topViewController()) {
        placeScreenView(*view(), top->view(), 0);
        view()->addSubview(top->view());
    }
}

void NavigationController::viewWillAppear(bool animated) {
    // The container's own appearance is passed on to the top controller alone; those below it on
    // the stack hear nothing.
    if (auto* top = topViewController()) top->viewWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated) {
    if (auto* top = topViewController()) top->viewDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated) {
    if (auto* top = topViewController()) top->viewWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated) {
    if (auto* top = topViewController()) top->viewDidDisappear(animated);
}

}  // namespace platform
