/*
 * Checks view and layer animations by moving the main run loop's clock by hand, so each
 * expectation is tied to an exact moment. An animate call runs its block and changes the model
 * values at once, while the values on the way are read from the shared Animator through shown().
 * Completions run as the clock advances and append to a log, whose order and wording tell what
 * ended when and whether it was interrupted. The view sits in a visible window because layers
 * outside every window change without animating.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/AnimationKeyframes.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/view/Layer.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"
#include "tests/support/AppTestFixture.h"

#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A shown window with one 100 x 100 view at the top left.
class AnimationTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window->makeKeyAndVisible();
        window->addSubview(view);
    }

    // Moves time by a number of seconds from the last call, not to an absolute time; the tests add
    // up these steps.
    static void advance(double seconds) { RunLoop::main().advance(seconds); }
    static AnimatableValues shown(const View& v) { return Animator::shared().presentation(v.layer()); }

    // A completion that logs its name, marked when the animation did not finish.
    ViewAnimation::Completion note(std::string name) {
        // The name is copied, but the log is reached through the fixture, so the completion must
        // run while the test is alive.
        return [this, name](bool finished) { log.push_back(name + (finished ? "" : " interrupted")); };
    }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<View> view = std::make_shared<View>(Rect::make(0, 0, 100, 100));
    std::vector<std::string> log;
};

TEST_F(AnimationTest, PresentationFollowsEachCurveWhileTheModelHoldsTheEndValue) {
    struct Case {
        unsigned curve;
        double at;
        double expected;
    };
    // The ease-in and ease-out values mirror each other: 0.0935 at 0.25 against 1 - 0.0935 =
    // 0.9065 at 0.75. Ease-in-out mirrors itself in the same way, 0.1292 and 0.8708 adding up to
    // 1.
    const Case cases[] = {
        {AnimationOptionCurveLinear, 0.25, 0.25},      {AnimationOptionCurveLinear, 0.75, 0.75},
        {AnimationOptionCurveEaseIn, 0.25, 0.0935},    {AnimationOptionCurveEaseIn, 0.5, 0.3154},
        {AnimationOptionCurveEaseOut, 0.25, 0.3781},   {AnimationOptionCurveEaseOut, 0.75, 0.9065},
        {AnimationOptionCurveEaseInOut, 0.25, 0.1292}, {AnimationOptionCurveEaseInOut, 0.5, 0.5},
        {AnimationOptionCurveEaseInOut, 0.75, 0.8708},
    };
    for (const auto& [curve, at, expected] : cases) {
        // Set outside a block, so it takes effect at once and gives each curve the same start.
        view->setAlpha(0);
        ViewAnimation::animate(1.0, 0, curve, [&] { view->setAlpha(1); });
        EXPECT_EQ(view->alpha(), 1);
        advance(at);
        // The expected values are rounded to four places, hence the wider tolerance than
        // elsewhere.
        EXPECT_NEAR(shown(*view).opacity, expected, 1e-3) << curve << " at " << at;
        // Together with the first step this passes the one-second end in each case, so nothing is
        // left running for the next.
        advance(1.0);
        EXPECT_EQ(shown(*view).opacity, 1) << curve;
    }
}

TEST_F(AnimationTest, EveryAnimatablePropertyIsHalfwayHalfwayThrough) {
    struct Case {
        const char* name;
        bool onWindow;
        std::function<void(View&)> change;
        // Gives one number per case; some add up two parts of the state so that both are checked
        // at once.
        std::function<double(const AnimatableValues&)> read;
        double expected;
    };
    // Each expected value is the midpoint of the change. For the frame, the width goes from 100 to
    // 200 and the left edge from 0 to 100, so halfway the sum is 150 + 50. Alpha going from 1 to
    // 0.2 gives 0.6.
    const Case cases[] = {
        {"frame", false, [](View& v) { v.setFrame(Rect::make(100, 40, 200, 100)); },
         [](const AnimatableValues& s) { return s.frame().width() + s.frame().minX(); }, 150 + 50},
        {"centre", false,
         [](View& v) {
             // The centre starts at x 50, so halfway to 250 is 150.
             v.setCenter({250, 50});
         },
         [](const AnimatableValues& s) { return s.position.x; }, 150},
        {"alpha", false, [](View& v) { v.setAlpha(0.2); },
         [](const AnimatableValues& s) { return s.opacity; }, 0.6},
        {"window alpha", true, [](View& v) { v.setAlpha(0); },
         [](const AnimatableValues& s) { return s.opacity; }, 0.5},
        {"background", false, [](View& v) { v.setBackgroundColor(Color::white(1, 1)); },
         [](const AnimatableValues& s) { return s.backgroundColor.red + s.backgroundColor.alpha; }, 1.0},
        {"border width", false, [](View& v) { v.layer().setBorderWidth(4); },
         [](const AnimatableValues& s) { return s.borderWidth; }, 2},
        {"scale", false, [](View& v) { v.setTransform(AffineTransform::makeScale(2, 2)); },
         [](const AnimatableValues& s) { return s.transform.d; }, 1.5},
        // A half turn passes through a quarter turn instead of collapsing to a line.
        {"half turn", false, [](View& v) { v.setTransform(AffineTransform::makeRotation(std::numbers::pi)); },
         [](const AnimatableValues& s) { return s.transform.b; }, 1},
    };
    for (const auto& c : cases) {
        // A new view for each case, so changes from earlier cases can't leak into the starting
        // values.
        auto fresh = std::make_shared<View>(Rect::make(0, 0, 100, 100));
        window->addSubview(fresh);
        View& target = c.onWindow ? *window : *fresh;
        const AnimatableValues before = target.layer().values();
        ViewAnimation::animate(1.0, 0, AnimationOptionCurveLinear, [&] { c.change(target); });
        const AnimatableValues after = target.layer().values();
        // Makes sure the change did something; otherwise the final comparison would pass without
        // any animation.
        EXPECT_NE(before, after) << c.name;
        advance(0.5);
        EXPECT_NEAR(c.read(shown(target)), c.expected, 1e-9) << c.name;
        advance(0.5);
        EXPECT_EQ(shown(target), after) << c.name;
        // The window is shared by all cases, so the faded alpha has to be undone before the next
        // view is shown in it.
        window->setAlpha(1);
    }
}

TEST_F(AnimationTest, CompletionsRunOnceInTheOrderTheAnimationsEnd) {
    auto doomed = std::make_shared<View>(Rect::make(0, 200, 10, 10));
    window->addSubview(doomed);
    const auto moveView = [&] { view->setCenter({200, 200}); };
    const auto fadeDoomed = [&] { doomed->setAlpha(0); };

    ViewAnimation::animate(0.3, moveView, note("slow"));
    ViewAnimation::animate(0.1, fadeDoomed, note("gone view"));
    // An empty block has nothing to animate, yet its completion still waits out the 0.2 seconds
    // and counts as finished.
    ViewAnimation::animate(0.2, {}, note("no change"));
    doomed->removeFromSuperview();
    // The view is released while its fade runs; the completion must still arrive on time and
    // report a normal finish.
    doomed.reset();
    // 0.25 is past the ends at 0.1 and 0.2 but short of 0.3. The log follows the end times, not
    // the order of the calls.
    advance(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"gone view", "no change"}));
    // Far beyond the last end, to show that no completion runs a second time.
    advance(5);
    EXPECT_EQ(log, (std::vector<std::string>{"gone view", "no change", "slow"}));
    EXPECT_FALSE(Animator::shared().hasRunningAnimations());
}

TEST_F(AnimationTest, ANewAnimationOfTheSamePropertyInterruptsTheOlderOne) {
    const auto fadeOut = [&] { view->setAlpha(0); };
    const auto fadeIn = [&] { view->setAlpha(1); };

    ViewAnimation::animate(1.0, fadeOut, note("first"));
    advance(0.4);
    ViewAnimation::animate(1.0, fadeIn, note("second"));
    EXPECT_TRUE(log.empty()) << "completions never run inside the block that interrupts them";
    // Advancing by no time at all is enough to deliver the pending interruption.
    advance(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first interrupted"}));
    advance(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first interrupted", "second"}));
}

TEST_F(AnimationTest, ANewerAnimationTakesOverOnlyThePropertiesItChanges) {
    auto other = std::make_shared<View>(Rect::make(0, 200, 100, 100));
    window->addSubview(other);
    const auto moveBothAndFade = [&] {
        view->setCenter({150, 50});
        view->setAlpha(0);
        other->setCenter({150, 250});
    };
    const auto moveViewBack = [&] { view->setCenter({50, 150}); };

    ViewAnimation::animate(1.0, 0, AnimationOptionCurveLinear, moveBothAndFade, note("A"));
    advance(0.5);
    // Takes over only the centre of one view. It starts from the model's (150, 50), where A was
    // heading, as it doesn't ask to begin from the shown value. A quarter of the way to (50, 150)
    // that is (125, 75).
    ViewAnimation::animate(1.0, 0, AnimationOptionCurveLinear, moveViewBack, note("B"));
    advance(0.25);
    // B moves the centre from A's end; A's fade and its other view keep going, and A is not cut short.
    EXPECT_EQ(shown(*view).position, (Point{125, 75}));
    // A is 0.75 seconds in: the fade from 1 shows 0.25, and the other view's x has gone from 50 to
    // 125.
    EXPECT_NEAR(shown(*view).opacity, 0.25, 1e-9);
    EXPECT_NEAR(shown(*other).position.x, 125, 1e-9);
    EXPECT_TRUE(log.empty());
    advance(0.25);
    // A lost one property but reports only at its own end, at one second, and then as interrupted,
    // although the rest of it ran to completion.
    EXPECT_EQ(log, (std::vector<std::string>{"A interrupted"}));
    EXPECT_EQ(shown(*other), other->layer().values());
    advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"A interrupted", "B"}));
}

TEST_F(AnimationTest, ARestartBeginsFromTheShownValueOnlyWhenAsked) {
    struct Case {
        unsigned options;
        double expectedHalfwayBack;
    };
    // Halfway to alpha 0 the view shows 0.5; the way back to 1 starts there, or from the model's 0.
    const Case cases[] = {{AnimationOptionCurveLinear | AnimationOptionBeginFromCurrentState, 0.75},
                          {AnimationOptionCurveLinear, 0.5}};
    for (const auto& [options, expected] : cases) {
        view->setAlpha(1);
        ViewAnimation::animate(1.0, 0, AnimationOptionCurveLinear, [&] { view->setAlpha(0); });
        advance(0.5);
        ViewAnimation::animate(1.0, 0, options, [&] { view->setAlpha(1); });
        EXPECT_EQ(view->alpha(), 1);
        advance(0.5);
        EXPECT_NEAR(shown(*view).opacity, expected, 1e-9) << options;
        // Runs the second animation to its end, so the next case starts with nothing in flight.
        advance(0.5);
    }
}

TEST_F(AnimationTest, MovingViewsTakeTouchesOnlyWhenTheAnimationAllowsThem) {
    struct Case {
        unsigned options;
        bool touchableWhileMoving;
    };
    // The delay of 0.2 and the duration of 0.5 end the move at 0.7. The checks fall at 0.1 in the
    // delay, at 0.6 while moving and at 0.7 when it is over.
    const Case cases[] = {{AnimationOptionNone, false}, {AnimationOptionAllowUserInteraction, true}};
    for (const auto& [options, touchable] : cases) {
        view->setCenter({50, 50});
        // Touches aim at the end place at once: hit tests read model values.
        ViewAnimation::animate(0.5, 0.2, options, [&] { view->setCenter({150, 150}); });
        advance(0.1);  // still in the delay
        EXPECT_EQ(WindowStack::shared().hitTest({150, 150}) == view.get(), touchable) << options;
        advance(0.5);
        EXPECT_EQ(WindowStack::shared().hitTest({150, 150}) == view.get(), touchable) << options;
        advance(0.1);
        // Once the move has ended the view takes touches again, whichever option was used.
        EXPECT_EQ(WindowStack::shared().hitTest({150, 150}), view.get()) << options;
    }
}

TEST_F(AnimationTest, BeginCommitFormReportsItsIdAndContextWhenItStops) {
    std::vector<std::string> stops;
    ViewAnimation::setAnimationDuration(5);  // outside begin ... commit: ignored
    // The context travels as std::any, so the stop handler must cast it back to exactly
    // std::string or the cast throws.
    ViewAnimation::beginAnimations("Expand", std::string("caption"));
    ViewAnimation::setAnimationDuration(0.7);
    ViewAnimation::setAnimationCurve(AnimationCurve::Linear);
    ViewAnimation::setAnimationDidStop([&](const std::string& id, bool finished, const std::any& context) {
        stops.push_back(id + (finished ? " finished " : " stopped ") + std::any_cast<std::string>(context));
    });
    view->setFrame(Rect::make(0, 0, 200, 100));
    ViewAnimation::commitAnimations();
    ViewAnimation::commitAnimations();  // nothing open: nothing happens

    EXPECT_EQ(view->frame(), Rect::make(0, 0, 200, 100));
    advance(0.35);
    // Linear over 0.7 seconds: at 0.35 the width is halfway from 100 to 200. Had the earlier 5
    // seconds been kept, it would be only 107.
    EXPECT_NEAR(shown(*view).frame().width(), 150, 1e-9);
    EXPECT_TRUE(stops.empty());
    advance(0.35);
    EXPECT_EQ(stops, (std::vector<std::string>{"Expand finished caption"}));
}

TEST_F(AnimationTest, AnInnerBlockKeepsItsOwnTiming) {
    ViewAnimation::animate(1.0, 0, AnimationOptionCurveLinear, [&] {
        view->setAlpha(0);
        ViewAnimation::animate(0.2, 0, AnimationOptionCurveLinear, [&] { view->setCenter({150, 50}); });
    });
    advance(0.5);
    // The move is over after its own 0.2 seconds. Under the outer block's one second it would be
    // only at x 100 by now, while the fade is rightly halfway.
    EXPECT_EQ(shown(*view).position, (Point{150, 50}));
    EXPECT_NEAR(shown(*view).opacity, 0.5, 1e-9);
}

// Only a layer on the screen both when the block opens and when it ends has anything to show moving; the
// rest change at once, however the trees were rearranged in between.
TEST_F(AnimationTest, OnlyLayersOnTheScreenThroughoutTheBlockAnimate) {
    struct Case {
        const char* name;
        // Changes happen inside a linear one-second block fading the returned layer out.
        std::function<Layer&(View& onScreen, View& offScreen)> fadeInBlock;
        bool animates;
    };
    // The return type is spelled out because a lambda would otherwise deduce a plain Layer and not
    // a reference to the view's own.
    const auto fade = [](View& v) -> Layer& {
        v.setAlpha(0);
        return v.layer();
    };
    const auto sublayerOf = [](View& v) {
        auto sublayer = std::make_shared<Layer>();
        v.layer().addSublayer(sublayer);
        return sublayer;
    };
    const Case cases[] = {
        {"on the screen", [&](View& on, View&) -> Layer& { return fade(on); }, true},
        {"outside every window", [&](View&, View& off) -> Layer& { return fade(off); }, false},
        {"added to the window in the block",
         [&](View&, View& off) -> Layer& {
             // On the screen when the block ends but not when it opened, so the fade has nothing
             // to start from and applies at once.
             window->addSubview(off.shared_from_this());
             return fade(off);
         },
         false},
        {"taken off the window in the block",
         [&](View& on, View&) -> Layer& {
             // The reverse case: the fade is requested while the view is on the screen, but the
             // view is gone by the end of the block.
             fade(on);
             on.removeFromSuperview();
             return on.layer();
         },
         false},
        {"taken off and put back in the block",
         [&](View& on, View&) -> Layer& {
             // Only the two ends of the block count, so a short absence in between doesn't stop
             // the animation.
             on.removeFromSuperview();
             window->addSubview(on.shared_from_this());
             return fade(on);
         },
         true},
        {"on the screen while another view joins",
         [&](View& on, View& off) -> Layer& {
             // A new arrival makes the window's tree change, which must not cancel the fade of a
             // view that was there all along.
             fade(on);
             window->addSubview(off.shared_from_this());
             return on.layer();
         },
         true},
        {"a sublayer added in the block",
         [&](View& on, View&) -> Layer& {
             // The parent layer keeps the sublayer alive, so the returned reference stays good
             // after this local pointer goes.
             auto sublayer = sublayerOf(on);
             sublayer->setOpacity(0);
             return *sublayer;
         },
         false},
    };
    for (const auto& c : cases) {
        auto on = std::make_shared<View>(Rect::make(0, 0, 100, 100));
        auto off = std::make_shared<View>(Rect::make(0, 0, 100, 100));
        window->addSubview(on);
        // Filled in while the block runs, which is before animate returns, so it can be read right
        // after the call.
        Layer* faded = nullptr;
        ViewAnimation::animate(1.0, 0, AnimationOptionCurveLinear,
                               [&] { faded = &c.fadeInBlock(*on, *off); });
        advance(0.5);
        // A fade that animates shows 0.5 at half time; one applied at once already shows the
        // model's 0.
        EXPECT_NEAR(Animator::shared().presentation(*faded).opacity, c.animates ? 0.5 : 0, 1e-9) << c.name;
        advance(0.5);
        on->removeFromSuperview();
        off->removeFromSuperview();
    }
}

TEST_F(AnimationTest, HaloPulsesForeverUntilRemoved) {
    auto halo = std::make_shared<Layer>();
    view->layer().addSublayer(halo);
    KeyframeAnimation pulse;
    pulse.duration = 3;
    // Times are fractions of the cycle; with none given the values are spread evenly. So the scale
    // grows steadily from 0 to 1 over three seconds, while the opacity holds 0.45 for the first
    // fifth and then falls to 0.
    pulse.tracks = {{KeyframeProperty::Scale, {0, 1}, {}},
                    {KeyframeProperty::Opacity, {0.45, 0.45, 0}, {0, 0.2, 1}}};
    Animator::shared().addLayerAnimation(halo, "pulse", pulse);

    struct Case {
        double at;  // seconds since the pulse began
        double scale;
        double opacity;
    };
    // Shown in steps of a fifteenth of a second, the same in every cycle.
    const Case cases[] = {{0.62, 0.2, 0.45}, {0.65, 0.2, 0.45},    {1.22, 0.4, 0.3375},
                          {3.62, 0.2, 0.45}, {31.22, 0.4, 0.3375}, {31.25, 0.4, 0.3375}};
    double now = 0;
    // At 1.22 the last step was 1.2, or 0.4 of the cycle: the scale is 0.4, and the opacity is a
    // quarter of the way from 0.2 to 1, so 0.45 * 0.75 = 0.3375. At 31.22 ten whole cycles drop
    // out and the result is the same.
    for (const auto& [at, scale, opacity] : cases) {
        advance(at - now);
        now = at;
        const AnimatableValues values = Animator::shared().presentation(*halo);
        EXPECT_NEAR(values.transform.a, scale, 1e-9) << at;
        EXPECT_NEAR(values.opacity, opacity, 1e-9) << at;
    }
    EXPECT_EQ(halo->opacity(), 1) << "the model never changes";
    EXPECT_TRUE(Animator::shared().hasLayerAnimation(*halo, "pulse"));
    EXPECT_FALSE(Animator::shared().hasRunningAnimations()) << "a pulse never keeps the screen from settling";

    Animator::shared().removeLayerAnimation(*halo, "pulse");
    EXPECT_FALSE(Animator::shared().hasLayerAnimation(*halo, "pulse"));
    // With the pulse removed the layer falls back to its model values at once, without waiting for
    // the cycle to end.
    EXPECT_EQ(Animator::shared().presentation(*halo), halo->values());
}

}  // namespace
