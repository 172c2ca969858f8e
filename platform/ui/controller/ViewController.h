#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class NavigationController;
class View;

// Manages one screen's view: loads it on first use and hears when it comes and goes. Controllers live in
// std::shared_ptr; the navigation controller and the presenting controller are non-owning back links.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    static constexpr double kTransitionDuration = 0.35;  // seconds a push, pop, present or dismiss slides

    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, made by loadView (then viewDidLoad) the first time it is asked for.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<View> view) { view_ = std::move(view); }
    // True while the view is in a window: only then do appearance messages flow.
    bool isViewOnScreen() const;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    // Overridable steps of the life of the view.
    virtual void loadView();  // by default a plain view as large as the main screen
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

    // The navigation controller whose stack holds this controller, if any (not owned).
    NavigationController* navigationController() const { return navigationController_; }

    // Modal presentation: the new screen slides up and covers this one. A controller on a navigation
    // stack asks its navigation controller to present. False when the controller is null or already
    // presented, or something is presented here already.
    virtual bool presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                       std::function<void()> completion = {});
    // Dismisses what this controller presents, or, when it presents nothing, this controller itself
    // from the one that presents it. False when there is nothing to dismiss.
    virtual bool dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const { return presented_.get(); }
    ViewController* presentingViewController() const { return presenting_; }  // not owned

protected:
    // Runs the changes of a transition (animated on the clock or at once), then `finish`. A transition
    // still running is finished first, so controllers never see two at a time.
    void beginTransition(bool animated, const std::function<void()>& changes, std::function<void()> finish);
    // Completes the running transition at once, if any: its did-messages go out now.
    void finishTransition();

private:
    friend class NavigationController;

    std::shared_ptr<View> view_;
    std::string title_;
    NavigationController* navigationController_ = nullptr;
    std::shared_ptr<ViewController> presented_;
    ViewController* presenting_ = nullptr;
    std::function<void()> pendingFinish_;
    std::uint64_t transitionId_ = 0;
};

}  // namespace platform
