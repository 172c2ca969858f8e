/*
 * Tests of the home panel and the settings panel, driven through the app's shell against the
 * sample server and judged by label texts, colours, navigation depth, toasts and alerts. A test
 * sets the server's answer or fault first, then opens the screen by its class name and takes the
 * panel out of the controller on top. Waiting for a label or list to fill stands for the arrival
 * of the server's answer. A test that opens one screen after another goes back, settles the host
 * and passes the navigation guard in between.
 */
#include "app/ConfiSettingView.h"
#include "app/ItemTempView.h"
#include "events/EventRollControl.h"
#include "model/EtyEvent.h"
#include "model/GlobalFunction.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "tests/app/AppScreenFixture.h"
#include "tests/support/Require.h"
#include "ui/CommonController.h"
#include "ui/CommonView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"

#include <algorithm>
#include <vector>

using namespace platform;

namespace {

class PanelsTest : public testsupport::AppScreenTest {
protected:
    // The panel of the screen on top.
    template <class Panel>
    Panel& panelOnTop() {
        // Searches just the direct subviews of the controller's inner view. If two of them match,
        // the later one is returned.
        auto* controller = dynamic_cast<CommonController*>(top());
        EXPECT_NE(controller, nullptr);
        Panel* found = nullptr;
        for (const auto& child : controller->getInnerComView()->subviews())
            if (auto* panel = dynamic_cast<Panel*>(child.get())) found = panel;
        return testsupport::require(found, "the panel");
    }
    // The controller's own title wins, and the inner view's title is read only when that one is
    // empty. A controller of another kind, or one without an inner view, gives an empty string.
    std::string topTitle() const {
        auto* controller = dynamic_cast<CommonController*>(top());
        if (!controller) return {};
        if (!controller->titleString().empty()) return controller->titleString();
        return controller->getInnerComView() ? controller->getInnerComView()->titleString() : std::string();
    }
    // The rows are captured by value, so the handler can still answer after the caller's Json is
    // gone.
    void serveCounts(Json rows) {
        server().handle("message/fetchEventCount",
                        [rows](const sampleserver::Request&) { return sampleserver::Answer::ok(rows); });
    }
    // An absent number leaves the NUM key out, while a JSON null is stored under NUM. The panel
    // meets both forms in the cases below.
    static Json count(const char* type, Json number) {
        Json record = Json::object({{"MESSAGETYPE", type}});
        if (!number.isAbsent()) record.set("NUM", number);
        return record;
    }
};

const Color kNoneBlue = GlobalFunction::getColorFromR(76, 154, 196);
const Color kRed{1, 0, 0, 1};

}  // namespace

TEST_F(PanelsTest, SuddenEventCountsShowNoneInBlueAndSomeInRed) {
    struct Case {
        Json rows;
        const char* sudden;
        Color colour;
        const char* reports;
    };
    // A null count of sudden events reads as "0" in blue, but a missing or empty count of reports
    // leaves that label empty. With two rows of one type the later one counts: 2 and then 0 shows
    // "0" in blue. The row of another type, with its 9, reaches neither label.
    const Case cases[] = {
        {Json::array({count("突发事件", "0"), count("报料", "7")}), "0", kNoneBlue, "7"},
        {Json::array({count("突发事件", "3"), count("报料", "")}), "3", kRed, ""},
        {Json::array({count("突发事件", nullptr), count("报料", Json())}), "0", kNoneBlue, ""},
        {Json::array({count("突发事件", "2"), count("突发事件", "0"), count("其他", "9")}), "0", kNoneBlue,
         ""},
    };
    for (const Case& c : cases) {
        serveCounts(c.rows);
        open("ItemTempView");
        ItemTempView& panel = panelOnTop<ItemTempView>();
        // This label is empty until the counts arrive, so any text in it marks the answer. That
        // works because each case expects some text here, even if only "0".
        ASSERT_TRUE(waitForMain([&] { return !panel.num1Lb->text().empty(); })) << c.rows.dump();
        EXPECT_EQ(panel.num1Lb->text(), c.sudden) << c.rows.dump();
        EXPECT_EQ(panel.num1Lb->textColor(), c.colour) << c.rows.dump();
        EXPECT_EQ(panel.num3Lb->text(), c.reports) << c.rows.dump();
        EXPECT_FALSE(panel.eventStatusContainerV->isHidden());
        // Leaves the panel, so that the next case opens it anew and asks for its own counts.
        GlobalNaviAction::PopViewController();
        host->settle();
        passNavigationGuard();
    }
}

TEST_F(PanelsTest, TheHomePanelRollsTheMemosAndATapOpensTheTextOfTheOneOnScreen) {
    open("ItemTempView");
    ItemTempView& panel = panelOnTop<ItemTempView>();
    ASSERT_TRUE(waitForMain([&] { return !panel.rollingInfoList().empty(); }));
    EXPECT_EQ(panel.helperLineView->superview(), nullptr);
    EventRollControl& ticker = *panel.rollControlView;
    EXPECT_EQ(ticker.superview(), panel.eventContainerView.get());
    EXPECT_EQ(ticker.eventList, panel.rollingInfoList());
    EXPECT_TRUE(ticker.continueGo);
    RunLoop::main().advance(12);  // the second memo has rolled in
    // The index counts from zero, so 1 is the second memo, and the tap must show that one's text
    // rather than the first one's.
    EXPECT_EQ(ticker.getCurrentIndex(), 1);
    const auto& second = panel.rollingInfoList()[1];
    ASSERT_TRUE(tapView(ticker));
    EXPECT_EQ(alertMessage(), GlobalFunction::getSaveString(second->content));
    ASSERT_TRUE(tapText("返回"));
    EXPECT_EQ(alertMessage(), "");
}

TEST_F(PanelsTest, TheTickerStaysStoppedAndEmptyWhenTheMemosFail) {
    server().setFault("message/fetchMemos", sampleserver::Fault::Refused);
    open("ItemTempView");
    ItemTempView& panel = panelOnTop<ItemTempView>();
    // No list will arrive to wait for, so the test waits for all work to end before it looks at
    // the empty ticker.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(panel.rollingInfoList().empty());
    EXPECT_FALSE(panel.rollControlView->continueGo);
    EXPECT_EQ(panel.rollControlView->lbFirst->text(), "");
}

TEST_F(PanelsTest, TheMapTileAndTheSettingsButtonDoNothing) {
    open("ItemTempView");
    ItemTempView& panel = panelOnTop<ItemTempView>();
    passNavigationGuard();
    const size_t before = depth();
    // Empties the toast text beforehand, so that words left by an earlier screen are not taken for
    // the result of these taps.
    ZelHudView::showWithStatus("");
    ASSERT_TRUE(tapView(*panel.mapInfoView));
    ASSERT_TRUE(tapView(*panel.btnSetting));
    host->settle();
    EXPECT_EQ(depth(), before);
    EXPECT_EQ(toastText(), "");
    EXPECT_EQ(alertMessage(), "");
}

// Each row opens the screen of its shortcut: the one registered under that class name, or the toast
// "即将开放" while that screen is not in this build (which screens a test program links depends on
// what it uses, so the registry says).
TEST_F(PanelsTest, EachSettingsRowOpensItsScreen) {
    struct Case {
        const char* row;
        const char* screen;  // the class name the row opens
        const char* title;   // of the screen, where the row checks it
    };
    // A null title means that only the depth is checked. The login row's screen has a title other
    // than the row's own words, which is why row and title are separate fields.
    const Case cases[] = {{"功能说明", "ItemFunctionDeclarationView", "功能说明"},
                          {"交通公告", "ItemAnnouncementView", nullptr},
                          {"意见反馈", "ItemFeedBackView", nullptr},
                          {"使用帮助", "ItemHelpView", nullptr},
                          {"关于我们", "ItemAboutView", nullptr},
                          {"服务条款", "TermViewController", "服务条款"},
                          {"点击登录", "ItemLoginView", "用户登录"}};
    const auto registered = ScreenRegistry::shared().classNames();
    for (const Case& c : cases) {
        open("ConfiSettingView");
        passNavigationGuard();
        // Taken with the settings panel already open, so one more means that the row pushed
        // exactly one screen.
        const size_t before = depth();
        ZelHudView::showWithStatus("");
        ASSERT_TRUE(tapText(c.row)) << c.row;
        host->settle();
        if (std::find(registered.begin(), registered.end(), c.screen) == registered.end()) {
            EXPECT_EQ(depth(), before) << c.row;
            EXPECT_EQ(toastText(), "即将开放") << c.row;
        } else {
            EXPECT_EQ(depth(), before + 1) << c.row;
            if (c.title) {
                EXPECT_EQ(topTitle(), c.title) << c.row;
            }
        }
        // Going to the root ends in the same place whether or not the row pushed a screen.
        GlobalNaviAction::PopViewControllerToRoot();
        host->settle();
        passNavigationGuard();
    }
}

TEST_F(PanelsTest, TheUserIconOpensTheLoginScreen) {
    open("ConfiSettingView");
    passNavigationGuard();
    ASSERT_TRUE(tapView(*panelOnTop<ConfiSettingView>().iconImgV));
    host->settle();
    EXPECT_EQ(topTitle(), "用户登录");
}

TEST_F(PanelsTest, TheCacheAndVersionRowsAskAndLook) {
    open("ConfiSettingView");
    ASSERT_TRUE(tapText("清除缓存"));
    host->settle();
    EXPECT_TRUE(host->findText("确认删除缓存？"));
    ASSERT_TRUE(tapText("确认"));
    host->settle();
    EXPECT_TRUE(host->findText("清理成功"));
    // The success box has to be closed before the next row can be tapped.
    ASSERT_TRUE(tapText("返回"));
    host->settle();

    ASSERT_TRUE(tapText("检查更新"));
    EXPECT_EQ(ProgressHUD::status(), "正在检查");
    // Only the end of the check is tested here: the progress display must go away, whatever the
    // answer says.
    ASSERT_TRUE(waitForMain([] { return !ProgressHUD::isVisible(); }));
}

TEST_F(PanelsTest, ADownloadQuestionOpensTheLinkOnlyForItsOtherButton) {
    open("ConfiSettingView");
    ConfiSettingView& panel = panelOnTop<ConfiSettingView>();
    panel.setTempDownLoadLink("http://127.0.0.1/download");
    std::vector<std::string> opened;
    // The handler records the links in a local vector, so the test can tell which button led to an
    // opening.
    UrlOpener::shared().setHandler([&](const std::string& url) { opened.push_back(url); });
    AlertView question("", "有新版本", &panel, "取消", {"下载"});
    // The panel's alert method is called directly with a question that is not put on screen. The
    // cancel button must open nothing; index 1 is "下载", the first button after it.
    panel.alertViewClickedButtonAtIndex(question, question.cancelButtonIndex());
    EXPECT_TRUE(opened.empty());
    panel.alertViewClickedButtonAtIndex(question, 1);
    EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1/download"});
    // With another tag the same button index belongs to a different question, so the count of
    // opened links must stay at one.
    question.setTag(5);  // another question of the panel's
    panel.alertViewClickedButtonAtIndex(question, 1);
    EXPECT_EQ(opened.size(), 1u);
    // The handler holds a reference to the local vector, so it has to be taken off the shared
    // opener before the test returns.
    UrlOpener::shared().reset();
}
