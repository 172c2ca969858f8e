/*
 * Runs a navigation controller inside a window and compares what its screens hear with what the
 * stack and the view tree hold afterwards. Every screen writes into one log owned by the fixture,
 * so the order of messages between screens can be checked. Time moves only when a test advances
 * the run loop, which lets it look at an animated change before, during and after its slide. A
 * test therefore acts, compares, advances by kTransitionDuration and compares again. A guarded
 * subclass shows that pushes and presents can be turned away in an override.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

// Logs every step of its view's life as "name.step" with ":1" for animated and ":0" for not.
class LoggingScreen : public ViewController {
public:
    // The log is kept by reference, so it has to outlive the screen.
    LoggingScreen(std::string name, Strings& log) : name_(std::move(name)), log_(log) {}
    // Loading has no animated flag, so the entry is plain, as in "A.load".
    void viewDidLoad() override { log_.push_back(name_ + ".load"); }
    void viewWillAppear(bool animated) override { note("willAppear", animated); }
    void viewDidAppear(bool animated) override { note("didAppear", animated); }
    void viewWillDisappear(bool animated) override { note("willDisappear", animated); }
    void viewDidDisappear(bool animated) override { note("didDisappear", animated); }

private:
    // Step "willAppear" of screen "B" with true becomes "B.willAppear:1".
    void note(const char* step, bool animated) {
        log_.push_back(name_ + "." + step + (animated ? ":1" : ":0"));
    }
    std::string name_;
    Strings& log_;
};

// Drops a push or present within half a second of the last one, the way the app guards double taps.
class GuardedNavigation : public NavigationController {
public:
    using NavigationController::NavigationController;
    // The guard is asked first: when it refuses, the base method is not called and the stack stays
    // as it was. An admitted call uses up the half second even if the base then refuses the push.
    bool pushViewController(std::shared_ptr<ViewController> controller, bool animated) override {
        return admit() && NavigationController::pushViewController(std::move(controller), animated);
    }
    // Shares its guard with pushes, so a push also holds back a present that follows too soon. A
    // refused present drops its completion without calling it.
    bool presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion) override {
        return admit() && NavigationController::presentViewController(std::move(controller), animated,
                                                                      std::move(completion));
    }

private:
    // Only an admitted call moves the limit, so refused taps do not lengthen the wait. Admitted at
    // 10.0, it refuses at 10.3 and admits again at 10.5, because the comparison is strict.
    bool admit() {
        const double now = RunLoop::main().now();
        if (now < guardUntil_) return false;
        guardUntil_ = now + 0.5;
        return true;
    }
    // Lies before any clock reading from zero up, so the first call gets through.
    double guardUntil_ = -1;
};

class NavigationTest : public testsupport::AppTest {
protected:
    // Ties the screen to the fixture's log, so messages of several screens form one sequence.
    std::shared_ptr<LoggingScreen> screen(const char* name) {
        return std::make_shared<LoggingScreen>(name, log);
    }

    // A window showing a navigation controller with the screen "A" at its root.
    template <typename Navigation = NavigationController>
    std::shared_ptr<Navigation> showNavigation() {
        // Kept in the fixture for tests that need the bottom screen. Another call makes a new
        // root, and the window then shows the new controller.
        root = screen("A");
        auto navigation = std::make_shared<Navigation>(root);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        return navigation;
    }

    // The did-messages come only when the slide has ended.
    static Strings withoutDidMessages(Strings log) {
        // The dot in the pattern ties it to the start of the step: "A.didAppear:1" goes, while
        // "A.willAppear:1" and "B.load" stay. The list is a copy, so the caller's log is
        // unchanged.
        std::erase_if(log, [](const std::string& entry) { return entry.find(".did") != std::string::npos; });
        return log;
    }

    // Declared before the window and the root, so it is destroyed after them and their screens
    // never outlast it through these two members.
    Strings log;
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<LoggingScreen> root;
};

}  // namespace

TEST_F(NavigationTest, WindowRootAppearsAtOnce) {
    showNavigation();
    // The clock has not been advanced, yet the did-message is there: a window's root appears
    // without a transition.
    EXPECT_EQ(log, (Strings{"A.load", "A.willAppear:0", "A.didAppear:0"}));
    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(window->subviews()[0]->subviews(), (std::vector<std::shared_ptr<View>>{root->view()}));
}

TEST_F(NavigationTest, PushAndPopsSendAppearanceMessagesInThePhonesOrder) {
    // Both runs play the same steps. They differ in the suffix and in when the did-messages
    // arrive.
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        log.clear();
        auto navigation = showNavigation();
        auto b = screen("B");
        auto c = screen("C");
        auto d = screen("D");
        const std::string a = animated ? ":1" : ":0";
        struct Step {
            std::function<void()> act;
            Strings expected;
            ViewController* top;
        };
        // The steps build on one another: the stack goes A, AB, ABC, AB, ABD and back to A. The
        // last two find only the root, which cannot be popped, so they return nothing and send no
        // message. The actions capture locals by reference and must run inside this loop.
        const Step steps[] = {
            {[&] { EXPECT_TRUE(navigation->pushViewController(b, animated)); },
             {"B.load", "A.willDisappear" + a, "B.willAppear" + a, "A.didDisappear" + a, "B.didAppear" + a},
             b.get()},
            {[&] { EXPECT_TRUE(navigation->pushViewController(c, animated)); },
             {"C.load", "B.willDisappear" + a, "C.willAppear" + a, "B.didDisappear" + a, "C.didAppear" + a},
             c.get()},
            {[&] { EXPECT_EQ(navigation->popViewController(animated), c); },
             {"C.willDisappear" + a, "B.willAppear" + a, "C.didDisappear" + a, "B.didAppear" + a},
             b.get()},
            {[&] { EXPECT_TRUE(navigation->pushViewController(d, animated)); },
             {"D.load", "B.willDisappear" + a, "D.willAppear" + a, "B.didDisappear" + a, "D.didAppear" + a},
             d.get()},
            // B in the middle hears nothing.
            {[&] { EXPECT_EQ(navigation->popToRootViewController(animated).size(), 2u); },
             {"D.willDisappear" + a, "A.willAppear" + a, "D.didDisappear" + a, "A.didAppear" + a},
             root.get()},
            {[&] { EXPECT_TRUE(navigation->popToRootViewController(animated).empty()); }, {}, root.get()},
            {[&] { EXPECT_EQ(navigation->popViewController(animated), nullptr); }, {}, root.get()},
        };
        for (const auto& [act, expected, top] : steps) {
            // Each comparison sees one step alone; the first clearing also drops what showing the
            // root has logged.
            log.clear();
            act();
            // Before the clock moves, an animated step has sent its load and will-messages only,
            // while an unanimated one has sent everything.
            EXPECT_EQ(log, animated ? withoutDidMessages(expected) : expected);
            // Ends the slide of an animated step. For an unanimated one it must add nothing, which
            // the next comparison proves.
            RunLoop::main().advance(ViewController::kTransitionDuration);
            EXPECT_EQ(log, expected);
            EXPECT_EQ(navigation->topViewController(), top);
            EXPECT_EQ(top->navigationController(), navigation.get());
            // Once a step is over, only the top screen's view is left in the navigation view, and
            // it fills the bounds.
            EXPECT_EQ(navigation->view()->subviews(), (std::vector<std::shared_ptr<View>>{top->view()}));
            EXPECT_EQ(top->view()->frame(), navigation->view()->bounds());
        }
        // Popping cut the link to the navigation controller, though the test still holds the
        // screen.
        EXPECT_EQ(c->navigationController(), nullptr);
        EXPECT_FALSE(navigation->pushViewController(root, animated));  // already on the stack
    }
}

TEST_F(NavigationTest, PushSlidesInFromTheRightOnTheClock) {
    auto navigation = showNavigation();
    auto b = screen("B");
    navigation->pushViewController(b, true);
    RunLoop::main().advance(ViewController::kTransitionDuration / 2);
    // The presentation gives the frame at the present moment of the animation, while the view's
    // own frame holds the final value from the start. Halfway through, the drawn left edge must
    // lie strictly between 0 and 320.
    const double x = Animator::shared().presentation(b->view()->layer()).frame().minX();
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 320);
    EXPECT_EQ(b->view()->frame().minX(), 0);  // the model is there already
    RunLoop::main().advance(ViewController::kTransitionDuration / 2);
    EXPECT_EQ(Animator::shared().presentation(b->view()->layer()).frame().minX(), 0);
}

TEST_F(NavigationTest, PopToAControllerSkipsTheOnesBetween) {
    auto navigation = showNavigation();
    auto b = screen("B");
    auto c = screen("C");
    navigation->pushViewController(b, false);
    navigation->pushViewController(c, false);
    log.clear();
    const auto popped = navigation->popToViewController(b.get(), false);
    // The target itself stays on the stack and is not among the popped ones. B appears directly,
    // as the new top.
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{c}));
    EXPECT_EQ(log, (Strings{"C.willDisappear:0", "B.willAppear:0", "C.didDisappear:0", "B.didAppear:0"}));
    auto stranger = screen("X");
    // A controller that is not on the stack is no target, so nothing is popped.
    EXPECT_TRUE(navigation->popToViewController(stranger.get(), false).empty());
}

TEST_F(NavigationTest, PushingDuringASlideFinishesTheFirstSlideFirst) {
    auto navigation = showNavigation();
    auto b = screen("B");
    auto c = screen("C");
    navigation->pushViewController(b, true);
    // No time has passed since the first push, so its slide is still running. The second push ends
    // it at once: A.didDisappear and B.didAppear come before C.load, still marked as animated.
    navigation->pushViewController(c, true);
    // One duration is enough, since only the second slide is left to run.
    RunLoop::main().advance(ViewController::kTransitionDuration);
    EXPECT_EQ(log, (Strings{"A.load", "A.willAppear:0", "A.didAppear:0", "B.load", "A.willDisappear:1",
                            "B.willAppear:1", "A.didDisappear:1", "B.didAppear:1", "C.load",
                            "B.willDisappear:1", "C.willAppear:1", "B.didDisappear:1", "C.didAppear:1"}));
    EXPECT_EQ(navigation->view()->subviews(), (std::vector<std::shared_ptr<View>>{c->view()}));
}

TEST_F(NavigationTest, PresentAndDismissModallyFromAScreenOnTheStack) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        auto navigation = showNavigation();
        auto modal = screen("M");
        const std::string a = animated ? ":1" : ":0";
        int completions = 0;
        log.clear();
        // The root is asked, but the navigation controller does the presenting, as
        // presentingViewController() shows below.
        EXPECT_TRUE(root->presentViewController(modal, animated, [&] { ++completions; }));
        RunLoop::main().advance(ViewController::kTransitionDuration);
        EXPECT_EQ(log, (Strings{"M.load", "A.willDisappear" + a, "M.willAppear" + a, "A.didDisappear" + a,
                                "M.didAppear" + a}));
        EXPECT_EQ(navigation->visibleViewController(), modal.get());
        EXPECT_EQ(modal->presentingViewController(), navigation.get());
        // With the transition over, the modal's view has taken the place of the navigation view in
        // the window.
        EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{modal->view()}));
        EXPECT_FALSE(navigation->presentViewController(screen("N"), animated));  // one at a time

        log.clear();
        EXPECT_TRUE(modal->dismissViewController(animated, [&] { ++completions; }));
        // An unanimated dismissal takes the view out at once. An animated one must keep it in the
        // window until the slide has ended.
        EXPECT_EQ(modal->view()->superview(), animated ? window.get() : nullptr);  // sliding down
        RunLoop::main().advance(ViewController::kTransitionDuration);
        EXPECT_EQ(log, (Strings{"M.willDisappear" + a, "A.willAppear" + a, "M.didDisappear" + a,
                                "A.didAppear" + a}));
        // One call from presenting and one from dismissing.
        EXPECT_EQ(completions, 2);
        EXPECT_EQ(navigation->visibleViewController(), root.get());
        EXPECT_EQ(modal->presentingViewController(), nullptr);
        EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{navigation->view()}));
        // The modal is no longer presented, so there is nothing to dismiss.
        EXPECT_FALSE(modal->dismissViewController(animated));
    }
}

TEST_F(NavigationTest, ASubclassCanDropPushesAndPresentsWithinHalfASecond) {
    auto navigation = showNavigation<GuardedNavigation>();
    // Sets the limit half a second ahead. The push of C at the same moment and the present 0.3
    // seconds later are refused; at 0.6 seconds the next push gets through.
    EXPECT_TRUE(navigation->pushViewController(screen("B"), true));
    EXPECT_FALSE(navigation->pushViewController(screen("C"), true));
    RunLoop::main().advance(0.3);
    // A screen on the stack presents through its navigation controller, so the guard sees it too.
    EXPECT_FALSE(navigation->topViewController()->presentViewController(screen("M"), true));
    // Only A and B: the refused push left no trace on the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    RunLoop::main().advance(0.3);
    EXPECT_TRUE(navigation->pushViewController(screen("C"), true));
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    // The subclass does not override popping, so this works right after an admitted push.
    EXPECT_NE(navigation->popViewController(true), nullptr);  // a plain pop is never held back
}
