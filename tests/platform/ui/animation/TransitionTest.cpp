/*
 * Starts flip transitions on a small view tree and checks what a user would see and touch while
 * they run. The fixture builds the tree, flipPage or transitionFromView starts a change, and the
 * tests then move the main run loop's clock forward by hand, so nothing waits for real time.
 * Results are read from the subview order, from hit tests, from snapshot pixels and from the flags
 * that the completion blocks push into a shared vector.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace platform;

namespace {

// Pixels hold alpha in the top byte, then red, green and blue.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// The frame is in the page's coordinates and fills the page, so the front face hides the other one
// completely at rest.
std::shared_ptr<View> face(Color color, int tag) {
    auto view = std::make_shared<View>(Rect::make(0, 0, 100, 100));
    view->setBackgroundColor(color);
    view->setTag(tag);
    return view;
}

// A white window holding a 100 x 100 page at (60, 100) with two faces, the red one (tag 1001) in front of
// the blue one (tag 1002).
class TransitionTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window->setBackgroundColor({1, 1, 1, 1});
        window->makeKeyAndVisible();
        // Later subviews lie in front, so blue has to go in before red.
        page->addSubview(blue);
        page->addSubview(red);
        window->addSubview(page);
    }

    // Exchanges the two faces, so a second call restores the first order. The completion records
    // its flag instead of checking it, which lets a test see both how often it ran and with what
    // value.
    void flipPage(unsigned options = AnimationOptionTransitionFlipFromLeft) {
        ViewAnimation::transitionWithView(
            page, 1.25, options, [this] { page->exchangeSubviewAtIndex(0, 1); },
            [this](bool finished) { completions.push_back(finished); });
    }

    // Turns the absolute times of a case table into steps for the run loop, so the times in a
    // table must not decrease. Going from 1.24 to 1.25 advances by 0.01, and a repeated time
    // advances by 0.
    static void advanceTo(double& now, double at) {
        RunLoop::main().advance(at - now);
        now = at;
    }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<View> page = std::make_shared<View>(Rect::make(60, 100, 100, 100));
    std::shared_ptr<View> red = face({1, 0, 0, 1}, 1001);
    std::shared_ptr<View> blue = face({0, 0, 1, 1}, 1002);
    std::vector<bool> completions;
};

}  // namespace

TEST_F(TransitionTest, TheExchangeIsInTheTreeAtOnceAndTheCompletionRunsOnceWhenTheFlipEnds) {
    flipPage();
    // The flip is drawn from pictures: the tree holds the two faces alone, already exchanged.
    EXPECT_EQ(page->subviews(), (std::vector<std::shared_ptr<View>>{red, blue}));
    EXPECT_EQ(page->viewWithTag(1002), blue.get());
    struct Case {
        double at;
        std::vector<bool> completions;
    };
    // Time 0 shows that the completion does not run inside the starting call, 1.24 and 1.25 stand
    // on both sides of the end, and 3 shows that it does not run again.
    const Case cases[] = {{0, {}}, {1.24, {}}, {1.25, {true}}, {3, {true}}};
    double now = 0;
    for (const auto& c : cases) {
        advanceTo(now, c.at);
        EXPECT_EQ(completions, c.completions) << c.at;
        EXPECT_EQ(page->subviews().size(), 2u) << c.at;
    }
}

TEST_F(TransitionTest, ThePageTakesTouchesDuringTheFlipOnlyWhenAllowed) {
    struct Case {
        unsigned options;
        View* hitDuringFlip;
    };
    // The point (110, 150) is the middle of the page. Without the option the touch falls through
    // to the window behind. The second case expects red because its flip undoes the exchange made
    // by the first.
    const Case cases[] = {
        {AnimationOptionTransitionFlipFromLeft, window.get()},
        {AnimationOptionTransitionFlipFromLeft | AnimationOptionAllowUserInteraction, red.get()}};
    for (const auto& c : cases) {
        flipPage(c.options);  // the red face comes to the front again on every other flip
        RunLoop::main().advance(0.6);
        EXPECT_EQ(WindowStack::shared().hitTest({110, 150}), c.hitDuringFlip) << c.options;
        // 0.6 and 0.65 add up to the full 1.25, so the flip has just ended and the front face
        // takes touches whatever the options were.
        RunLoop::main().advance(0.65);
        EXPECT_EQ(WindowStack::shared().hitTest({110, 150}), page->subviews().back().get()) << c.options;
    }
}

TEST_F(TransitionTest, TheScreenSqueezesThePictureBeforeAwayAndWidensThePictureAfter) {
    // The linear curve makes a quarter of the time a quarter of the turn; with easing the times
    // below would not match the angles.
    flipPage(AnimationOptionTransitionFlipFromLeft | AnimationOptionCurveLinear);
    // At a quarter of the flip the red picture is cos(45°) = 71% as wide about the middle (x 110); at three
    // quarters the blue one is; at the middle it has no width at all.
    struct Case {
        double at;
        int x;
        std::uint32_t expected;
    };
    // The duration of 1.25 gives 0.3125, 0.625 and 0.9375 as its quarters. A picture 71 wide about
    // x 110 covers roughly 75 to 145, so 78 and 142 lie inside it while 70 and 150 show the white
    // window. At 1.25 the blue face is full width again and covers 70.
    const Case cases[] = {{0.3125, 110, kRed},   {0.3125, 78, kRed},   {0.3125, 70, kWhite},
                          {0.625, 110, kWhite},  {0.9375, 110, kBlue}, {0.9375, 142, kBlue},
                          {0.9375, 150, kWhite}, {1.25, 70, kBlue}};
    double now = 0;
    for (const auto& c : cases) {
        advanceTo(now, c.at);
        // At scale 1 a pixel has the same coordinates as a point.
        const auto shot = Renderer::snapshot(*window, 1);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->pixel(c.x, 150), c.expected) << c.at << " at x " << c.x;
    }
}

TEST_F(TransitionTest, TheNewViewTakesTheOldOnesPlaceAtOnce) {
    auto to = std::make_shared<View>(Rect::make(60, 100, 100, 100));
    // A second subview makes the index check below meaningful: a new view merely appended would
    // land at index 1, not 0.
    window->addSubview(std::make_shared<View>(Rect::make(0, 300, 10, 10)));
    ASSERT_TRUE(
        ViewAnimation::transitionFromView(page, to, 1.25, AnimationOptionTransitionFlipFromLeft,
                                          [this](bool finished) { completions.push_back(finished); }));
    EXPECT_EQ(page->superview(), nullptr);
    ASSERT_EQ(window->subviews().size(), 2u);
    EXPECT_EQ(window->subviews()[0], to);
    // The superview flips around the change and takes no touches until it ends.
    RunLoop::main().advance(0.6);
    // Here the flipping superview is the window itself, so nothing is left behind it to take the
    // touch.
    EXPECT_EQ(WindowStack::shared().hitTest({110, 150}), nullptr);
    EXPECT_TRUE(completions.empty());
    RunLoop::main().advance(0.65);
    EXPECT_EQ(WindowStack::shared().hitTest({110, 150}), to.get());
    EXPECT_EQ(completions, std::vector<bool>{true});
}

TEST_F(TransitionTest, RefusesWhatCannotBeReplaced) {
    auto loose = std::make_shared<View>(Rect::make(0, 0, 10, 10));
    struct Case {
        const char* name;
        std::shared_ptr<View> from;
        std::shared_ptr<View> to;
    };
    // Red is an acceptable new view, so in the first case only the missing superview can cause the
    // refusal. The last case would put a view inside itself.
    const Case cases[] = {{"an old view without a superview", loose, red},
                          {"no new view", page, nullptr},
                          {"the old view itself", page, page},
                          {"the old view's superview", page, window}};
    for (const auto& c : cases) {
        EXPECT_FALSE(
            ViewAnimation::transitionFromView(c.from, c.to, 1.25, AnimationOptionTransitionFlipFromLeft,
                                              [this](bool finished) { completions.push_back(finished); }))
            << c.name;
    }
    // Waits past the 1.25 duration, so a transition started in spite of the refusal would have
    // reported its completion by now.
    RunLoop::main().advance(2);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(page->superview(), window.get());
    EXPECT_EQ(window->subviews().size(), 1u);
}
