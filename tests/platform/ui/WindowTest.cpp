/*
 * Checks how the shared window stack orders shown windows, tracks the key window and finds the
 * view under a touch, and how the status bar's frame follows its hidden state. The stack and the
 * status bar outlive a single test, so the tests count on destroyed windows leaving the stack and
 * on the bar being put back at the end.
 */
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStack.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

class PassThroughWindow : public Window {
public:
    View* hitTest(Point point) override {
        View* hit = Window::hitTest(point);
        // A hit on the window itself becomes no hit, so the search goes on to the windows below;
        // hits on its subviews stand.
        return hit == this ? nullptr : hit;
    }
};

}  // namespace

TEST(Windows, StackByLevelThenByTheOrderShown) {
    auto main = std::make_shared<Window>();
    auto alert = std::make_shared<Window>();
    auto overlay = std::make_shared<Window>();
    alert->setWindowLevel(WindowLevelAlert);
    EXPECT_TRUE(main->isHidden());

    main->makeKeyAndVisible();
    alert->setHidden(false);
    overlay->setHidden(false);
    // The overlay was shown last, yet the alert stays in front because its level is higher.
    EXPECT_EQ(WindowStack::shared().windows(),
              (std::vector<Window*>{main.get(), overlay.get(), alert.get()}));
    main->setHidden(true);
    main->setHidden(false);  // showing again brings it to the front of its level
    EXPECT_EQ(WindowStack::shared().windows(),
              (std::vector<Window*>{overlay.get(), main.get(), alert.get()}));

    EXPECT_TRUE(main->isKeyWindow());
    alert->makeKeyAndVisible();
    EXPECT_EQ(WindowStack::shared().keyWindow(), alert.get());
    // Drops the last reference: the stack doesn't keep windows alive, and no other window becomes
    // key in its place.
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
    EXPECT_EQ(stack.hitTest({110, 130}), box.get());
    // The popup is hit outside its box and the toast takes no touches, so the button two windows
    // down gets it.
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
    // Restores the shared bar for tests that run later.
    StatusBar::setHidden(false);
    StatusBar::setStyle(StatusBarStyle::Default);
}
