/*
 * Checks the screen's size, the order and touch handling of windows, and the status bar's frame.
 * The screen, the bundle info, the resources folder, the window stack and the status bar are all
 * reached through static calls, so what one test sets there outlasts it unless put back. The
 * window tests build their windows locally and read the results from the shared stack, which lists
 * windows from back to front and is asked for hits from the front.
 */
#include "platform/core/AppHome.h"
#include "platform/core/BundleInfo.h"
#include "platform/core/Bytes.h"
#include "platform/core/Files.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/StatusBar.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

using namespace platform;

namespace {

// Gives up a touch that lands on the window itself but keeps one that lands on a subview, so the
// stack goes on to the windows behind it.
class PassThroughWindow : public Window {
public:
    View* hitTest(Point point) override {
        View* hit = Window::hitTest(point);
        return hit == this ? nullptr : hit;
    }
};

class ScreenTest : public testsupport::AppTest {};

}  // namespace

// A 3.5-inch phone is a bundle whose info file says "ScreenHeight": 480; nonsense leaves the 4-inch screen.
TEST_F(ScreenTest, TakesItsHeightFromTheBundleInfoAndRefusesEmptySizes) {
    struct Case {
        const char* info;
        double height;
    };
    const Case cases[] = {
        {R"({"ScreenHeight": 480})", 480},
        {R"({"ScreenHeight": 568})", 568},
        {"{}", 568},
        {R"({"ScreenHeight": 0})", 568},
        {R"({"ScreenHeight": -480})", 568},
        {R"({"ScreenHeight": "480"})", 568},
    };
    const auto resources = home() / "bundle";
    std::filesystem::create_directories(resources);
    // Both are kept before the loop replaces them, as the cases load their own info file from
    // another folder.
    const auto shippedResources = AppHome::resources();
    const BundleInfo shippedInfo = BundleInfo::main();
    AppHome::setResources(resources);
    for (const auto& [info, height] : cases) {
        // The order matters: the file has to be there before the load, and the loaded info has to
        // be the main one before the bounds are reset from it.
        EXPECT_TRUE(writeFileAtomically(resources / "Info.json", bytesOf(info)));
        BundleInfo::setMain(BundleInfo::load());
        Screen::resetMainBounds();
        EXPECT_EQ(Screen::mainBounds(), Rect::make(0, 0, 320, height)) << info;
    }
    AppHome::setResources(shippedResources);

    // NaN needs its own cases because every ordered comparison with it is false, so a plain "width
    // <= 0" test would let it through.
    for (const Size size : {Size{0, 480}, Size{320, -1}, Size{NAN, 480}, Size{320, NAN}}) {
        EXPECT_FALSE(Screen::setMainBounds(size)) << size.width << " x " << size.height;
        EXPECT_EQ(Screen::mainBounds(), Rect::make(0, 0, 320, 568));
    }
    EXPECT_TRUE(Screen::setMainBounds({320, 480}));
    EXPECT_EQ(Screen::mainBounds(), Rect::make(0, 0, 320, 480));
    // The info goes back before the reset, which then drops the 320 x 480 set above and returns to
    // 568.
    BundleInfo::setMain(shippedInfo);
    Screen::resetMainBounds();
    EXPECT_EQ(Screen::mainBounds(), Rect::make(0, 0, 320, 568));
}

TEST(Windows, StackByLevelThenByTheOrderShown) {
    auto main = std::make_shared<Window>();
    auto alert = std::make_shared<Window>();
    auto overlay = std::make_shared<Window>();
    alert->setWindowLevel(WindowLevelAlert);
    EXPECT_TRUE(main->isHidden());

    main->makeKeyAndVisible();
    alert->setHidden(false);
    overlay->setHidden(false);
    // The overlay was shown last yet stays behind the alert, since level counts before order.
    EXPECT_EQ(WindowStack::shared().windows(),
              (std::vector<Window*>{main.get(), overlay.get(), alert.get()}));
    main->setHidden(true);
    main->setHidden(false);  // showing again brings it to the front of its level
    EXPECT_EQ(WindowStack::shared().windows(),
              (std::vector<Window*>{overlay.get(), main.get(), alert.get()}));

    EXPECT_TRUE(main->isKeyWindow());
    alert->makeKeyAndVisible();
    EXPECT_EQ(WindowStack::shared().keyWindow(), alert.get());
    // This frees the alert, so the stack must drop its plain pointer to it; the key role passes to
    // no other window.
    alert.reset();
    EXPECT_EQ(WindowStack::shared().keyWindow(), nullptr);
    EXPECT_EQ(WindowStack::shared().windows(), (std::vector<Window*>{overlay.get(), main.get()}));
}

TEST(Windows, TouchesFallThroughWindowsThatTakeNone) {
    auto main = std::make_shared<Window>();
    auto button = std::make_shared<View>(Rect::make(0, 100, 320, 100));
    main->addSubview(button);
    main->makeKeyAndVisible();

    auto toast = std::make_shared<Window>();  // shown over everything but takes no touches
    toast->setUserInteractionEnabled(false);
    toast->setHidden(false);
    auto popup = std::make_shared<PassThroughWindow>();  // takes touches only on its box
    popup->setWindowLevel(WindowLevelAlert);
    auto box = std::make_shared<View>(Rect::make(100, 120, 50, 50));
    popup->addSubview(box);
    popup->setHidden(false);

    const auto& stack = WindowStack::shared();
    // The box covers x 100 to 150 and y 120 to 170, so {110, 130} hits it, while {10, 130} misses
    // it and reaches the button behind.
    EXPECT_EQ(stack.hitTest({110, 130}), box.get());
    EXPECT_EQ(stack.hitTest({10, 130}), button.get());
    EXPECT_EQ(stack.hitTest({10, 10}), main.get());
    main->setHidden(true);
    EXPECT_EQ(stack.hitTest({10, 10}), nullptr);
}

TEST(Windows, StatusBarSpansTheTopWhileShown) {
    StatusBar::setStyle(StatusBarStyle::BlackOpaque);
    EXPECT_EQ(int(StatusBar::style()), 2);
    StatusBar::setHidden(false);
    EXPECT_EQ(StatusBar::frame(), Rect::make(0, 0, 320, 20));
    StatusBar::setHidden(true);
    EXPECT_TRUE(StatusBar::frame().isEmpty());
    StatusBar::setStyle(StatusBarStyle::Default);
}
