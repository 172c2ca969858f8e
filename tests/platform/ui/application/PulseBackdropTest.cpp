#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/HaloLayer.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/application/PulseBackdrop.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

constexpr double kFrame = Animator::kPulseFrameInterval;
constexpr int kStepsPerCycle = 30;

// A white screen with a pulsing halo under a blue view at (160, 200), drawn on a surface of its own.
class PulseBackdropTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>();
        window->setBackgroundColor({1, 1, 1, 1});
        host = std::make_unique<HeadlessHost>(window);
        over = std::make_shared<View>(Rect::make(150, 190, 20, 20));
        over->setBackgroundColor({0, 0, 1, 1});
        surface = RenderSurface::create(Screen::mainBounds().size, 2);
    }

    void addHalo(double radius) {
        dot = std::make_shared<View>(Rect::make(150, 190, 20, 20));
        window->addSubview(dot);
        halo = std::make_shared<HaloLayer>();
        halo->setRadius(radius);
        halo->setPulseDuration(kStepsPerCycle * kFrame);
        halo->setPosition({10, 10});
        dot->layer().addSublayer(halo);
        window->addSubview(over);
        Renderer::renderScreen(*surface);
    }

    // One pulse frame, as a host draws it when nothing but the pulse ran since the last.
    void drawPulseFrame() {
        RunLoop::main().advance(kFrame);
        Animator& animator = Animator::shared();
        animator.beginFrame();
        const auto area = animator.pulseArea();
        ASSERT_TRUE(area);
        EXPECT_TRUE(backdrop.drawPulseFrame(*surface, *area));
        animator.endFrame();
    }

    std::uint32_t centre() const { return surface->pixel(320, 400); }

    std::shared_ptr<Window> window;
    std::unique_ptr<HeadlessHost> host;
    std::shared_ptr<View> over;
    std::shared_ptr<View> dot;
    std::shared_ptr<HaloLayer> halo;
    std::unique_ptr<RenderSurface> surface;
    PulseBackdrop backdrop;
};

// Each step of the pulse's cycle is drawn once and put back in the cycles after, until the backdrop is
// told to forget: a change it is not told of (the host always tells) shows only then. A halo whose steps
// would not fit the budget draws every frame.
TEST_F(PulseBackdropTest, StepsDrawnInTheFirstCycleArePutBackInTheNextUntilForgotten) {
    constexpr std::uint32_t kBlue = 0xFF0000FF;
    constexpr std::uint32_t kGreen = 0xFF00FF00;
    struct Case {
        const char* what;
        double radius;
        bool keepsSteps;
    };
    const Case cases[] = {{"a halo of 25 points", 25, true}, {"a halo too large to keep", 150, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addHalo(c.radius);
        for (int frame = 0; frame < kStepsPerCycle; ++frame) drawPulseFrame();
        ASSERT_EQ(centre(), kBlue);

        over->setBackgroundColor({0, 1, 0, 1});
        for (int frame = 0; frame < kStepsPerCycle; ++frame) {
            drawPulseFrame();
            ASSERT_EQ(centre(), c.keepsSteps ? kBlue : kGreen) << "frame " << frame;
        }
        backdrop.forget();
        drawPulseFrame();
        EXPECT_EQ(centre(), kGreen);

        over->setBackgroundColor({0, 0, 1, 1});
        backdrop.forget();
        halo->removeFromSuperlayer();
        dot->removeFromSuperview();
    }
}

}  // namespace
