#include "platform/core/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStack.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace platform;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// A white window holding, from back to front, a green strip, the red 100 x 100 view that will leave at
// (60, 100), and a strip on top; the blue view is to take the red one's place.
class TransitionTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window->setBackgroundColor({1, 1, 1, 1});
        window->makeKeyAndVisible();
        window->addSubview(std::make_shared<View>(Rect::make(0, 0, 10, 10)));
        from->setBackgroundColor({1, 0, 0, 1});
        window->addSubview(from);
        window->addSubview(std::make_shared<View>(Rect::make(0, 300, 10, 10)));
        to->setBackgroundColor({0, 0, 1, 1});
    }

    bool flip(double duration = 1.25) {
        return ViewAnimation::transitionFromView(from, to, duration, AnimationOptionTransitionFlipFromLeft,
                                                 [this](bool finished) { completions.push_back(finished); });
    }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<View> from = std::make_shared<View>(Rect::make(60, 100, 100, 100));
    std::shared_ptr<View> to = std::make_shared<View>(Rect::make(60, 100, 100, 100));
    std::vector<bool> completions;
};

}  // namespace

TEST_F(TransitionTest, TheNewViewTakesTheOldOnesPlaceWhenTheFlipEnds) {
    ASSERT_TRUE(flip());
    struct Case {
        double at;
        bool swapped;
    };
    const Case cases[] = {{0, false}, {0.6, false}, {1.24, false}, {1.25, true}, {3, true}};
    double now = 0;
    for (const auto& c : cases) {
        RunLoop::main().advance(c.at - now);
        now = c.at;
        EXPECT_EQ(from->superview() == window.get(), !c.swapped) << c.at;
        EXPECT_EQ(to->superview() == window.get(), c.swapped) << c.at;
        EXPECT_EQ(completions.size(), c.swapped ? 1u : 0u) << c.at;
        // Nothing under the flip takes a touch until it ends; then the new view does.
        EXPECT_EQ(WindowStack::shared().hitTest({110, 150}), c.swapped ? to.get() : window.get()) << c.at;
    }
    EXPECT_EQ(completions, std::vector<bool>{true});
    // In the old view's place among its siblings, with nothing left of the flip.
    ASSERT_EQ(window->subviews().size(), 3u);
    EXPECT_EQ(window->subviews()[1], to);
}

TEST_F(TransitionTest, TheScreenSqueezesTheOldViewAwayAndWidensTheNewOne) {
    ASSERT_TRUE(flip());
    // At a quarter of the flip the red picture is cos(45°) = 71% as wide about the middle (x 110); at three
    // quarters the blue one is; at the middle it has no width at all.
    struct Case {
        double at;
        int x;
        std::uint32_t expected;
    };
    const Case cases[] = {{0.3125, 110, kRed},  {0.3125, 78, kRed},   {0.3125, 70, kWhite},
                          {0.625, 110, kWhite}, {0.9375, 110, kBlue}, {0.9375, 142, kBlue},
                          {0.9375, 150, kWhite}};
    double now = 0;
    for (const auto& c : cases) {
        RunLoop::main().advance(c.at - now);
        now = c.at;
        const auto shot = Renderer::snapshot(*window, 1);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->pixel(c.x, 150), c.expected) << c.at << " at x " << c.x;
    }
}

TEST_F(TransitionTest, RefusesWhatCannotBeReplaced) {
    auto loose = std::make_shared<View>(Rect::make(0, 0, 10, 10));
    struct Case {
        const char* name;
        std::shared_ptr<View> from;
        std::shared_ptr<View> to;
    };
    const Case cases[] = {{"an old view without a superview", loose, to},
                          {"no new view", from, nullptr},
                          {"the old view itself", from, from},
                          {"the old view's superview", from, window}};
    for (const auto& c : cases) {
        EXPECT_FALSE(
            ViewAnimation::transitionFromView(c.from, c.to, 1.25, AnimationOptionTransitionFlipFromLeft,
                                              [this](bool finished) { completions.push_back(finished); }))
            << c.name;
    }
    RunLoop::main().advance(2);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(from->superview(), window.get());
    EXPECT_EQ(window->subviews().size(), 3u);
}
