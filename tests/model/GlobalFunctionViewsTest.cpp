/*
 * Drives the GlobalFunction helpers against the platform's own windows, alerts, touches and run
 * loop, and checks what a user or the host would observe. The fixture shows a window and puts
 * recording handlers on the shared URL and phone services, so a test calls a helper and then
 * compares the logged addresses or the visible alert. Those services, the alerts and the clipboard
 * outlive a single test, which is why state is reset around each one. Time moves only where a test
 * advances the main run loop, so animation checks depend on the order of those advances.
 */
#include "model/GlobalFunction.h"
#include "platform/core/RunLoop.h"
#include "platform/services/Clipboard.h"
#include "platform/services/PhoneCall.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextFieldDelegate.h"
#include "platform/ui/text/FirstResponder.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

// A shown key window, the system actions reset, and every address the host is handed logged.
class GlobalFunctionViews : public testsupport::AppTest {
protected:
    // The base set-up runs first, and the shared services are reset before the handlers go in, so
    // the logs start without calls left from another test. Both handlers capture this fixture and
    // must not be called after it is gone; TearDown resets the services for that reason.
    void SetUp() override {
        AppTest::SetUp();
        Clipboard::general().clear();
        UrlOpener::shared().reset();
        PhoneCall::shared().reset();
        UrlOpener::shared().setHandler([this](const std::string& url) { opened.push_back(url); });
        PhoneCall::shared().setHandler([this](const std::string& address) { dialled.push_back(address); });
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        dismissAlerts();
        UrlOpener::shared().reset();
        PhoneCall::shared().reset();
        AppTest::TearDown();
    }

    // Dismissing one alert can bring up the next waiting one, so the loop asks again until none is
    // visible. It ends only because a dismissed alert stops being the visible one before the call
    // returns.
    static void dismissAlerts() {
        while (const auto alert = AlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0);
    }
    static void advance(double seconds) { RunLoop::main().advance(seconds); }

    // Built with the fixture object, so it exists before SetUp runs and is only shown there.
    std::shared_ptr<Window> window = std::make_shared<Window>();
    Strings opened;
    Strings dialled;
};

// Vetoes the end of editing, so a field using it keeps the keyboard unless editing is ended by
// force.
class EndRefusingDelegate : public TextFieldDelegate {
public:
    bool textFieldShouldEndEditing(TextField&) override { return false; }
};

}  // namespace

// Spaces, hyphens, brackets and other text are dropped, but a leading plus is kept: "+86 571 8765
// 4321" is dialled as "tel:+8657187654321". With no digit left, nothing reaches the host and an
// alert appears instead.
TEST_F(GlobalFunctionViews, DialsOnlyTheDigitsOfAServerTextAndRefusesATextWithoutAny) {
    struct Case {
        const char* text;
        const char* address;  // null: refused
    };
    const Case cases[] = {
        {"  0571-8888 8888 ", "tel:057188888888"},
        {"+86 571 8765 4321", "tel:+8657187654321"},
        {"110（报警）\n", "tel:110"},
        {"(0571) 87-65-43", "tel:0571876543"},
        {"", nullptr},
        {"   ", nullptr},
        {"办公室电话", nullptr},
        {"none", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The handler appends, so without this a row would also see the addresses of the rows
        // before it.
        dialled.clear();
        GlobalFunction::callPhoneWithNum(c.text);
        const auto alert = AlertView::visibleAlert();
        if (c.address) {
            EXPECT_EQ(dialled, Strings{c.address});
            EXPECT_EQ(alert, nullptr);
            continue;
        }
        EXPECT_TRUE(dialled.empty());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), "没有可拨打的电话号码");
        EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), "返回");
        // An alert left up would be taken for the next row's result.
        dismissAlerts();
    }
}

// Both alerts are raised before either is dismissed. The first must stay in front, and the second
// must show only once the first has gone, so the dismissal at the end of each round is what moves
// the test on.
TEST_F(GlobalFunctionViews, SystemAlertsShowTheirTextsOneAfterTheOther) {
    GlobalFunction::alertDirect("提交失败");
    GlobalFunction::showUnLocateTip();
    struct Shown {
        const char* message;
        const char* button;
    };
    const Shown expected[] = {{"提交失败", "返回"}, {"尚未定位成功\r请检查是否已开启\"定位服务\"", "确认"}};
    for (const auto& shown : expected) {
        const auto alert = AlertView::visibleAlert();
        ASSERT_NE(alert, nullptr) << shown.message;
        EXPECT_EQ(alert->title(), "");
        EXPECT_EQ(alert->message(), shown.message);
        EXPECT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), shown.button);
        EXPECT_EQ(alert->delegate(), nullptr);
        alert->dismissWithClickedButtonIndex(0);
    }
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);
}

// The view covers x 20 to 220 and y 100 to 180, so (120, 140) and (40, 170) hit it while (120,
// 300) falls below. Interaction starts disabled, so the taps also prove that setting an action
// enables it.
TEST_F(GlobalFunctionViews, TapActionRunsOnRealTapsAndALaterOneReplacesIt) {
    auto view = std::make_shared<View>(Rect::make(20, 100, 200, 80));
    view->setUserInteractionEnabled(false);  // as an image view starts
    window->addSubview(view);
    Strings taps;
    GlobalFunction::proccessTapAction(*view, [&] { taps.push_back("first"); });
    TouchDriver driver;
    EXPECT_TRUE(driver.tap({120, 140}));
    EXPECT_TRUE(driver.tap({40, 170}));
    GlobalFunction::proccessTapAction(*view, [&] { taps.push_back("second"); });
    EXPECT_TRUE(driver.tap({120, 140}));
    driver.tap({120, 300});  // beside the view
    EXPECT_EQ(taps, (Strings{"first", "first", "second"}));
    // A second recognizer left beside the first would run both callbacks on one tap.
    EXPECT_EQ(view->gestureRecognizers().size(), 1u);

    GlobalFunction::proccessTapAction(*view, {});  // an empty callback: taps do nothing
    EXPECT_TRUE(driver.tap({120, 140}));
    EXPECT_EQ(taps.size(), 3u);
}

TEST_F(GlobalFunctionViews, LabelsShowPresentValuesAndLayersTakeTheirBorder) {
    struct Case {
        Json value;
        const char* text;
    };
    const Case cases[] = {
        {Json("西湖大道"), "西湖大道"}, {Json(""), ""}, {Json(), ""}, {Json::null(), ""}, {Json(12), "12"}};
    Label label;
    for (const auto& c : cases) {
        // A leftover text makes the empty results meaningful: a missing or null value has to clear
        // the label, not leave it alone.
        label.setText("old");
        GlobalFunction::giveValueToLabel(label, c.value);
        EXPECT_EQ(label.text(), c.text);
    }

    View box(Rect::make(0, 0, 100, 40));
    const Color back = GlobalFunction::getColorFromR(245, 245, 245);
    const Color border = GlobalFunction::getColorFromR(200, 200, 200);
    GlobalFunction::proccessLayerBorder(box, back, border, 1, 3);
    EXPECT_EQ(box.layer().backgroundColor(), back);
    EXPECT_EQ(box.layer().borderColor(), border);
    EXPECT_EQ(box.layer().borderWidth(), 1);
    EXPECT_EQ(box.layer().cornerRadius(), 3);
    EXPECT_TRUE(box.clipsToBounds());
}

TEST_F(GlobalFunctionViews, InterfaceFilesGiveTheirFirstTopLevelView) {
    // Only the first of the two views carries tag 1, so the tag tells which one was returned.
    NibRegistry::shared().registerNib("GlobalFunctionViewsCell", [](NibObjects& objects) {
        auto first = std::make_shared<View>();
        first->setTag(1);
        objects.addTopLevelObject(first);
        objects.addTopLevelObject(std::make_shared<View>());
    });
    const auto loaded = GlobalFunction::getNibFromNibName("GlobalFunctionViewsCell");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->tag(), 1);
    EXPECT_EQ(GlobalFunction::getNibFromNibName("NoSuchNib"), nullptr);
}

// Halfway through the 0.5 second fade the presented opacity is near 0.5, although the view's own
// alpha is already 0. Completions are logged by name, so a missing, early or repeated one shows up
// in the log.
TEST_F(GlobalFunctionViews, AnimationsRunOnTheClockAndCompleteOnceEvenWhenInterrupted) {
    auto view = std::make_shared<View>(Rect::make(0, 0, 100, 100));
    window->addSubview(view);
    Strings log;
    GlobalFunction::proccessAnimation([&] { view->setAlpha(0); }, 0.5f, [&] { log.push_back("faded"); });
    EXPECT_EQ(view->alpha(), 0);  // the model value at once
    advance(0.25);
    EXPECT_NEAR(Animator::shared().presentation(view->layer()).opacity, 0.5, 0.05);
    EXPECT_TRUE(log.empty());
    advance(0.25);
    EXPECT_EQ(log, Strings{"faded"});

    // A later animation of the same property takes over; the first still completes, at once.
    GlobalFunction::proccessAnimation([&] { view->setAlpha(1); }, 1.0f, [&] { log.push_back("shown"); });
    advance(0.25);
    GlobalFunction::proccessAnimation([&] { view->setAlpha(0.5); }, 0.25f);
    // Runs the loop without moving time, so "shown" can only come from the interruption, 0.25
    // seconds into a 1 second animation.
    advance(0);
    EXPECT_EQ(log, (Strings{"faded", "shown"}));
    GlobalFunction::proccessAnimation({}, 0.25f, [&] { log.push_back("empty"); });
    advance(0.25);
    EXPECT_EQ(log, (Strings{"faded", "shown", "empty"}));
    EXPECT_EQ(view->alpha(), 0.5);
    // Goes past the moment the interrupted animation would have ended by itself, to show that its
    // completion does not run again.
    advance(1.0);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(GlobalFunctionViews, HideKeyBoardEndsEditingEvenWhenTheFieldWouldStay) {
    auto field = std::make_shared<TextField>(Rect::make(20, 100, 280, 30));
    static EndRefusingDelegate delegate;  // outlives the window that keeps the field
    field->setDelegate(&delegate);
    window->addSubview(field);
    // The keyboard must really be up first, or the checks after hiding it would pass without
    // proving anything.
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    GlobalFunction::hideKeyBoard();
    EXPECT_EQ(FirstResponder::current(), nullptr);
    EXPECT_FALSE(Keyboard::shared().isVisible());
    GlobalFunction::hideKeyBoard();  // nothing edited: nothing happens
}

TEST_F(GlobalFunctionViews, PastingAndOpeningReachTheClipboardAndTheHost) {
    GlobalFunction::pasteString("浙A·12345");
    EXPECT_EQ(Clipboard::general().string(), "浙A·12345");
    GlobalFunction::openUrl("http://example.com/news?id=7");
    GlobalFunction::openUrl("no address");
    // Only the first text arrives; "no address" is not handed to the host.
    EXPECT_EQ(opened, Strings{"http://example.com/news?id=7"});
}

TEST_F(GlobalFunctionViews, PushRegistrationAsksForBadgesSoundsAndAlerts) {
    Application& application = Application::shared();
    // The application object is shared, so registration state is cleared before the test and again
    // at its end.
    application.reset();
    GlobalFunction::registerPushInfo();
    EXPECT_TRUE(application.isRegisteringForRemoteNotifications());
    EXPECT_TRUE(application.handOverDeviceToken(Bytes{0x1f, 0x2e}));
    EXPECT_EQ(application.enabledRemoteNotificationTypes(), 7u);
    application.reset();
}
