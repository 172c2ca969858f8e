#pragma once
#include "platform/ui/controller/ViewController.h"

#include <memory>
#include <vector>

namespace platform {

// A stack of screens: the top one shows; a push slides the new one in from the right, a pop slides it
// back out. Both controllers hear the appearance messages in the phone's order: the leaving one's
// will-disappear, the coming one's will-appear, then (after the slide) did-disappear and did-appear.
// The stack changes at once; the views follow on the run loop's clock. Push, the pops to a controller
// and present are virtual so that an app can guard them.
class NavigationController : public ViewController {
public:
    explicit NavigationController(std::shared_ptr<ViewController> root);
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    // What the user sees: the presented controller if any, else the top one.
    ViewController* visibleViewController() const;

    // False when the controller is null or already on a stack or presented.
    virtual bool pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // The controller taken off; none when only the root is left.
    virtual std::shared_ptr<ViewController> popViewController(bool animated);
    // The controllers taken off, bottom first; none when the target is not on the stack or already on top.
    virtual std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    virtual std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* target,
                                                                             bool animated);

    // The app draws its own bars; the flag is kept for the screens that ask.
    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    void setNavigationBarHidden(bool hidden, bool /*animated*/ = false) { navigationBarHidden_ = hidden; }

    // The view holds the top controller's view over its whole bounds.
    void loadView() override;
    // The top controller appears and disappears with the stack.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    enum class Direction { Forward, Back };
    // Replaces the shown controller `from` by `to`, which is now on top.
    void show(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
              std::vector<std::shared_ptr<ViewController>> leaving, Direction direction, bool animated);
    std::vector<std::shared_ptr<ViewController>> popAbove(size_t index, bool animated);

    std::vector<std::shared_ptr<ViewController>> stack_;
    bool navigationBarHidden_ = false;
};

}  // namespace platform
