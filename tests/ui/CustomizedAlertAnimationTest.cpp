/*
 * Checks how a presenter puts a view over an overlay, bounces it in, fades it out and reports both
 * ends. Each test hands a view to a presenter, shows it on the fixture's window and moves the main
 * run loop's clock, by exact steps or by letting the host settle, before looking at the result. A
 * dismissal counts only after the pop, so the order of show, wait and dismiss matters. Delegate
 * events carry a clock reading, which lets durations be compared.
 */
#include "ui/CustomizedAlertAnimation.h"

#include "tests/ui/PopUpFixture.h"
#include "ui/CustomizedAlertAnimationDelegate.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// On the shortest screen used here, 480 points, a box moved up by 20 begins at y 166, so y 40 hits
// the overlay.
constexpr Point kOverlayPoint{160, 40};  // above any box in the middle

using Events = std::vector<std::pair<std::string, double>>;  // what the delegate heard, and when

class RecordingDelegate : public CustomizedAlertAnimationDelegate {
public:
    explicit RecordingDelegate(std::function<double()> clock) : clock_(std::move(clock)) {}
    void showCustomizedAlertAnimationIsOverWithUIView(View&) override {
        // The clock is read inside the callback, so the time kept is that of the event and not of
        // the later check.
        events.emplace_back("shown", clock_());
    }
    void dismissCustomizedAlertAnimationIsOverWithUIView(View&) override {
        events.emplace_back("dismissed", clock_());
    }
    Events events;

private:
    std::function<double()> clock_;
};

class CustomizedAlertAnimationTest : public testsupport::PopUpTest {
protected:
    std::shared_ptr<View> box() {
        auto made = std::make_shared<View>(Rect::make(0, 0, 280, 108));
        made->setBackgroundColor({1, 1, 1, 1});
        return made;
    }
    // The matrix entry a is the x scale, which equals the view's scale as long as the transform
    // holds no rotation.
    static double scaleOf(const View& view) { return view.transform().a; }

    RecordingDelegate delegate{[this] { return elapsed(); }};
};

}  // namespace

TEST_F(CustomizedAlertAnimationTest, PlacesTheViewInTheMiddleMovedByTheOffset) {
    struct Case {
        double screenHeight;
        float offset;
        Rect frame;
    };
    // Centring gives x (320 - 280) / 2 = 20 and y (568 - 108) / 2 = 230, to which the offset is
    // added: -20 gives 210. At height 480 the middle is 186, so the same offset gives 166.
    const Case cases[] = {{568, -20, Rect::make(20, 210, 280, 108)},
                          {480, -20, Rect::make(20, 166, 280, 108)},
                          {568, 0, Rect::make(20, 230, 280, 108)}};
    for (const auto& c : cases) {
        // The count of two subviews below needs a window without the previous case's view and
        // overlay, since no case dismisses its own.
        useScreenHeight(c.screenHeight);
        const auto shown = box();
        const auto presenter = CustomizedAlertAnimation::initCustomizedAlertAnimationWithUIview(shown);
        presenter->showAlertWithParentView(*window, c.offset, true);
        ASSERT_TRUE(host->settle());
        EXPECT_EQ(shown->frame(), c.frame) << c.screenHeight << " " << c.offset;
        const auto overlay = presenter->overLayWindowView();
        EXPECT_EQ(overlay->frame(), window->bounds());
        EXPECT_EQ(overlay->autoresizingMask(), AutoresizingAll);
        EXPECT_DOUBLE_EQ(overlay->alpha(), CustomizedAlertAnimation::kOverlayAlpha);
        ASSERT_EQ(window->subviews().size(), 2u);
        EXPECT_EQ(window->subviews()[0], overlay);  // the overlay under the view
        EXPECT_EQ(window->subviews()[1], shown);
    }
}

TEST_F(CustomizedAlertAnimationTest, BouncesInOverPointFourSecondsAndIgnoresTheOverlayUntilPopped) {
    const auto shown = box();
    const auto presenter = CustomizedAlertAnimation::initCustomizedAlertAnimationWithUIview(shown);
    presenter->setDelegate(&delegate);
    presenter->showAlertWithParentView(*window, -20);
    EXPECT_DOUBLE_EQ(scaleOf(*shown), 1.04);  // heading there from 0.001
    // The transform reads as the target of the running step, not the value in between. The first
    // step ends at 0.16 s, so 0.159 s still reads 1.04 and 0.161 s already reads 0.9.
    RunLoop::main().advance(0.159);
    EXPECT_DOUBLE_EQ(scaleOf(*shown), 1.04);
    RunLoop::main().advance(0.002);
    EXPECT_DOUBLE_EQ(scaleOf(*shown), 0.9);

    host->tap(kOverlayPoint);  // lifts at 0.211 s, before the pop
    EXPECT_FALSE(presenter->isPoped());
    // The tap itself used clock time, so the step is worked out from elapsed() to stop at 0.279 s.
    // The next 0.002 s cross the pop at 0.28 s, where the last step towards scale 1 also begins.
    RunLoop::main().advance(0.28 - elapsed() - 0.001);
    EXPECT_FALSE(presenter->isPoped());
    RunLoop::main().advance(0.002);
    EXPECT_TRUE(presenter->isPoped());
    EXPECT_DOUBLE_EQ(scaleOf(*shown), 1);
    ASSERT_EQ(delegate.events.size(), 1u);
    EXPECT_NEAR(delegate.events[0].second, 0.28, 1e-9);
    EXPECT_EQ(shown->superview(), window.get());  // the early tap was ignored

    RunLoop::main().advance(0.12);  // the last step of the bounce ends at 0.40 s
    host->tap(kOverlayPoint);
    // Taken after the tap, because the tap moves the clock and the fade starts when the finger
    // lifts.
    const double fadeStart = elapsed();
    EXPECT_TRUE(presenter->isDismissing());
    // 0.119 s and then 0.121 s lie on either side of the 0.12 s fade: view and overlay stay in the
    // window until it ends, then leave together.
    RunLoop::main().advance(0.119);
    EXPECT_EQ(shown->superview(), window.get());
    RunLoop::main().advance(0.002);
    EXPECT_EQ(shown->superview(), nullptr);
    EXPECT_EQ(presenter->overLayWindowView()->superview(), nullptr);
    ASSERT_EQ(delegate.events.size(), 2u);
    EXPECT_EQ(delegate.events[1].first, "dismissed");
    EXPECT_NEAR(delegate.events[1].second - fadeStart, 0.12, 1e-9);
}

TEST_F(CustomizedAlertAnimationTest, OverlayTapDismissesOnlyWithoutTheBan) {
    for (const bool ban : {true, false}) {
        const auto shown = box();
        const auto presenter = CustomizedAlertAnimation::initCustomizedAlertAnimationWithUIview(shown);
        int ends = 0;
        presenter->setDismissEnd([&] { ++ends; });
        presenter->showAlertWithParentView(*window, -20, ban);
        ASSERT_TRUE(host->settle());
        host->tap(kOverlayPoint);
        ASSERT_TRUE(host->settle());
        // With the ban the view must still have its parent and the end block must not have run;
        // without it, the opposite.
        EXPECT_EQ(shown->superview() != nullptr, ban) << ban;
        EXPECT_EQ(ends, ban ? 0 : 1) << ban;
        // With the ban this call does the dismissing; without it the view is already gone and the
        // call changes nothing.
        presenter->dismissAlertAnimation();  // code may always dismiss
        ASSERT_TRUE(host->settle());
        EXPECT_EQ(shown->superview(), nullptr);
    }
}

TEST_F(CustomizedAlertAnimationTest, RepeatedDismissalsFadeOutAndRunTheEndOnce) {
    const auto shown = box();
    const auto presenter = CustomizedAlertAnimation::initCustomizedAlertAnimationWithUIview(shown);
    presenter->setDelegate(&delegate);
    int ends = 0;
    presenter->setDismissEnd([&] { ++ends; });
    presenter->showAlertWithParentView(*window);
    presenter->dismissAlertAnimation();  // before the pop: ignored
    ASSERT_TRUE(host->settle());
    EXPECT_EQ(shown->superview(), window.get());

    presenter->dismissAlertAnimation();
    RunLoop::main().advance(0.05);
    // Falls 0.05 s into the 0.12 s fade, and the call after settling comes when the fade is over.
    // Neither may start a second fade or run the end block again.
    presenter->dismissAlertAnimation();
    ASSERT_TRUE(host->settle());
    presenter->dismissAlertAnimation();
    ASSERT_TRUE(host->settle());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(delegate.events.size(), 2u);  // shown, dismissed
    EXPECT_TRUE(window->subviews().empty());
}

TEST_F(CustomizedAlertAnimationTest, ViewThatAlreadyHasAParentIsNeverShown) {
    const auto shown = box();
    window->addSubview(shown);
    const auto presenter = CustomizedAlertAnimation::initCustomizedAlertAnimationWithUIview(shown);
    // The presenter refuses a view that has a superview and holds null instead, so showing it adds
    // no overlay either: the window keeps its one subview.
    EXPECT_EQ(presenter->view(), nullptr);
    presenter->showAlertWithParentView(*window, -20);
    ASSERT_TRUE(host->settle());
    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_FALSE(presenter->isPoped());
    EXPECT_EQ(CustomizedAlertAnimation::initCustomizedAlertAnimationWithUIview(nullptr)->view(), nullptr);
}

TEST_F(CustomizedAlertAnimationTest, ShownViewKeepsItsPresenterUntilBothAreGone) {
    // Weak pointers watch both objects without keeping them alive; the inner scope drops the
    // test's own strong ones.
    std::weak_ptr<CustomizedAlertAnimation> watched;
    std::weak_ptr<View> watchedView;
    {
        const auto shown = box();
        const auto presenter = CustomizedAlertAnimation::initCustomizedAlertAnimationWithUIview(shown);
        presenter->showAlertWithParentView(*window, -20);
        watched = presenter;
        watchedView = shown;
    }
    // From here the window owns the view, and the presenter lives on through the view, so the pop
    // can still finish and the overlay still answers taps.
    ASSERT_TRUE(host->settle());
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(CustomizedAlertAnimation::presenterOf(*watchedView.lock()), watched.lock());
    host->tap(kOverlayPoint);
    ASSERT_TRUE(host->settle());
    // Leaving the window drops the last owner of the view. Both pointers expire only if view and
    // presenter do not hold each other in a cycle.
    EXPECT_TRUE(watchedView.expired());
    EXPECT_TRUE(watched.expired());
}
