/*
 * Checks the pop-ups that lie over the app: alerts that wait in line for one another, an action
 * sheet that slides up, and a progress box shown through static calls. The tests act by code or by
 * taps at screen points, then read what the delegate or a callback noted. Time moves by advancing
 * the main run loop, so slides and timeouts are stepped by hand, without real waiting. Order
 * matters: a sheet must finish its slide before its place is checked, and an alert must be up
 * before its buttons are tapped.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/controller/ActionSheet.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

using Clicks = std::vector<std::pair<int, int>>;  // (alert tag, button index)

// Clicks and dismissals go into separate lists, in order of arrival, so a test can tell an alert
// closed by code, which adds only a dismissal, from one closed by its button, which adds to both.
class RecordingDelegate : public AlertViewDelegate {
public:
    void alertViewClickedButtonAtIndex(AlertView& alert, int index) override {
        clicked.emplace_back(alert.tag(), index);
    }
    void alertViewDidDismissWithButtonIndex(AlertView& alert, int index) override {
        dismissed.emplace_back(alert.tag(), index);
    }
    Clicks clicked;
    Clicks dismissed;
};

// The screen point at the middle of a view.
Point centreOnScreen(const View& view) {
    // The view must already be in a window, since window() is used without a check. The point goes
    // from the view to the window, then to the screen, where the driver taps.
    return view.window()->convertPointToScreen(view.convertPointToView(view.bounds().center(), nullptr));
}

class AlertTest : public testsupport::AppTest {
protected:
    std::shared_ptr<AlertView> alert(int tag, std::optional<std::string> cancel,
                                     std::vector<std::string> others) {
        // The alert gets the address of the fixture's own delegate, so alerts made in one test
        // share one record and the tag tells them apart.
        auto made = std::make_shared<AlertView>("提示", "确定删除该路线？", &delegate, std::move(cancel),
                                                std::move(others));
        made->setTag(tag);
        return made;
    }

    RecordingDelegate delegate;
    TouchDriver driver;
};

}  // namespace

TEST_F(AlertTest, ButtonIndicesPutTheCancelButtonFirst) {
    const auto both = alert(1, "取消", {"确定", "稍后"});
    EXPECT_EQ(both->cancelButtonIndex(), 0);
    // With the cancel title at 0, the others follow at 1 and 2; index 3 is past the end and gives
    // an empty title.
    EXPECT_EQ(both->buttonTitleAtIndex(1), "确定");
    EXPECT_EQ(both->buttonTitleAtIndex(3), "");
    const auto added = alert(2, std::nullopt, {"查看"});
    EXPECT_EQ(added->cancelButtonIndex(), -1);
    // Without a cancel title "查看" takes 0, so the added "返回" gets 1, and that returned index is
    // what marks it as cancel.
    added->setCancelButtonIndex(added->addButtonWithTitle("返回"));
    EXPECT_EQ(added->cancelButtonIndex(), 1);
    EXPECT_EQ(added->numberOfButtons(), 2);
}

TEST_F(AlertTest, SecondAlertWaitsUntilTheFirstIsTappedAway) {
    auto first = alert(1, "返回", {"查看"});
    auto second = alert(2, "取消", {"马上更新", "稍后再更新"});
    auto helper = std::make_shared<int>(7);
    std::weak_ptr<int> watchHelper = helper;
    // Moving the helper in leaves the alert as its only owner, so the weak pointer expires only
    // once the alert lets go of it.
    second->setAttachment(std::move(helper));
    first->show();
    second->show();
    second->show();  // already waiting: no second turn
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(second->superview(), nullptr);

    EXPECT_TRUE(driver.tap(centreOnScreen(*first->buttonAtIndex(1))));
    EXPECT_EQ(AlertView::visibleAlert(), second);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_TRUE(driver.tap(centreOnScreen(*second->buttonAtIndex(2))));
    EXPECT_EQ(delegate.clicked, (Clicks{{1, 1}, {2, 2}}));
    EXPECT_EQ(delegate.dismissed, (Clicks{{1, 1}, {2, 2}}));
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);

    // The line kept the second alert and its attachment alive while it was up; now only we hold it.
    second.reset();
    RunLoop::main().advance(0);
    EXPECT_TRUE(watchHelper.expired());
}

TEST_F(AlertTest, DismissingByCodeTellsNoClickAndSkipsAWaitingAlert) {
    auto first = alert(1, "取消", {});
    auto second = alert(2, "取消", {});
    auto third = alert(3, "取消", {});
    for (const auto& each : {first, second, third}) each->show();
    // Tag 2 must appear in neither list below, as this alert was never up.
    second->dismissWithClickedButtonIndex(0);  // still waiting: just leaves the line
    first->dismissWithClickedButtonIndex(0);
    EXPECT_EQ(AlertView::visibleAlert(), third);
    third->buttonAtIndex(0)->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(delegate.clicked, (Clicks{{3, 0}}));
    EXPECT_EQ(delegate.dismissed, (Clicks{{1, 0}, {3, 0}}));
}

TEST_F(AlertTest, ActionSheetSlidesUpAndReportsItsIndices) {
    auto sheet = std::make_shared<ActionSheet>("编辑", "取消", "删除路线",
                                               std::vector<std::string>{"修改名称", "修改路径"});
    // The destructive title comes first at 0, the two others take 1 and 2, and cancel comes last
    // at 3.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), "修改路径");
    std::vector<int> clicked;
    sheet->onClicked = [&](ActionSheet&, int index) { clicked.push_back(index); };
    EXPECT_TRUE(sheet->showInView(nullptr));
    EXPECT_FALSE(std::make_shared<ActionSheet>("", "取消", std::nullopt, std::vector<std::string>{})
                     ->showInView(nullptr));
    RunLoop::main().advance(ActionSheet::kSlideDuration);
    EXPECT_EQ(sheet->frame().maxY(), 568);  // resting on the bottom edge
    EXPECT_TRUE(driver.tap(centreOnScreen(*sheet->buttonAtIndex(2))));
    // The tap starts the slide away; the sheet is checked for being gone only after that has run
    // its time.
    RunLoop::main().advance(ActionSheet::kSlideDuration);
    EXPECT_EQ(clicked, (std::vector<int>{2}));
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(AlertTest, ProgressHUDBlocksTapsUnderneathOnlyWithAMask) {
    auto window = std::make_shared<Window>();
    auto button = std::make_shared<Button>(Rect::make(0, 0, 320, 568));
    int taps = 0;
    button->addTarget(nullptr, ControlEventTouchUpInside, [&](Control&) { ++taps; });
    window->addSubview(button);
    window->makeKeyAndVisible();
    struct Case {
        ProgressHUDMask mask;
        int tapsThrough;
    };
    const Case cases[] = {
        {ProgressHUDMask::None, 1}, {ProgressHUDMask::Clear, 0}, {ProgressHUDMask::Black, 0}};
    for (auto [mask, tapsThrough] : cases) {
        SCOPED_TRACE(int(mask));
        taps = 0;
        ProgressHUD::showWithStatus("正在提交", mask);
        EXPECT_TRUE(ProgressHUD::isVisible());
        driver.tap({160, 284});  // the middle of the box
        driver.tap({20, 40});
        // Two taps were made, one on the box and one beside it: without a mask both reach the
        // button and give 2, with a mask 0. The tap after dismissal then makes 3 or 1, hence the
        // reset for each case.
        EXPECT_EQ(taps, 2 * tapsThrough);
        ProgressHUD::dismiss();
        driver.tap({20, 40});
        EXPECT_EQ(taps, 2 * tapsThrough + 1);
    }
}

TEST_F(AlertTest, ProgressHUDResultsGoAwayByThemselves) {
    ProgressHUD::showSuccessWithStatus("删除成功");
    EXPECT_EQ(ProgressHUD::status(), "删除成功");
    RunLoop::main().advance(ProgressHUD::kResultDuration - 0.1);
    ProgressHUD::showErrorWithStatus("删除失败");  // a new text starts the time again
    RunLoop::main().advance(ProgressHUD::kResultDuration - 0.1);
    // Nearly two durations have passed since the first text, so its timeout must not hide the
    // second, which still has 0.1 left.
    EXPECT_TRUE(ProgressHUD::isVisible());
    RunLoop::main().advance(0.1);
    EXPECT_FALSE(ProgressHUD::isVisible());
    EXPECT_EQ(ProgressHUD::status(), "");

    ProgressHUD::showErrorWithStatus("删除失败");
    ProgressHUD::show(ProgressHUDMask::Black);  // a spinner stays until dismissed
    // Twice the result's time shows that the error's pending timeout no longer applies to the
    // spinner that replaced it.
    RunLoop::main().advance(ProgressHUD::kResultDuration * 2);
    EXPECT_TRUE(ProgressHUD::isVisible());
    ProgressHUD::dismiss();
}
