/*
 * Shows alerts, action sheets and message composers through their helpers, then ends each one by a
 * tap on a real button or by finishing the composer. The helpers' blocks write to the fixture's
 * log, which is compared with the exact outcome expected. Several tests let go of the helper right
 * after showing it, so they also check that the prompt on screen keeps its callbacks working.
 * Alerts, the presented composer and the can-send flag are reached through static calls, which is
 * why setup and teardown put them back.
 */
#include "ui/ZelActionSheet.h"
#include "ui/ZelActionSheetHelper.h"
#include "ui/ZelAlertHelper.h"
#include "ui/ZelAlertHelperAlert.h"
#include "ui/ZelMesHelper.h"
#include "ui/ZelMessageComposeViewController.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/ViewSearch.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
using testsupport::centreOnScreen;

namespace {

class SystemPromptHelpersTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        MessageComposer::setCanSendText(true);
    }
    // Dismissing one alert can bring up another that was waiting, so the loop goes on until none
    // is visible. The sheet goes without animation, as no slide time is given to it here. The base
    // teardown comes last, after the prompts are gone.
    void TearDown() override {
        // A prompt a failed test left up must not meet the next test.
        while (const auto alert = AlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0);
        if (const auto composer = MessageComposer::presented())
            composer->finish(MessageComposeResult::Cancelled);
        if (const auto sheet = frontSheet()) sheet->dismissWithClickedButtonIndex(0, false);
        MessageComposer::setCanSendText(true);
        AppTest::TearDown();
    }

    // A sheet shown with a null view leaves the test no parent to look in, so this walks the
    // window stack and returns the first sheet that is a direct subview of a window, or null.
    // Sheets nested deeper are not found.
    static std::shared_ptr<ZelActionSheet> frontSheet() {
        for (const Window* window : WindowStack::shared().windows()) {
            for (const auto& view : window->subviews()) {
                if (auto sheet = std::dynamic_pointer_cast<ZelActionSheet>(view)) return sheet;
            }
        }
        return nullptr;
    }
    static std::vector<std::string> titlesOf(const AlertView& alert) {
        std::vector<std::string> titles;
        for (int index = 0; index < alert.numberOfButtons(); ++index)
            titles.push_back(alert.buttonTitleAtIndex(index));
        return titles;
    }
    // Each block logs what it heard.
    template <class Helper>
    void listen(Helper& helper) {
        // The blocks capture the fixture and not a local, so they can still write after the scope
        // that made the helper has ended. The destructive block is set separately, because the
        // alert helper shares this template.
        helper.setCancelBlock([this] { heard.push_back("cancel"); });
        helper.setOtherBlock([this](int index) { heard.push_back("other " + std::to_string(index)); });
    }

    // Tests that run several cases clear this before each one, so that a case is compared with its
    // own reports alone.
    std::vector<std::string> heard;
    TouchDriver driver;
};

}  // namespace

// Cancel's place depends on the number of other titles: beside a single one it comes first, after
// three it comes last. The reported index must therefore leave cancel out. With buttons {cancel,
// 查看}, tapping 1 reports other 0; with three others, tapping 2 reports other 2 and tapping 3
// reports cancel.
TEST_F(SystemPromptHelpersTest, AlertReportsTheIndexIntoItsOtherTitlesWhereverCancelStands) {
    struct Case {
        std::optional<std::string> cancel;
        std::vector<std::string> others;
        std::vector<std::string> buttons;  // in index order
        // It is -1 when the alert has no cancel title, so that no button index can match it.
        int cancelIndex;
        int tapped;
        const char* heard;
    };
    const std::vector<std::string> three{"拨打", "复制", "发短信"};
    const Case cases[] = {
        {"返回", {"查看"}, {"返回", "查看"}, 0, 1, "other 0"},
        {"返回", {"查看"}, {"返回", "查看"}, 0, 0, "cancel"},
        {"取消", three, {"拨打", "复制", "发短信", "取消"}, 3, 0, "other 0"},
        {"取消", three, {"拨打", "复制", "发短信", "取消"}, 3, 2, "other 2"},
        {"取消", three, {"拨打", "复制", "发短信", "取消"}, 3, 3, "cancel"},
        {std::nullopt, {"确定"}, {"确定"}, -1, 0, "other 0"},
        {"知道了", {}, {"知道了"}, 0, 0, "cancel"},
    };
    for (const auto& c : cases) {
        heard.clear();
        // A weak pointer lets the test name the helper later without being the one that keeps it
        // alive.
        std::weak_ptr<ZelAlertHelper> watched;
        {
            const auto helper =
                ZelAlertHelper::createNewWithTitle("", "有新的路况消息", c.cancel, std::nullopt);
            helper->setOtherBtnsTitle(c.others);
            listen(*helper);
            helper->show();
            watched = helper;
        }
        const auto alert = std::dynamic_pointer_cast<ZelAlertHelperAlert>(AlertView::visibleAlert());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->attachEty(), watched.lock());  // the alert keeps its helper
        EXPECT_EQ(titlesOf(*alert), c.buttons);
        EXPECT_EQ(alert->cancelButtonIndex(), c.cancelIndex);
        EXPECT_TRUE(driver.tap(centreOnScreen(*alert->buttonAtIndex(c.tapped))));
        // Draining the run loop before reading the log also counts a report that is posted by the
        // tap and not made during it. A second report would fail the comparison, since the whole
        // vector is compared.
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(heard, std::vector<std::string>{c.heard})
            << c.buttons.size() << " buttons, tapped " << c.tapped;
        EXPECT_EQ(AlertView::visibleAlert(), nullptr);
    }
}

// Both alerts are shown before either is looked at. The first stays in front and the second waits
// until it is dismissed, which is why visibleAlert() yields them in the order they were shown.
TEST_F(SystemPromptHelpersTest, AlertFactoriesFillInTheirDefaults) {
    ZelAlertHelper::createNewWithTitle("提示", "确定删除该路线？")->show();
    ZelAlertHelper::createNewWithMsg("确定删除该路线？")->show();
    const auto titled = AlertView::visibleAlert();
    EXPECT_EQ(titled->title(), "提示");
    EXPECT_EQ(titlesOf(*titled), (std::vector<std::string>{"取消", "确认"}));
    titled->dismissWithClickedButtonIndex(0);
    const auto plain = AlertView::visibleAlert();
    EXPECT_EQ(plain->title(), "");
    EXPECT_EQ(plain->message(), "确定删除该路线？");
    EXPECT_EQ(titlesOf(*plain), (std::vector<std::string>{"取消", "确认"}));
}

TEST_F(SystemPromptHelpersTest, PromptsWithoutAnyButtonGetOneToCloseThem) {
    const auto alertHelper = ZelAlertHelper::createNewWithTitle("", "正在上传", std::nullopt, std::nullopt);
    listen(*alertHelper);
    alertHelper->show();
    const auto alert = AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    // The button added to close the prompt is 确认 on an alert and 取消 on a sheet, yet tapping either
    // runs the cancel block, as the two entries at the end show.
    EXPECT_EQ(titlesOf(*alert), std::vector<std::string>{"确认"});
    EXPECT_TRUE(driver.tap(centreOnScreen(*alert->buttonAtIndex(0))));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);

    const auto sheetHelper = ZelActionSheetHelper::init();
    listen(*sheetHelper);
    ASSERT_TRUE(sheetHelper->showInView(nullptr));
    // The slide has to finish first, so that the button is tapped where it comes to rest.
    RunLoop::main().advance(ActionSheet::kSlideDuration);
    const auto sheet = frontSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->numberOfButtons(), 1);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "取消");
    EXPECT_TRUE(driver.tap(centreOnScreen(*sheet->buttonAtIndex(0))));
    RunLoop::main().advance(ActionSheet::kSlideDuration);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(heard, (std::vector<std::string>{"cancel", "cancel"}));
}

// The sheet's buttons run destructive, others, cancel. With a destructive title the others sit at
// 1 and 2, so a tap on 1 reports other 0 and cancel is 3. Without it everything moves down by one:
// 0 reports other 0 and 2 is cancel.
TEST_F(SystemPromptHelpersTest, SheetReportsDestructiveOthersByTheirOwnIndexAndCancel) {
    struct Case {
        std::optional<std::string> destructive;
        int tapped;
        const char* heard;
    };
    const Case cases[] = {{"删除路线", 0, "destructive"}, {"删除路线", 1, "other 0"},
                          {"删除路线", 2, "other 1"},     {"删除路线", 3, "cancel"},
                          {std::nullopt, 0, "other 0"},   {std::nullopt, 2, "cancel"}};
    for (const auto& c : cases) {
        heard.clear();
        {
            const auto helper = ZelActionSheetHelper::init();
            EXPECT_EQ(helper->actionSheetType(), 0);
            helper->setTitle("编辑路线");
            helper->setDestructiveButtonTitle(c.destructive);
            helper->setCancelButtonTitle("取消");
            helper->setOtherBtnsTitle({"修改名称", "修改路径"});
            listen(*helper);
            helper->setDestructiveBlock([this] { heard.push_back("destructive"); });
            // The test's own pointer to the helper ends with this scope, before the tap, and the
            // blocks must still be called.
            ASSERT_TRUE(helper->showInView(nullptr));
        }
        RunLoop::main().advance(ActionSheet::kSlideDuration);
        const auto sheet = frontSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->title(), "编辑路线");
        EXPECT_EQ(sheet->numberOfButtons(), c.destructive ? 4 : 3);
        EXPECT_TRUE(driver.tap(centreOnScreen(*sheet->buttonAtIndex(c.tapped))));
        // Besides completing the report, this wait clears the way for the next case: frontSheet()
        // returns the first sheet it meets, and one still sliding out could be taken for the new
        // one.
        RunLoop::main().advance(ActionSheet::kSlideDuration);
        EXPECT_EQ(heard, std::vector<std::string>{c.heard})
            << c.destructive.value_or("no destructive") << " " << c.tapped;
        EXPECT_FALSE(sheet->isVisible());
    }
}

TEST_F(SystemPromptHelpersTest, ComposerCarriesTheBodyAndReportsHowItEnded) {
    const auto navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    struct Case {
        MessageComposeResult result;
        const char* heard;
    };
    const Case cases[] = {{MessageComposeResult::Sent, "sent"},
                          {MessageComposeResult::Failed, "failed"},
                          {MessageComposeResult::Cancelled, "cancelled"}};
    for (const auto& c : cases) {
        heard.clear();
        std::weak_ptr<ZelMesHelper> watched;
        {
            const auto helper = ZelMesHelper::initWithNaviController(navigation);
            helper->setContentBody("【路况】解放路双向畅通");
            helper->setSendSuccessBlock([this] { heard.push_back("sent"); });
            helper->setSendFailBlock([this] { heard.push_back("failed"); });
            helper->setCancelBlock([this] { heard.push_back("cancelled"); });
            helper->show();
            watched = helper;
        }
        // The cast gives null both when nothing is presented and when the composer is of another
        // class, so the assertion below covers the two.
        auto composer =
            std::dynamic_pointer_cast<ZelMessageComposeViewController>(MessageComposer::presented());
        ASSERT_NE(composer, nullptr);
        EXPECT_EQ(composer->body(), "【路况】解放路双向畅通");
        EXPECT_EQ(composer->attachEty(), watched.lock());
        ASSERT_TRUE(composer->finish(c.result));
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(MessageComposer::presented(), nullptr);
        // This is the test's last hold on the composer, and presented() is already null. The
        // helper expires here only if nothing else owns it; a strong pointer from the helper back
        // to its composer would keep both alive.
        composer.reset();
        EXPECT_TRUE(watched.expired());  // gone with its composer
    }
}

// When texts cannot be sent, show() puts up a notice in place of the composer. Closing that notice
// runs no success block, so the log stays empty.
TEST_F(SystemPromptHelpersTest, DeviceThatCannotSendTextsGetsAOneButtonNoticeInstead) {
    MessageComposer::setCanSendText(false);
    const auto navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    const auto helper = ZelMesHelper::initWithNaviController(navigation);
    helper->setSendSuccessBlock([this] { heard.push_back("sent"); });
    helper->show();
    EXPECT_EQ(MessageComposer::presented(), nullptr);
    const auto notice = AlertView::visibleAlert();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message(), ZelMesHelper::kCannotSendText);
    EXPECT_EQ(notice->numberOfButtons(), 1);
    EXPECT_TRUE(driver.tap(centreOnScreen(*notice->buttonAtIndex(0))));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);
    EXPECT_TRUE(heard.empty());

    // Sending is allowed again first; otherwise the missing composer would be explained by the
    // flag and not by the null navigation controller.
    MessageComposer::setCanSendText(true);
    ZelMesHelper::initWithNaviController(nullptr)->show();  // nothing to present on
    EXPECT_EQ(MessageComposer::presented(), nullptr);
}
