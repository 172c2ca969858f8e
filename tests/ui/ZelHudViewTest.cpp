/*
 * Tests the app's one shared toast: its timing, its place on the screen, how it lets touches
 * through, and calls from another thread. Showing a text only queues work on the main queue, so
 * the helpers advance the run loop to make it happen and then to move through the show time and
 * the fades. Opacity is read from the animator's presentation, since the view's own alpha jumps
 * straight to its final value. The toast, the screen bounds and the status bar are global, so
 * tests put back what they change.
 */
#include "ui/ZelHudView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/StatusBar.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"
#include "tests/support/AppTestFixture.h"
#include "ui/ViewCategory.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>

using namespace platform;

namespace {

// The shared toast over a screen of the app; every test leaves it hidden again.
class ZelHudViewTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        host = std::make_unique<HeadlessHost>(window);
    }
    // The toast is hidden first, while the run loop and host it needs for its fade are still in
    // place.
    void TearDown() override {
        hideToast();
        Screen::resetMainBounds();
        host.reset();
        AppTest::TearDown();
    }

    static ZelHudView& toast() { return *ZelHudView::sharedView(); }
    static bool isShown() { return toast().window() != nullptr; }
    // Shows a text as a screen does and lets the main queue run it.
    static void show(const std::string& text) {
        ZelHudView::showWithStatus(text);
        // Advancing by zero runs what is queued without moving the clock, so times in the tests
        // count from this moment.
        RunLoop::main().advance(0);
    }
    static void advance(double seconds) { RunLoop::main().advance(seconds); }
    static void hideToast() {
        ZelHudView::dismiss();
        // The extra tenth of a second carries the clock past the end of the fade, so the overlay
        // window is really gone.
        advance(ZelHudView::kFadeOutSeconds + 0.1);
    }
    // Only for use while the toast is shown: its window is null otherwise, and this dereferences
    // it.
    static double shownAlpha() { return Animator::shared().presentation(toast().window()->layer()).opacity; }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::unique_ptr<HeadlessHost> host;
};

}  // namespace

TEST_F(ZelHudViewTest, ANewTextReplacesTheOldAtOnceAndGetsItsFullTime) {
    show("收藏成功");
    EXPECT_EQ(toast().stringLabel().text(), "收藏成功");
    advance(0.5);
    show("网络连接失败");
    EXPECT_EQ(toast().stringLabel().text(), "网络连接失败");

    // If the first text's timer still counted, the toast would already be fading here, as 0.5
    // seconds had passed before the second text came.
    advance(ZelHudView::kShowSeconds - 0.01);  // past the first text's time, just short of the second's
    EXPECT_FALSE(toast().allowRemoveFlag());
    EXPECT_EQ(shownAlpha(), 1.0);
    advance(0.01);
    // The flag turns on when the show time ends and the fade begins; the window stays until the
    // fade is over.
    EXPECT_TRUE(toast().allowRemoveFlag());
    EXPECT_TRUE(isShown());
    advance(ZelHudView::kFadeOutSeconds / 2);
    EXPECT_GT(shownAlpha(), 0.0);
    EXPECT_LT(shownAlpha(), 1.0);
    advance(ZelHudView::kFadeOutSeconds / 2);
    EXPECT_FALSE(isShown());
    EXPECT_EQ(toast().stringLabel().text(), "");
    EXPECT_EQ(WindowStack::shared().windows().size(), 1u);  // the overlay window is gone
}

TEST_F(ZelHudViewTest, ATextDuringTheFadeOutBringsTheToastBackAndTheFadeRemovesNothing) {
    show("获取失败");
    // 0.2 seconds into the fade out, so the toast is still on screen but already marked for
    // removal.
    advance(ZelHudView::kShowSeconds + 0.2);
    ASSERT_TRUE(toast().allowRemoveFlag());
    show("收藏成功");
    EXPECT_FALSE(toast().allowRemoveFlag());
    advance(ZelHudView::kFadeOutSeconds);  // where the old fade would have ended
    EXPECT_TRUE(isShown());
    EXPECT_EQ(shownAlpha(), 1.0);
    EXPECT_EQ(toast().stringLabel().text(), "收藏成功");
    advance(ZelHudView::kShowSeconds + 0.01);  // the new text's time and fade, less what has passed
    EXPECT_FALSE(isShown());
}

TEST_F(ZelHudViewTest, FadesInOverThreeTenthsOfASecond) {
    show("收藏成功");
    // The window's own alpha is 1 from the start, while the drawn opacity begins at 0.
    EXPECT_EQ(toast().overlayWindow().alpha(), 1.0);
    EXPECT_NEAR(shownAlpha(), 0.0, 1e-9);
    advance(ZelHudView::kFadeInSeconds / 2);
    EXPECT_NEAR(shownAlpha(), 0.5, 0.01);
    advance(ZelHudView::kFadeInSeconds / 2);
    EXPECT_EQ(shownAlpha(), 1.0);
}

// 0.45 of the height left above the keyboard, the status bar counted twice while the keyboard is up.
TEST_F(ZelHudViewTest, TheBoxSitsCentredAcrossAndAboveTheKeyboardAtOnePointThreeTimesItsSize) {
    struct Case {
        double screenHeight;
        bool keyboard;
        Point centre;
    };
    auto field = std::make_shared<TextField>(Rect::make(20, 100, 280, 30));
    window->addSubview(field);
    StatusBar::setHidden(false);  // the app's window shows it: 20 points high
    // Without the keyboard 0.45 * 568 = 255.6 gives 255, so the fraction is dropped, and 0.45 *
    // 480 is 216 exactly. With it, 176 comes from about 392 points: 568 plus two status bars of
    // 20, less the keyboard.
    for (const Case c :
         {Case{568, false, {160, 255}}, Case{480, false, {160, 216}}, Case{568, true, {160, 176}}}) {
        SCOPED_TRACE(testing::Message() << c.screenHeight << (c.keyboard ? " with keyboard" : ""));
        ASSERT_TRUE(Screen::setMainBounds({320, c.screenHeight}));
        if (c.keyboard) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        EXPECT_EQ(ZelHudView::visibleKeyboardHeight(), c.keyboard ? Keyboard::kHeight : 0);

        show("收藏成功");
        View& box = toast().hudView();
        EXPECT_EQ(box.center(), c.centre);
        // The enlargement is a transform, so the bounds checked below are those before scaling.
        EXPECT_EQ(box.transform(), AffineTransform::makeRotation(0).scaled(1.3, 1.3));
        const Size text = toast().stringLabel().sizeThatFits({});
        // The label fills the whole box, so the 10 points of padding lie inside the label's own
        // frame.
        EXPECT_EQ(box.bounds(), Rect::make(0, 0, text.width + 10, text.height + 10));
        EXPECT_EQ(toast().stringLabel().frame(), box.bounds());
        EXPECT_EQ(toast().window()->bounds(), Rect::make(0, 0, 320, c.screenHeight));
        // Puts the keyboard away so that it does not shift the box in a later case.
        field->resignFirstResponder();
        hideToast();
    }
    StatusBar::setHidden(true);
}

// A toast answers the control touched last and stands beside it: below it where the box fits above the
// keyboard, else above it, never over it nor over the field being edited.
TEST_F(ZelHudViewTest, TheBoxStandsBesideTheControlItAnswersClearOfItAndOfTheEditedField) {
    struct Case {
        const char* name;
        double screenHeight;
        Rect control;
        std::optional<Rect> editedField;
        bool below;
    };
    // The star ends at y 449 and leaves 31 points below it on the short screen, too few for the
    // box. In the last case only 10 points lie between the button and the edited field, so the box
    // has to go above the button.
    const Case cases[] = {
        {"a form's button", 568, Rect::make(10, 314, 300, 42), std::nullopt, true},
        {"a form's button, short screen", 480, Rect::make(10, 314, 300, 42), std::nullopt, true},
        {"a pager's star, short screen", 480, Rect::make(140, 409, 40, 40), std::nullopt, false},
        {"a button over the edited field", 568, Rect::make(10, 200, 300, 40), Rect::make(10, 250, 300, 40),
         false},
    };
    StatusBar::setHidden(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Screen::setMainBounds({320, c.screenHeight}));
        auto control = std::make_shared<View>(c.control);
        setTapActionDirect(*control, [] {});
        window->addSubview(control);
        // A case without an edited field still gets a one-point field; it never becomes first
        // responder, so no keyboard comes up.
        auto field = std::make_shared<TextField>(c.editedField.value_or(Rect::make(0, 0, 1, 1)));
        window->addSubview(field);
        if (c.editedField) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        // This tap is what makes the control the one touched last, so it must come before the text
        // is shown.
        ASSERT_TRUE(host->tap(c.control.center()));

        show("验证码错误");
        const View& hud = toast().hudView();
        // Bounds ignore the transform, so the box as seen is worked out by scaling the size by 1.3
        // around the centre, which scaling leaves in place.
        const Size size{hud.bounds().width() * 1.3, hud.bounds().height() * 1.3};
        const Rect box = Rect::make(hud.center().x - size.width / 2, hud.center().y - size.height / 2,
                                    size.width, size.height);
        EXPECT_FALSE(box.intersects(c.control));
        if (c.editedField) {
            EXPECT_FALSE(box.intersects(*c.editedField));
        }
        // The gap is measured on the expected side. A box on the wrong side gives a negative
        // value, and one placed elsewhere on the screen fails the limit of 10.
        const double gap = c.below ? box.minY() - c.control.maxY() : c.control.minY() - box.maxY();
        EXPECT_GT(gap, 0);
        EXPECT_LT(gap, 10);
        EXPECT_GE(box.minY(), StatusBar::frame().height());
        EXPECT_LE(box.maxY(), c.screenHeight - ZelHudView::visibleKeyboardHeight());

        field->resignFirstResponder();
        // Both views go before the next case, so that an old control cannot take its tap.
        field->removeFromSuperview();
        control->removeFromSuperview();
        hideToast();
    }
    StatusBar::setHidden(true);
}

TEST_F(ZelHudViewTest, TouchesPassThroughToTheScreenBeneath) {
    auto button = std::make_shared<View>(Rect::make(0, 200, 320, 100));
    int taps = 0;
    setTapActionDirect(*button, [&] { ++taps; });
    window->addSubview(button);
    show("网络连接失败");
    // Read from the box itself, so that the taps land on the toast wherever it stands.
    const Point centre = toast().hudView().center();
    ASSERT_TRUE(host->tap(centre));  // while fading in
    advance(0.5);
    ASSERT_TRUE(host->tap(centre));
    EXPECT_EQ(taps, 2);
    // The hit test finds the button although the toast's window lies above even the alert level.
    EXPECT_EQ(WindowStack::shared().hitTest(centre), button.get());
    EXPECT_GT(toast().window()->windowLevel(), WindowLevelAlert);
}

TEST_F(ZelHudViewTest, DismissingWhileNothingShowsLeavesNothingOnScreen) {
    ZelHudView::dismiss();
    // Long enough for a wrongly started fade or a stray overlay window to show its effect.
    advance(1);
    EXPECT_FALSE(isShown());
    EXPECT_EQ(WindowStack::shared().windows().size(), 1u);

    show("收藏成功");  // still works afterwards
    EXPECT_TRUE(isShown());
    EXPECT_EQ(toast().stringLabel().text(), "收藏成功");
}

// The box is shown at 1.3 times its size: a text that would show wider than 280 points wraps instead of
// running off the screen.
TEST_F(ZelHudViewTest, ALongTextWrapsAndTheBoxGrowsInHeight) {
    show("收藏成功");
    // Copied by value, because the shared box changes size with the next text.
    const Rect oneLine = toast().hudView().bounds();
    hideToast();

    show("当前网络不可用，请检查网络设置后再试一次，或者稍后再来查看路况信息");
    const View& box = toast().hudView();
    // Converting to window coordinates applies the scaling, so this is the width the user sees.
    const Rect onScreen = box.convertRectToView(box.bounds(), nullptr);
    // The padding of 10 is enlarged along with the text, so it adds 13 points at a scale of 1.3.
    EXPECT_LE(onScreen.width(), ZelHudView::kWrapWidth + 10 * ZelHudView::kScale);
    EXPECT_GT(onScreen.width(), ZelHudView::kWrapWidth * 0.8);
    EXPECT_GE(onScreen.minX(), 0);
    EXPECT_LE(onScreen.maxX(), 320);
    // One line makes a box of its height plus 10, so twice that less 10 is the box for two lines.
    // With 20-point lines that is 2 * 30 - 10 = 50, and the text has to need more.
    EXPECT_GT(box.bounds().height(), 2 * oneLine.height() - 10);
    EXPECT_EQ(toast().stringLabel().displayedFont(), toast().stringLabel().font());  // wrapped, not shrunk
}

TEST_F(ZelHudViewTest, TextsFromAnotherThreadShowOnTheMainQueueInTheOrderSent) {
    std::thread worker([] {
        ZelHudView::showWithStatus("上传成功");
        ZelHudView::showWithStatus("上传失败");
    });
    // Joining first means both texts are already queued when the checks run, so the result does
    // not depend on thread timing.
    worker.join();
    EXPECT_FALSE(isShown());  // nothing happens off the main thread
    // One pass runs both queued texts, and the later one is left showing.
    advance(0);
    EXPECT_TRUE(isShown());
    EXPECT_EQ(toast().stringLabel().text(), "上传失败");
}
