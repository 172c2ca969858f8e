/*
 * Plays scripted finger gestures against a box in a window and checks which recognisers react, in
 * what order and with what values. Recognisers attached to the box append to the fixture's log,
 * while the box keeps a separate log of the raw touches it receives, so a test can compare what
 * was recognised with what the view saw. Time moves when the main run loop is advanced, so a
 * result that depends on a wait appears only after such a step. Tests that play several gestures
 * in a row clear the logs between them where earlier entries would mix in.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/touch/LongPressGestureRecognizer.h"
#include "platform/ui/touch/PanGestureRecognizer.h"
#include "platform/ui/touch/PinchGestureRecognizer.h"
#include "platform/ui/touch/SwipeGestureRecognizer.h"
#include "platform/ui/touch/TapGestureRecognizer.h"
#include "platform/ui/touch/TouchDispatcher.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

const char* stateName(GestureState state) {
    switch (state) {
        case GestureState::Possible:
            return "possible";
        case GestureState::Began:
            return "began";
        case GestureState::Changed:
            return "changed";
        case GestureState::Ended:
            return "ended";
        case GestureState::Cancelled:
            return "cancelled";
        case GestureState::Failed:
            return "failed";
    }
    return "?";
}

// Logs the raw touches it gets, by phase.
class RecordingView : public View {
public:
    using View::View;
    std::vector<std::string> log;
    void touchesBegan(const TouchSet&) override { log.push_back("began"); }
    // Consecutive moves collapse into one entry, so an expected log does not depend on how many
    // steps a drag is played in: began, moved, moved, ended is logged as began, moved, ended.
    void touchesMoved(const TouchSet&) override {
        if (log.empty() || log.back() != "moved") log.push_back("moved");
    }
    void touchesEnded(const TouchSet&) override { log.push_back("ended"); }
    void touchesCancelled(const TouchSet&) override { log.push_back("cancelled"); }
};

// A screen with one box (60, 100, 200, 300) whose centre is (160, 250); gestures log "name" when they are
// recognised (discrete) or "name:state" for every step of a continuous one.
class GestureTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>();
        box = std::make_shared<RecordingView>(Rect::make(60, 100, 200, 300));
        window->addSubview(box);
        window->makeKeyAndVisible();
    }

    // The flag changes only what is logged, not how the recogniser behaves. The box keeps the
    // recogniser, so callers may drop the returned pointer; those that keep it use it to configure
    // the recogniser or to replace this logging action with setAction.
    template <typename T>
    std::shared_ptr<T> add(const std::string& name, bool continuous = false) {
        auto recognizer = std::make_shared<T>([this, name, continuous](GestureRecognizer& r) {
            log.push_back(continuous ? name + ":" + stateName(r.state()) : name);
        });
        box->addGestureRecognizer(recognizer);
        return recognizer;
    }

    // One second is longer than the wait for a second tap, so a pending single tap is reported
    // before the log is compared, and the last tap of one case cannot pair with the first of the
    // next.
    static void settle() { RunLoop::main().advance(1.0); }

    const Point centre{160, 250};
    std::shared_ptr<Window> window;
    std::shared_ptr<RecordingView> box;
    std::vector<std::string> log;
    TouchDriver driver;
};

using Strings = std::vector<std::string>;

Point offset(Point p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

}  // namespace

TEST_F(GestureTest, ASingleTapWaitsForTheDoubleTapItYieldsTo) {
    struct Case {
        const char* name;
        std::function<void(TouchDriver&, Point)> play;
        Strings expected;
    };
    // The two short drags bracket the movement a tap tolerates: over the same 0.05 seconds, 5
    // points still count as a tap and 15 do not.
    const Case cases[] = {
        {"one tap", [](TouchDriver& d, Point p) { d.tap(p); }, {"single"}},
        {"a double tap beats two single taps", [](TouchDriver& d, Point p) { d.doubleTap(p); }, {"double"}},
        {"taps a second apart are two single taps",
         [](TouchDriver& d, Point p) {
             d.tap(p);
             // The pause lets the double tap give up, so the first single tap is reported before
             // the second finger lands.
             RunLoop::main().advance(1.0);
             d.tap(p);
         },
         {"single", "single"}},
        {"a drag is no tap", [](TouchDriver& d, Point p) { d.drag(p, offset(p, 40, 0), 0.3); }, {}},
        {"a finger that wanders 15 points is no tap",
         [](TouchDriver& d, Point p) { d.drag(p, offset(p, 0, 15), 0.05, 3); },
         {}},
        {"a finger that wobbles 5 points still taps",
         [](TouchDriver& d, Point p) { d.drag(p, offset(p, 5, 0), 0.05, 3); },
         {"single"}},
        {"outside the box",
         [](TouchDriver& d, Point) {
             d.tap({10, 10});
         },
         {}},
    };
    auto single = add<TapGestureRecognizer>("single");
    auto twice = add<TapGestureRecognizer>("double");
    twice->setNumberOfTapsRequired(2);
    // Without this dependency the single tap would fire on the first lift, and a double tap would
    // log "single" as well.
    single->requireGestureRecognizerToFail(twice);
    for (const auto& c : cases) {
        log.clear();
        c.play(driver, centre);
        settle();
        EXPECT_EQ(log, c.expected) << c.name;
    }

    log.clear();
    driver.tap(centre);
    EXPECT_EQ(log, Strings{}) << "still waiting for a second tap";
    // Advancing by exactly the maximum interval must be enough: the wait ends at the limit, not
    // after it.
    RunLoop::main().advance(TapGestureRecognizer::kMaximumTapInterval);
    EXPECT_EQ(log, Strings{"single"});
}

// With no other recogniser to wait for, the tap is logged without advancing the clock. The
// location is in the box's coordinates: the finger is at (130, 270) on screen and the box starts
// at (60, 100), which gives (70, 170).
TEST_F(GestureTest, ATapAloneFiresOnLiftWhereTheFingerWas) {
    auto tap = add<TapGestureRecognizer>("tap");
    driver.tap(offset(centre, -30, 20));
    EXPECT_EQ(log, Strings{"tap"});
    EXPECT_EQ(tap->locationInView(box.get()), (Point{70, 170}));
    EXPECT_EQ(tap->state(), GestureState::Possible) << "ready for the next tap";
}

TEST_F(GestureTest, SwipesGoOnlyOneWayEachQuicklyAndStraight) {
    struct Case {
        const char* name;
        Point by;
        double seconds;
        Strings expected;
    };
    const Case cases[] = {
        {"right", {100, 0}, 0.2, {"right"}}, {"left", {-100, 10}, 0.2, {"left"}},
        {"up", {0, -100}, 0.2, {"up"}},      {"down", {-20, 100}, 0.2, {"down"}},
        {"too slow", {100, 0}, 1.5, {}},     {"too short", {30, 0}, 0.1, {}},
        {"too diagonal", {80, 80}, 0.2, {}},
    };
    const std::pair<const char*, SwipeDirection> directions[] = {{"right", SwipeDirectionRight},
                                                                 {"left", SwipeDirectionLeft},
                                                                 {"up", SwipeDirectionUp},
                                                                 {"down", SwipeDirectionDown}};
    // All four directions are attached at once, so each case also checks that the other three stay
    // silent.
    for (auto [name, direction] : directions) add<SwipeGestureRecognizer>(name)->setDirection(direction);
    for (const auto& c : cases) {
        log.clear();
        driver.drag(centre, offset(centre, c.by.x, c.by.y), c.seconds);
        settle();
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(GestureTest, ALongPressBeginsOnTheClockAndTakesTheTouchFromATap) {
    add<TapGestureRecognizer>("tap");
    auto press = add<LongPressGestureRecognizer>("press", true);
    press->setMinimumPressDuration(0.5);

    driver.longPress(centre, 0.3);
    settle();
    EXPECT_EQ(log, Strings{"tap"}) << "released too soon";

    log.clear();
    box->log.clear();
    auto& dispatcher = TouchDispatcher::shared();
    // The touch is sent step by step through the dispatcher, because the log has to be inspected
    // while the finger is still down. The same id, 1, ties the move and the lift to this finger.
    dispatcher.touchDown(1, centre);
    RunLoop::main().advance(0.49);
    EXPECT_EQ(log, Strings{});
    // The total is now 0.51 seconds, just past the 0.5 required. No touch event arrives in
    // between, so the press must begin from the run loop alone.
    RunLoop::main().advance(0.02);
    EXPECT_EQ(log, Strings{"press:began"});
    dispatcher.touchMove(1, offset(centre, 30, 0));  // once begun, the finger may move
    dispatcher.touchUp(1, offset(centre, 30, 0));
    // Gives a tap that was merely delayed the time to show up; the log must still hold only the
    // press.
    settle();
    EXPECT_EQ(log, (Strings{"press:began", "press:changed", "press:ended"}));
    EXPECT_EQ(box->log, (Strings{"began", "cancelled"})) << "the press took the touch from the view";
}

TEST_F(GestureTest, APinchScalesByTheChangeInFingerDistance) {
    struct Case {
        double from;
        double to;
        double scale;
    };
    const Case cases[] = {{100, 180, 1.8}, {180, 45, 0.25}};
    auto pinch = add<PinchGestureRecognizer>("pinch", true);
    double lastScale = 0;
    // Replaces the action set by add, so the log holds bare state names. The scale is the current
    // finger distance over the starting one: 180 / 100 = 1.8 and 45 / 180 = 0.25.
    pinch->setAction([&](GestureRecognizer& r) {
        log.push_back(stateName(r.state()));
        lastScale = static_cast<PinchGestureRecognizer&>(r).scale();
    });
    for (auto [from, to, scale] : cases) {
        log.clear();
        driver.pinch(centre, from, to, 0.5, 10);
        EXPECT_DOUBLE_EQ(lastScale, scale) << from << " to " << to;
        // Stops the test here if steps are missing, since log[1] below would read past the end of
        // a shorter log.
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log.front(), "began");
        EXPECT_EQ(log[1], "changed");
        EXPECT_EQ(log.back(), "ended");
    }
    log.clear();
    driver.drag(centre, offset(centre, 50, 0), 0.3);  // one finger is no pinch
    EXPECT_EQ(log, Strings{});
}

TEST_F(GestureTest, APanReportsTranslationAndVelocity) {
    auto pan = add<PanGestureRecognizer>("pan", true);
    Point translation;
    Point velocity;
    // Each call overwrites both values, so the checks after a drag see those of its last step.
    // Translation covers the whole drag, including the part before the pan began; velocity is
    // distance over time, 100 / 0.5 = 200 across and 50 / 0.5 = 100 down.
    pan->setAction([&](GestureRecognizer&) {
        log.push_back(stateName(pan->state()));
        translation = pan->translationInView(box.get());
        velocity = pan->velocityInView(nullptr);
    });
    driver.drag(centre, offset(centre, 100, 50), 0.5, 10);
    EXPECT_EQ(log.front(), "began");
    EXPECT_EQ(log.back(), "ended");
    EXPECT_NEAR(translation.x, 100, 1e-9);
    EXPECT_NEAR(translation.y, 50, 1e-9);
    EXPECT_NEAR(velocity.x, 200, 1e-6);
    EXPECT_NEAR(velocity.y, 100, 1e-6);

    box->setTransform(AffineTransform::makeScale(2, 2));  // half the points in the box per screen point
    driver.drag(centre, offset(centre, 100, 0), 0.5, 10);
    EXPECT_NEAR(translation.x, 50, 1e-9);
}

TEST_F(GestureTest, RecognisersExcludeEachOtherUnlessAskedToShare) {
    for (bool share : {false, true}) {
        auto pan = add<PanGestureRecognizer>("pan", true);
        auto swipe = add<SwipeGestureRecognizer>("swipe");
        // Only the pan gives consent, and that is enough for both to be recognised. Without it the
        // pan, which begins while the finger is still moving, shuts the swipe out.
        if (share) pan->setShouldRecognizeSimultaneously([](auto&, auto&) { return true; });
        log.clear();
        driver.drag(centre, offset(centre, 100, 0), 0.2, 10);
        const bool swiped = std::find(log.begin(), log.end(), "swipe") != log.end();
        EXPECT_EQ(swiped, share) << "share " << share;
        EXPECT_EQ(log.front(), "pan:began");
        EXPECT_EQ(log.back(), "pan:ended");
        // Both must go before the next round, or its drag would also meet this round's pan and
        // swipe.
        box->removeGestureRecognizer(pan.get());
        box->removeGestureRecognizer(swipe.get());
    }
}

// The child is a plain view that logs nothing, so every entry in the box's log was passed up to
// it. The tap at (90, 130) lies within the child, which covers (70, 110) to (120, 160) on screen,
// and recognisers are attached to the child rather than the box.
TEST_F(GestureTest, RawTouchesReachTheViewAndItsSuperviewUnlessARecogniserTakesThem) {
    auto child = std::make_shared<View>(Rect::make(10, 10, 50, 50));
    box->addSubview(child);
    struct Case {
        const char* name;
        int recognizer;  // 0: none, 1: a tap that cancels touches in the view, 2: one that does not
        Strings expected;
    };
    const Case cases[] = {
        {"no recogniser: the child passes them up", 0, {"began", "ended"}},
        {"a recognised tap cancels them", 1, {"began", "cancelled"}},
        {"unless told not to", 2, {"began", "ended"}},
    };
    for (const auto& c : cases) {
        auto tap = std::make_shared<TapGestureRecognizer>();
        tap->setCancelsTouchesInView(c.recognizer == 1);
        if (c.recognizer) child->addGestureRecognizer(tap);
        box->log.clear();
        driver.tap({90, 130});
        EXPECT_EQ(box->log, c.expected) << c.name;
        // Runs in the first case too, where the tap was never attached, so removing an unknown
        // recogniser has to be harmless.
        child->removeGestureRecognizer(tap.get());
    }
}

TEST_F(GestureTest, NonsenseTouchEventsAreRefused) {
    auto& dispatcher = TouchDispatcher::shared();
    EXPECT_FALSE(dispatcher.touchMove(7, centre)) << "unknown finger";
    EXPECT_FALSE(dispatcher.touchUp(7, centre));
    EXPECT_FALSE(dispatcher.touchDown(7, {-50, -50})) << "off screen";
    EXPECT_TRUE(dispatcher.touchDown(7, centre));
    EXPECT_FALSE(dispatcher.touchDown(7, centre)) << "already down";
    // The window's and the fixture's references both go, yet the finger stays known to the
    // dispatcher: its move and lift are still accepted, and only the lift brings the touch count
    // back to zero.
    box->removeFromSuperview();  // the touched view goes away mid-touch
    box.reset();
    EXPECT_TRUE(dispatcher.touchMove(7, offset(centre, 5, 5)));
    EXPECT_TRUE(dispatcher.touchUp(7, centre));
    EXPECT_EQ(dispatcher.touchCount(), 0u);
}

TEST_F(GestureTest, AViewMayDestroyItselfInItsOwnGestureAction) {
    int taps = 0;
    // The running action belongs to the recogniser it releases, so the code calling it must keep
    // the recogniser alive until the action returns. The reset comes last, after which the action
    // uses nothing more.
    box->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) {
        ++taps;
        box->removeFromSuperview();
        box.reset();  // the last reference to the view and to this recogniser
    }));
    EXPECT_TRUE(driver.tap(centre));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(box);
    EXPECT_TRUE(driver.tap(centre)) << "the window takes the next touch";
    // The recogniser left with the box, so the second tap, though accepted, must not reach the
    // action again.
    EXPECT_EQ(taps, 1);
}
