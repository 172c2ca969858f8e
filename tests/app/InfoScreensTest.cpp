/*
 * Opens the app's about, terms, feedback and plain text screens through the real shell and checks
 * what they show and send. Each test opens a screen by class name, takes its controller from the
 * top of the navigation stack and reads the views from there. Input goes in as drags and taps
 * through the host, or as a direct call of the controller's commit action. A test that opens
 * several screens in one shell must pop each, let the transition settle and pass the navigation
 * guard before opening the next.
 */
#include "app/AboutUsView.h"
#include "app/AboutUsViewController.h"
#include "app/CostomResponseView.h"
#include "app/CustomResponseViewController.h"
#include "app/TermView.h"
#include "app/TermViewController.h"
#include "app/TextInPutCell.h"
#include "app/UserEmailInputCell.h"
#include "platform/core/BundleInfo.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/LayerVisibility.h"
#include "tests/app/AppScreenFixture.h"
#include "tests/support/Require.h"
#include "tools/sample-server/Fault.h"
#include "ui/CommonController.h"
#include "ui/CommonView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/SendingGuard.h"
#include "ui/UIPlaceHolderTextView.h"

using namespace platform;

namespace {

class InfoScreensTest : public testsupport::AppScreenTest {
protected:
    // Gives a reference so that tests can use the screen without null checks; a screen of another
    // class on top is reported by require. The reference is good only while that screen stays on
    // the stack.
    template <class Controller>
    Controller& topAs() {
        return testsupport::require(dynamic_cast<Controller*>(top()), "the screen on top");
    }

    enum class Swipe { Left, Right, Up, Down };
    // Each swipe runs 110 points from the same centre: Left ends at (50, 440), Down at (160, 550),
    // which is still inside a screen 568 high.
    void swipe(Swipe direction) {
        const Point centre{160, 440};  // below the table, over the page's texts
        const double reach = 110;
        const Point to = direction == Swipe::Left    ? Point{centre.x - reach, centre.y}
                         : direction == Swipe::Right ? Point{centre.x + reach, centre.y}
                         : direction == Swipe::Up    ? Point{centre.x, centre.y - reach}
                                                     : Point{centre.x, centre.y + reach};
        host->drag(centre, to, 0.15);
    }

    // A snapshot in order of arrival, refused uploads included, so a test asks again after each
    // send and finds the newest at the end.
    static std::vector<sampleserver::Request> suggestions() {
        return requestsTo("userupload/uploadSuggestion");
    }
};

}  // namespace

TEST_F(InfoScreensTest, TheSwipeCodeRevealsTheCreditsOnlyWithinThreeSecondsAStep) {
    using enum Swipe;
    struct Case {
        const char* what;
        std::vector<std::pair<Swipe, double>> swipes;  // each after a pause of that many seconds
        bool revealed;
    };
    // The code is left, right, up, down. The limit applies to each pause, not to the whole: the
    // first case takes 6.1 seconds in pauses and still passes, while one pause of exactly 3 is
    // already too long. A wrong swipe throws away the steps before it, so in the third case the
    // right, up and down that follow lead nowhere without a new left; the fourth starts again from
    // left and succeeds.
    const Case cases[] = {
        {"in time", {{Left, 0}, {Right, 1}, {Up, 2.5}, {Down, 2.6}}, true},
        {"a pause of 3 s", {{Left, 0}, {Right, 1}, {Up, 3.0}, {Down, 1}}, false},
        {"a wrong swipe", {{Left, 0}, {Up, 1}, {Right, 1}, {Up, 1}, {Down, 1}}, false},
        {"over again after a wrong swipe",
         {{Left, 0}, {Down, 1}, {Left, 1}, {Right, 1}, {Up, 1}, {Down, 1}},
         true},
    };
    for (const Case& c : cases) {
        // A new page for each case, so that no step or revealed credit carries over from the one
        // before.
        open("AboutUsViewController");
        AboutUsView& about = *topAs<AboutUsViewController>().contentV;
        EXPECT_TRUE(about.lbDevelopersNames->isHidden()) << c.what;
        for (const auto& [direction, pause] : c.swipes) {
            RunLoop::main().advance(pause);
            swipe(direction);
        }
        EXPECT_EQ(!about.lbDevelopersNames->isHidden(), c.revealed) << c.what;
        EXPECT_EQ(about.beenShowName, c.revealed) << c.what;
        GlobalNaviAction::PopViewController();
        host->settle();
        // Without this, the guard would still hold when the next case opens its page.
        passNavigationGuard();
    }
}

TEST_F(InfoScreensTest, TheAboutPageNamesTheVersionAndItsCreditsNameNoPerson) {
    // The bundle info is shared by the whole process: a copy is kept to be put back at the end,
    // and the changed one is set before the page opens and builds its texts.
    const BundleInfo kept = BundleInfo::main();
    BundleInfo info = kept;
    info.shortVersion = "2.0.1";
    BundleInfo::setMain(info);
    open("AboutUsViewController");
    auto& controller = topAs<AboutUsViewController>();
    EXPECT_EQ(controller.titleString(), "关于我们");
    AboutUsView& about = *controller.contentV;
    EXPECT_EQ(about.lbtip2->text(), "版本 2.0.1 中的新功能");
    EXPECT_FALSE(about.buttonCheck->isEnabled());
    EXPECT_EQ(about.tipStep, -1);
    // 先生 is the "Mr" that follows a man's name in Chinese, so its absence stands for credits
    // without persons.
    EXPECT_EQ(about.lbDevelopersNames->text().find("先生"), std::string::npos);
    EXPECT_TRUE(host->findText("v2.0.1"));
    BundleInfo::setMain(kept);
}

TEST_F(InfoScreensTest, TheAboutPagesCheckButtonShowsWholeOnBothScreens) {
    for (const double height : {568.0, 480.0}) {
        makeShell(height);
        open("AboutUsViewController");
        AboutUsView& about = *topAs<AboutUsViewController>().contentV;
        // The button's bounds are brought into the page's own coordinates, since its frame would
        // be relative to its direct parent.
        const Rect button = about.buttonCheck->convertRectToView(about.buttonCheck->bounds(), &about);
        EXPECT_GE(button.minY(), 0) << height;
        EXPECT_LE(button.maxY(), about.bounds().maxY()) << height;
        // With the scroll view still at its top, the button is whole on the screen without any
        // scrolling.
        EXPECT_EQ(about.backSc->contentOffset().y, 0) << height;
    }
}

TEST_F(InfoScreensTest, TheTermsScrollFromTheTopOfTheirText) {
    open("TermViewController");
    auto& controller = topAs<TermViewController>();
    EXPECT_EQ(controller.titleString(), "服务条款");
    TermView& terms = *controller.innerTermView();
    Label& text = *terms.innerLabel();
    EXPECT_DOUBLE_EQ(text.frame().minY(), 10);
    // The text has to be taller than its scroll view, or the checks on the content size would say
    // nothing about scrolling.
    EXPECT_GT(text.frame().height(), terms.outScroll->bounds().height());  // longer than the screen
    // The 20 points are the 10 above the text and as much below it: a text 900 high makes a
    // content of 920, so the last line can scroll clear of the edge.
    EXPECT_DOUBLE_EQ(terms.outScroll->contentSize().height, text.frame().height() + 20);
    EXPECT_DOUBLE_EQ(terms.outScroll->frame().minY(), 0);
}

TEST_F(InfoScreensTest, TheThreeTextScreensCarryTheirTitles) {
    const std::pair<const char*, const char*> screens[] = {{"ItemLoginView", "用户登录"},
                                                           {"ItemTermView", "服务条款"},
                                                           {"ItemFunctionDeclarationView", "功能说明"}};
    for (const auto& [className, title] : screens) {
        open(className);
        // All three screens sit in the same kind of controller, so the title that tells them apart
        // is read from the inner view.
        auto& controller = topAs<CommonController>();
        ASSERT_NE(controller.getInnerComView(), nullptr) << className;
        EXPECT_EQ(controller.getInnerComView()->titleString(), title) << className;
        GlobalNaviAction::PopViewController();
        host->settle();
        passNavigationGuard();
    }
}

// The feedback form's two inputs, each focused in turn (the suggestion box as the form opens, the e-mail
// field by a tap), ring the same rounded outline: blue along the edge, none in the outer corner.
TEST_F(InfoScreensTest, TheSuggestionBoxRingsARoundedOutlineAsTheEmailFieldDoes) {
    // Strong blue with weak red, whatever the green: white (0xFFFFFF) has blue enough but fails on
    // its red, so a pale background isn't taken for the ring.
    const auto isFocusBlue = [](std::uint32_t pixel) {
        const int red = int((pixel >> 16) & 0xFF), blue = int(pixel & 0xFF);
        return blue > 150 && red < 120;
    };
    for (const double height : {568.0, 480.0}) {
        SCOPED_TRACE(height);
        makeShell(height);
        open("CustomResponseViewController");
        CostomResponseView& form = *topAs<CustomResponseViewController>().customResponseView;
        GlobalObjEty::sharedWin()->layoutIfNeeded();
        ASSERT_NE(form.ucell, nullptr);
        const TextInputView* inputs[] = {form.tcell->textLabelWithPlaceHold.get(),
                                         form.ucell->userEmailInput.get()};
        for (const TextInputView* input : inputs) {
            // The first input is left untapped on purpose: it must have the focus from the form's
            // opening alone.
            if (input != inputs[0]) {
                ASSERT_TRUE(tapView(*input));
            }
            ASSERT_TRUE(input->isFirstResponder());
            const Rect area = areaOnScreen(input->layer(), input->bounds()).value_or(Rect{});
            const auto picture =
                Renderer::snapshot(*GlobalObjEty::sharedWin(), 2);  // pixels: twice the points
            // An input whose left side is at 15 points starts at pixel column 30. The edge is read
            // one pixel in, at column 31 and half the height, where the outline runs straight; the
            // corner pixel and the next one diagonally inward must be free of blue, which a square
            // outline would fail.
            const int left = int(2 * area.minX()), top = int(2 * area.minY());
            EXPECT_TRUE(isFocusBlue(picture->pixel(left + 1, int(2 * area.midY()))))
                << "the ring's left edge";
            EXPECT_FALSE(isFocusBlue(picture->pixel(left, top))) << "its corner is rounded off";
            EXPECT_FALSE(isFocusBlue(picture->pixel(left + 1, top + 1)));
            if (input == inputs[0]) {
                EXPECT_TRUE(host->shot(shotPath("custom-response-focused-" + std::to_string(int(height)))));
            }
        }
    }
}

TEST_F(InfoScreensTest, TheFeedbackFormSendsAnyTextButTheEmptyOne) {
    registerDevice();
    open("CustomResponseViewController");
    auto& controller = topAs<CustomResponseViewController>();
    EXPECT_EQ(controller.titleString(), "意见反馈");
    CostomResponseView& form = *controller.customResponseView;
    EXPECT_EQ(form.getText(), "");  // the blank that held the prompt back is gone once the form shows

    // An empty text is turned away on the form itself, with a toast and no request.
    controller.naviCommitClick();
    EXPECT_EQ(toastText(), "请输入意见内容");
    EXPECT_TRUE(suggestions().empty());

    form.tcell->textLabelWithPlaceHold->setText(" ");  // sent; the sample city refuses a blank one
    controller.naviCommitClick();
    EXPECT_EQ(ProgressHUD::status(), "正在提交");
    // The progress display goes away when the answer has been dealt with, so it serves as the sign
    // that the toast can be read.
    ASSERT_TRUE(waitForMain([&] { return !ProgressHUD::isVisible(); }));
    EXPECT_EQ(toastText(), "提交失败");
    ASSERT_EQ(suggestions().size(), 1u);
    EXPECT_EQ(suggestions()[0].field("suggestion"), " ");
    // An e-mail left blank isn't sent as an empty field; the request has no such field.
    EXPECT_FALSE(suggestions()[0].field("email"));
    EXPECT_EQ(top(), &controller);

    form.tcell->textLabelWithPlaceHold->setText("希望增加夜间路况");
    RunLoop::main().advance(SendingGuard::kSecondTapSeconds);  // a later tap, not a double one
    controller.naviCommitClick();
    ASSERT_TRUE(waitForMain([&] { return !ProgressHUD::isVisible(); }));
    EXPECT_EQ(toastText(), "提交成功");
    ASSERT_EQ(suggestions().size(), 2u);
    // Success closes the form. Once the transition has ended, controller and form must not be used
    // any more, so the last check looks only at what is on top.
    host->settle();
    EXPECT_EQ(dynamic_cast<CustomResponseViewController*>(top()), nullptr);
}

TEST_F(InfoScreensTest, TheFeedbackFormSendsTheEmailAndKeepsTheTextWhenRefused) {
    registerDevice();
    open("CustomResponseViewController");
    auto& controller = topAs<CustomResponseViewController>();
    CostomResponseView& form = *controller.customResponseView;
    GlobalObjEty::sharedWin()->layoutIfNeeded();
    ASSERT_NE(form.ucell, nullptr);
    form.tcell->textLabelWithPlaceHold->setText("路口信号灯坏了");
    form.ucell->userEmailInput->setText("driver@example.com");
    // The server's refusal carries its own message, yet the toast expected below is the form's
    // fixed one.
    server().setFault("userupload/uploadSuggestion", sampleserver::Fault::Refused, "意见太多");
    controller.naviCommitClick();
    ASSERT_TRUE(waitForMain([&] { return !ProgressHUD::isVisible(); }));
    EXPECT_EQ(toastText(), "提交失败");
    ASSERT_EQ(suggestions().size(), 1u);
    EXPECT_EQ(suggestions()[0].field("email"), "driver@example.com");
    EXPECT_EQ(form.getText(), "路口信号灯坏了");
    EXPECT_EQ(top(), &controller);

    // This takes the place of the refusal set above. A web page where JSON was due isn't a refusal
    // by the server, so the form answers with a different toast, and it stays open for another
    // try.
    server().setFault("userupload/uploadSuggestion", sampleserver::Fault::HtmlPage);
    RunLoop::main().advance(SendingGuard::kSecondTapSeconds);  // a later tap, not a double one
    controller.naviCommitClick();
    ASSERT_TRUE(waitForMain([&] { return !ProgressHUD::isVisible(); }));
    EXPECT_EQ(toastText(), "操作超时，提交失败");
    EXPECT_EQ(top(), &controller);
}
