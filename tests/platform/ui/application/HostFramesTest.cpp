// What the desktop host draws again: only after something ran, and only where a pulse or a caret changed.

#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/HaloLayer.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/application/SdlHost.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/StatusBar.h"
#include "tests/platform/ui/application/HostFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;
using namespace hosttests;

namespace {

TEST_F(HostTest, SdlHostRedrawsOnlyWhatAPulseCovers) {
    addHaloDot(*window);
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    ASSERT_EQ(sdl->scale(), 2);
    for (int turn = 0; turn < 4; ++turn) sdl->runOnce(0);  // the window's own first events

    button->setBackgroundColor({0, 0, 1, 1});  // behind the host's back: only a whole frame shows it
    const auto frames = sdl->framesDrawn();
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(sdl->framesDrawn(), frames + 1);
    EXPECT_EQ(sdl->shownPixel(320, 440), 0xFFFF0000u) << "outside the halo nothing was drawn";
    const auto pulsed = sdl->shownPixel(80, 120);
    EXPECT_NE(pulsed, 0xFFFFFFFFu) << "the halo's centre";

    EXPECT_TRUE(sdl->renderFrame());
    EXPECT_EQ(sdl->shownPixel(320, 440), 0xFF0000FFu);
    EXPECT_EQ(sdl->shownPixel(80, 120), pulsed);
}

// A caret's blink changes nothing else on the screen: the frame it brings draws again only the box the
// caret covers, and the box where it was last drawn when it has moved since.
TEST_F(HostTest, ACaretsBlinkRedrawsOnlyTheCaret) {
    auto textView = std::make_shared<TextView>(Rect::make(20, 60, 280, 100));
    window->addSubview(textView);
    ASSERT_TRUE(textView->becomeFirstResponder());
    ASSERT_TRUE(host->settle());  // the keyboard is up
    const auto caretOnScreen = [&] {
        const Rect caret = textView->caretRect();
        const double width = TextInputView::kCaretWidth;
        return textView->convertRectToView(
            Rect::make(caret.minX() - width / 2, caret.minY(), width, caret.height()), nullptr);
    };
    const auto blinkFrameArea = [&] {
        const auto frames = host->framesDrawn();
        host->wait(TextInputView::kCaretBlinkInterval);
        EXPECT_EQ(host->framesDrawn(), frames + 1) << "one frame a blink";
        return host->lastFrameArea().value_or(Rect::make(0, 0, 320, 568));
    };
    host->setDrawsFrames(true);
    host->wait(TextInputView::kCaretBlinkInterval / 4);  // the blinks then fall mid-way through each wait
    const Rect atStart = caretOnScreen();
    ASSERT_FALSE(atStart.isEmpty());
    EXPECT_EQ(blinkFrameArea(), atStart) << "shown";
    EXPECT_EQ(blinkFrameArea(), atStart) << "hidden";

    textView->setText("交通警察");  // behind the host's back, as a stalled frame would leave it
    const Rect atEnd = caretOnScreen();
    ASSERT_GT(atEnd.minX(), atStart.maxX());
    EXPECT_EQ(blinkFrameArea(), atStart.unionWith(atEnd)) << "shown, and gone from its old place";
    EXPECT_EQ(blinkFrameArea(), atEnd) << "hidden";

    textView->resignFirstResponder();
    ASSERT_TRUE(host->settle());  // the keyboard goes
    const auto frames = host->framesDrawn();
    host->wait(2 * TextInputView::kCaretBlinkInterval);
    EXPECT_EQ(host->framesDrawn(), frames) << "no blink once the editing ends";
}

// Frames of a pulse redraw only where the halo was last drawn and where it is now: through whole pulses,
// the wrap from the largest faded circle to the smallest included, the window shows what a whole frame
// would, while most frames redraw much less than the halo's largest box.
TEST_F(HostTest, PulseFramesLeaveNoTraceAndRedrawOnlyWhereTheHaloWas) {
    const auto halo = addHaloDot(*window);
    halo->setPulseDuration(1);
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    ASSERT_EQ(sdl->scale(), 2);
    for (int turn = 0; turn < 4; ++turn) sdl->runOnce(0);  // the window's own first events
    const auto whole = RenderSurface::create(Screen::mainBounds().size, sdl->scale());
    ASSERT_TRUE(whole);
    const auto wholePixel = [&](int x, int y) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, whole->data() + std::ptrdiff_t(y) * whole->stride() + std::ptrdiff_t(x) * 4, 4);
        return pixel;
    };

    constexpr int kFrames = int(2.5 / Animator::kPulseFrameInterval + 0.5);  // two and a half pulses
    int smallAreas = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        RunLoop::main().advance(Animator::kPulseFrameInterval);
        const auto area = Animator::shared().pulseArea();
        ASSERT_TRUE(area) << "frame " << frame;
        if (area->size.width * area->size.height < 0.5 * 40 * 40) ++smallAreas;
        ASSERT_TRUE(sdl->runOnce(0));
        Renderer::renderScreen(*whole);
        for (int y = 70; y < 170; ++y) {
            for (int x = 30; x < 130; ++x)
                ASSERT_EQ(sdl->shownPixel(x, y), wholePixel(x, y))
                    << "frame " << frame << " at " << x << "," << y;
        }
    }
    EXPECT_GT(smallAreas, kFrames / 3) << "small circles redraw a small area";
}

// Where the window shows something else than a whole frame drawn now would, within the box of window
// pixels; empty when it shows the same.
std::string firstDifference(const SdlHost& sdl, int left, int top, int right, int bottom) {
    const auto whole = RenderSurface::create(Screen::mainBounds().size, sdl.scale());
    if (!whole) return "no surface for the whole frame";
    Renderer::renderScreen(*whole);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const auto shown = sdl.shownPixel(x, y);
            if (!shown || *shown != whole->pixel(x, y)) {
                std::ostringstream where;
                where << "at " << x << "," << y << ": shown " << std::hex << shown.value_or(0) << ", whole "
                      << whole->pixel(x, y);
                return where.str();
            }
        }
    }
    return "";
}

// Frames of a lone pulse draw it over the pixels kept from under it, and put back the steps of its cycle
// drawn before: whatever else changes, under the halo, over it, around it or the halo's own place, the
// pulse frames after it still show what a whole frame would, through more than a whole cycle, also where
// the halo cannot be drawn apart (a fading page around it, a second pulse).
TEST_F(HostTest, PulseFramesOverKeptPixelsShowEveryChangeAroundTheHalo) {
    auto page = std::make_shared<View>(Rect::make(0, 20, 320, 200));
    page->setClipsToBounds(true);
    window->addSubview(page);
    auto under = std::make_shared<View>(Rect::make(10, 10, 60, 60));
    under->setBackgroundColor({0, 0.6, 0, 1});
    page->addSubview(under);
    auto dot = std::make_shared<View>(Rect::make(30, 30, 20, 20));
    page->addSubview(dot);
    auto halo = std::make_shared<HaloLayer>();
    halo->setRadius(25);
    halo->setPosition({10, 10});
    halo->setPulseDuration(1);
    dot->layer().addSublayer(halo);
    auto over = std::make_shared<View>(Rect::make(35, 5, 40, 30));
    over->setBackgroundColor({0.2, 0.2, 0.8, 0.6});
    page->addSubview(over);
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    ASSERT_EQ(sdl->scale(), 2);
    for (int turn = 0; turn < 4; ++turn) sdl->runOnce(0);  // the window's own first events

    std::shared_ptr<HaloLayer> second;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing but the pulse", [] {}},
        {"the view under the halo",
         [&] {
             under->setBackgroundColor({0.9, 0.5, 0, 1});
         }},
        {"the view over the halo", [&] { over->setFrame(Rect::make(20, 40, 50, 20)); }},
        {"the halo's dot moved",
         [&] {
             dot->setCenter({70, 60});
         }},
        {"the page fading", [&] { page->setAlpha(0.5); }},
        {"a second pulse",
         [&] {
             second = std::make_shared<HaloLayer>();
             second->setRadius(15);
             second->setPosition({200, 100});
             page->layer().addSublayer(second);
         }},
    };
    // A pulse and a half, so the steps kept in the first pulse are put back.
    constexpr int kFramesAfterEachChange = int(1.5 / Animator::kPulseFrameInterval + 0.5);
    for (const Case& c : cases) {
        RunLoop::main().post(c.change);
        for (int frame = 0; frame < kFramesAfterEachChange; ++frame) {
            RunLoop::main().advance(Animator::kPulseFrameInterval);
            ASSERT_TRUE(sdl->runOnce(0));
            ASSERT_EQ(firstDifference(*sdl, 0, 40, 320, 300), "") << c.what << ", frame " << frame;
        }
    }
}

// A pulsing halo keeps the frames coming only while some of it can be seen.
TEST_F(HostTest, APulseDrawsFramesOnlyWhileItCanBeSeen) {
    auto page = std::make_shared<View>(Rect::make(0, 100, 320, 200));
    page->setClipsToBounds(true);
    window->addSubview(page);
    auto dot = std::make_shared<View>(Rect::make(100, 50, 20, 20));
    page->addSubview(dot);
    auto halo = std::make_shared<HaloLayer>();
    halo->setRadius(30);
    halo->setPosition({10, 10});
    dot->layer().addSublayer(halo);
    host->setDrawsFrames(true);
    // Half a second of a pulse's frames, less one for the timer's phase.
    constexpr auto kPulseFramesInHalfASecond = std::uint64_t(0.5 / Animator::kPulseFrameInterval + 0.5) - 1;
    const auto framesIn = [&](double seconds) {
        const auto before = host->framesDrawn();
        host->wait(seconds);
        return host->framesDrawn() - before;
    };
    EXPECT_GE(framesIn(0.5), kPulseFramesInHalfASecond);

    struct Case {
        const char* how;
        std::function<void()> hide;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"moved out of its clipping page",
         [&] {
             dot->setCenter({160, 300});
         },
         [&] {
             dot->setCenter({110, 60});
         }},
        {"its page off the screen",
         [&] {
             page->setCenter({160, 900});
         },
         [&] {
             page->setCenter({160, 200});
         }},
        {"its page hidden", [&] { page->setHidden(true); }, [&] { page->setHidden(false); }},
        {"its page transparent", [&] { page->setAlpha(0); }, [&] { page->setAlpha(1); }},
        {"its view taken off the window, as under another screen", [&] { dot->removeFromSuperview(); },
         [&] { page->addSubview(dot); }},
    };
    for (const Case& c : cases) {
        c.hide();
        host->wait(0.1);  // the frame that shows it gone
        EXPECT_EQ(framesIn(10), 0u) << c.how;
        EXPECT_FALSE(Animator::shared().isTicking()) << c.how;
        c.show();
        EXPECT_GE(framesIn(0.5), kPulseFramesInHalfASecond) << c.how;
    }
}

// The desktop host looks again whether a pulse can be seen only after something besides its frame steps
// ran: a task that takes the halo out of sight stops the frames, one that brings it back starts them.
TEST_F(HostTest, SdlHostStopsAndResumesAPulseThatTasksMoveOutOfSightAndBack) {
    const auto halo = addHaloDot(*window);
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    const auto ticksAfterTurns = [&] {
        for (int turn = 0; turn < 10; ++turn) {
            sdl->runOnce(0);  // runs what was posted
            RunLoop::main().advance(Animator::kPulseFrameInterval);
        }
        return Animator::shared().isTicking();
    };
    ASSERT_TRUE(ticksAfterTurns());
    const auto dot = halo->superlayer();
    ASSERT_NE(dot, nullptr);
    RunLoop::main().post([&] { dot->setPosition({160, 2000}); });
    EXPECT_FALSE(ticksAfterTurns()) << "off the screen";
    const auto frames = sdl->framesDrawn();
    EXPECT_FALSE(ticksAfterTurns());
    EXPECT_EQ(sdl->framesDrawn(), frames) << "no frames while it cannot be seen";
    RunLoop::main().post([&] { dot->setPosition({40, 60}); });
    EXPECT_TRUE(ticksAfterTurns()) << "back on the screen";
}

// The status bar's clock turns to the next minute in the window by itself, and the frame that shows it
// draws nothing else again.
TEST_F(HostTest, TheStatusBarsClockTurnsInTheWindowWithoutTheRestBeingDrawnAgain) {
    struct ShownStatusBar {
        ShownStatusBar() { StatusBar::setHidden(false); }
        ~ShownStatusBar() { StatusBar::setHidden(true); }
    } shown;
    auto sdl = openWithoutDisplay(window, 2);
    ASSERT_TRUE(sdl);
    for (int turn = 0; turn < 4; ++turn) sdl->runOnce(0);  // the window's own first events
    const Rect bar = StatusBar::frame();
    ASSERT_FALSE(bar.isEmpty());
    const auto barPixels = [&] {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < int(bar.maxY() * 2); ++y) {
            for (int x = 0; x < int(bar.maxX() * 2); ++x) pixels.push_back(sdl->shownPixel(x, y).value_or(0));
        }
        return pixels;
    };
    const auto atEight = barPixels();
    button->setBackgroundColor({0, 0, 1, 1});  // behind the host's back: only a whole frame shows it

    const auto frames = sdl->framesDrawn();
    RunLoop::main().advance(59);
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(sdl->framesDrawn(), frames) << "the clock still shows the same minute";
    RunLoop::main().advance(1);
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(sdl->framesDrawn(), frames + 1);
    EXPECT_TRUE(barPixels() != atEight) << "the clock shows the next minute";
    EXPECT_EQ(sdl->shownPixel(320, 440), kOpaqueRed) << "outside the status bar nothing was drawn";
}

// Pulses change slowly and draw at a quarter of the display's rate; a view animation beside them draws at
// the full rate for as long as it runs.
TEST_F(HostTest, PulsesAloneDrawAtAQuarterOfTheRateOfAViewAnimation) {
    auto halo = std::make_shared<HaloLayer>();
    halo->setRadius(30);
    halo->setPosition({160, 100});
    window->layer().addSublayer(halo);
    host->setDrawsFrames(true);
    const auto framesIn = [&](double seconds) {
        const auto before = host->framesDrawn();
        host->wait(seconds);
        return double(host->framesDrawn() - before);
    };
    EXPECT_NEAR(framesIn(0.5), 7.5, 1) << "the pulse alone";
    ViewAnimation::animate(0.5, [&] { button->setAlpha(0.5); });
    EXPECT_NEAR(framesIn(0.5), 30, 1) << "a view animation beside it";
    EXPECT_NEAR(framesIn(0.5), 7.5, 1) << "the pulse alone again";
}

}  // namespace
