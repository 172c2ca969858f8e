/*
 * Drives a navigation stack without a display and checks how screens are opened, decorated and
 * left. Views go in through GlobalNaviAction, which hosts them in a CommonController with a bar,
 * and leave by the back button, Escape or the home button. A second path sets controllers up with
 * a title and a type, and the type picks the right button. Logging views write their
 * initialisation and right taps to the fixture's log, so its entries show what ran, how often and
 * in which order. Animated changes must settle before the stack is read.
 */
#include "model/EtyModal.h"
#include "platform/ui/controller/NavigationItem.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "tests/support/Require.h"
#include "tests/ui/ScreenTestFixture.h"
#include "ui/ComTab.h"
#include "ui/ComTab2.h"
#include "ui/CommonNaviBar.h"
#include "ui/CommonNavigationBar.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"

#include <typeinfo>

using namespace platform;
using testsupport::LoggingView;
using Strings = std::vector<std::string>;

namespace {

// The fixture's home screen has already logged "home.init" when a test starts, so each complete
// log compared below begins with it.
class CommonScreensTest : public testsupport::ScreenTest {
protected:
    // Pushes a screen the way every feature opens one and lets the slide finish.
    std::shared_ptr<LoggingView> pushScreen(const std::string& name) {
        auto view = std::make_shared<LoggingView>(name, log);
        GlobalNaviAction::PushComView(view);
        host->settle();
        return view;
    }
};

}  // namespace

TEST_F(CommonScreensTest, PushedScreenGetsABarBelowTheTopMarkAndItsContentBelowTheBar) {
    auto view = std::make_shared<LoggingView>("a", log);
    view->setTitleString("路况监控");  // before it is hosted
    GlobalNaviAction::PushComView(view);
    host->settle();
    CommonController* controller = topController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->getInnerComView(), view);
    // The top mark takes 20 and the bar 44, so the content starts at 64 and keeps 504 of the 568
    // points.
    EXPECT_EQ(controller->bar()->frame(), Rect::make(0, 20, 320, 44));
    EXPECT_EQ(controller->contentView()->frame(), Rect::make(0, 64, 320, 568 - 64));
    // The view's frame is relative to the content view, so it starts at 0, not at 64.
    EXPECT_EQ(view->frame(), Rect::make(0, 0, 320, 504));
    EXPECT_TRUE(host->findText("路况监控"));
    EXPECT_EQ(log, (Strings{"home.init", "a.init"}));

    view->setTitleString("附近快拍");  // once hosted, at once
    EXPECT_TRUE(host->findText("附近快拍"));
    EXPECT_FALSE(host->findText("路况监控"));
}

TEST_F(CommonScreensTest, ControllerWithoutABarFillsTheScreenBelowTheTopMark) {
    EXPECT_EQ(rootController->bar(), nullptr);
    // With no bar to leave room for, the content starts right at 20 and gains the bar's 44 points:
    // 504 + 44 = 548.
    EXPECT_EQ(rootController->contentView()->frame(), Rect::make(0, 20, 320, 548));
    EXPECT_EQ(home->frame(), Rect::make(0, 0, 320, 548));
}

TEST_F(CommonScreensTest, BarTitleReusesItsLabelAndGivesWayToAView) {
    auto bar = CommonNaviBar::initNaviBar();
    bar->setTitleString("一");
    // Holding a shared pointer keeps the label alive after the bar lets go of it. The checks below
    // read its superview, and they compare addresses, which would prove nothing if a freed one
    // could be used again.
    const std::shared_ptr<View> label = bar->currentShowView()->shared_from_this();
    bar->setTitleString("二");
    EXPECT_EQ(bar->currentShowView(), label.get());
    EXPECT_EQ(static_cast<Label&>(*label).text(), "二");
    // 46 points stay free on each side for the buttons: 320 - 2 * 46 = 228.
    EXPECT_EQ(label->frame(), Rect::make(46, 0, 228, 44));

    auto custom = std::make_shared<View>(Rect::make(0, 0, 100, 30));
    bar->setTitleView(custom);
    EXPECT_EQ(bar->currentShowView(), custom.get());
    EXPECT_EQ(label->superview(), nullptr);
    // The view keeps its own size and is centred in the 320 by 44 bar: (320 - 100) / 2 = 110 and
    // (44 - 30) / 2 = 7.
    EXPECT_EQ(custom->frame(), Rect::make(110, 7, 100, 30));
    EXPECT_TRUE(bar->isShowTitleView());

    bar->setTitleString("三");
    EXPECT_EQ(custom->superview(), nullptr);
    // The label is reused from one text to the next, but not after a custom view has taken its
    // place; then a new one is made.
    ASSERT_NE(bar->currentShowView(), label.get());
    EXPECT_TRUE(typeid(*bar->currentShowView()) == typeid(Label));
}

TEST_F(CommonScreensTest, BarShowsOneRightButtonAtATime) {
    auto bar = CommonNaviBar::initNaviBar();
    bar->changeNaviRightButtonImgName("NaviRefresh");
    // Asks for a second right button while the first one shows; it must replace that one, not join
    // it.
    bar->changeNaviHomeState();
    int buttons = 0;
    for (const auto& child : bar->subviews()) buttons += dynamic_cast<Button*>(child.get()) != nullptr;
    EXPECT_EQ(buttons, 2);  // the back button and the one right button
    // The button is 44 wide and stops 5 short of the right edge, which puts it at 271.
    EXPECT_EQ(bar->currentRightButton()->frame(), Rect::make(320 - 44 - 5, 0, 44, 44));
    bar->changeNaviNone();
    EXPECT_EQ(bar->currentRightButton(), nullptr);
}

TEST_F(CommonScreensTest, RightTapRunsTheScreensActionUnlessTheHomeButtonShows) {
    // This screen lies below b so that going home differs from going back: home leaves one
    // controller on the stack, back would leave two.
    pushScreen("a");
    auto b = pushScreen("b");
    b->changeNaviRightButtonImgName("NaviRefresh");
    ASSERT_TRUE(host->tap(centreOf(*topController()->bar()->currentRightButton())));
    EXPECT_EQ(log.back(), "b.right");

    b->changeNaviHomeState();
    ASSERT_TRUE(host->tap(centreOf(*topController()->bar()->currentRightButton())));
    host->settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(log.back(), "b.right");  // the home tap did not reach the screen
}

TEST_F(CommonScreensTest, BackPopsAPushedScreenDismissesAPresentedOneAndIgnoresOtherShowTypes) {
    pushScreen("a");
    ASSERT_TRUE(host->tap(centreOf(*topController()->bar()->backButton())));
    host->settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    auto presented = std::make_shared<LoggingView>("p", log);
    GlobalNaviAction::PresentComView(presented);
    host->settle();
    ASSERT_NE(navigation->presentedViewController(), nullptr);
    // The cast holds because PresentComView hosts the view in a CommonController; a plain
    // controller here would make it invalid.
    auto* controller = static_cast<CommonController*>(navigation->presentedViewController());
    // A value that stands for neither a pushed nor a presented screen. back() then has no way of
    // leaving to choose and does nothing.
    controller->showType = 7;
    controller->back();
    host->settle();
    EXPECT_NE(navigation->presentedViewController(), nullptr);
    // With the true type restored the back button works again, so it was the type alone that held
    // the screen.
    controller->showType = CommonController::ShowPresented;
    ASSERT_TRUE(host->tap(centreOf(*controller->bar()->backButton())));
    host->settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(CommonScreensTest, EscapeGoesBackLikeTheBarsBackButtonAndClosesAQuestionFirst) {
    pushScreen("a");
    pushScreen("b");
    ASSERT_TRUE(host->pressEscape());
    host->settle();
    // b is gone; the home screen and a are left.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // A question over the screen takes the key: its cancelling button answers, the screen stays.
    bool cancelled = false;
    EtyModal::proccessQueryWithContent("确认删除？", "确认", "返回", {}, [&] { cancelled = true; });
    host->settle();
    ASSERT_TRUE(host->pressEscape());
    host->settle();
    EXPECT_TRUE(cancelled);
    // Still two: the key that answered the question did not also pop the screen below it.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    ASSERT_TRUE(host->pressEscape());
    host->settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(host->pressEscape());  // the home page has no way back
}

TEST_F(CommonScreensTest, OpeningAScreenLinksItToTheVisibleOne) {
    auto a = pushScreen("a");
    auto b = pushScreen("b");
    auto* controller = topController();
    // Index 0 is the home screen and 1 is a's controller, the one that was visible when b was
    // opened.
    EXPECT_EQ(controller->preController.lock().get(), navigation->viewControllers()[1].get());
    // The links are weak, so a screen does not keep the one before it alive; lock() gives null
    // once that one is gone.
    EXPECT_EQ(controller->preCommonView.lock(), a);
    EXPECT_EQ(b->preCommonView.lock(), a);

    // A plain controller is pushed without links.
    auto plain = std::make_shared<ViewController>();
    // A controller that is not a CommonController has no members for the links, and pushing it
    // must still work.
    GlobalNaviAction::PushController(plain);
    host->settle();
    EXPECT_EQ(navigation->topViewController(), plain.get());
}

TEST_F(CommonScreensTest, PresentViewInitialisesAChildOnceAndAdoptsItsTitleAndButton) {
    auto container = std::make_shared<LoggingView>("c", log);
    auto content = std::make_shared<View>(Rect::make(0, 0, 320, 400));
    container->setContentView(content);
    container->addSubview(content);
    container->confiChangeAttachState(true);
    GlobalNaviAction::PushComView(container);
    host->settle();
    auto first = std::make_shared<LoggingView>("x", log);
    // Title and button are set before the child is in the container, so the container has to pick
    // them up when it presents the child.
    first->setTitleString("甲");
    first->changeNaviRightButtonImgName("NaviMap");
    auto second = std::make_shared<LoggingView>("y", log);  // no title, no button

    container->presentView(first);
    // Presenting the child that is already shown must not initialise it again; the log at the end
    // has a single "x.init".
    container->presentView(first);
    EXPECT_TRUE(host->findText("甲"));
    ASSERT_NE(topController()->bar()->currentRightButton(), nullptr);
    container->presentView(second);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_TRUE(host->findText("甲"));  // a child without a title leaves it
    // Unlike the title, the right button does not outlast its child: a child without one clears
    // it.
    EXPECT_EQ(topController()->bar()->currentRightButton(), nullptr);
    // Coming back to a child that was replaced earlier does not initialise it a second time
    // either.
    container->presentView(first);
    EXPECT_EQ(log, (Strings{"home.init", "c.init", "x.init", "y.init"}));
    // The child is given the whole content area, 320 by 400, not the container's size.
    EXPECT_EQ(first->frame(), content->bounds());
}

namespace {

// A controller of the interface-file path that logs which of its hooks ran.
class LoggingController : public CommonController {
public:
    static std::shared_ptr<LoggingController> make(int type, Strings& log) {
        std::shared_ptr<LoggingController> controller(new LoggingController(log));
        // Set-up runs after construction, when the object already has its shared owner and its
        // log.
        controller->setUpWithTitle("标题", type);
        return controller;
    }
    void naviEditClick() override { log_.push_back("edit"); }
    void naviRefreshClick() override { log_.push_back("refresh"); }
    void naviSearchClick() override { log_.push_back("search"); }
    void naviRegistClick() override { log_.push_back("regist"); }
    void naviCustomClick() override { log_.push_back("custom"); }
    void naviHelpClick() override { log_.push_back("help"); }
    void naviCommitClick() override { log_.push_back("commit"); }
    void naviLogoutClick() override { log_.push_back("logout"); }
    void naviRightButtonClick() override { log_.push_back("right"); }

private:
    explicit LoggingController(Strings& log) : log_(log) {}
    Strings& log_;
};

}  // namespace

TEST_F(CommonScreensTest, InterfaceFileRightButtonsFollowTheControllerType) {
    struct Case {
        int type;
        const char* image;  // "" for the blank button
        Size size;
        Strings tapped;
    };
    // A typed button runs its own hook first and the general right hook second. Types 9 and 14
    // have a picture but no hook of their own among those logged, so only "right" is expected. 0
    // and the unknown 99 give a blank button that runs neither. Type 1 is tested separately below,
    // because its tap empties the stack.
    const Case cases[] = {
        {0, "", {30, 30}, {}},
        {2, "naviBtnEdit3", {30, 30}, {"edit", "right"}},
        {3, "NaviRefresh", {30, 30}, {"refresh", "right"}},
        {4, "imgControllerSearch", {30, 30}, {"search", "right"}},
        {5, "TabSelected", {30, 30}, {"regist", "right"}},
        {-1, "TabSelected", {70, 30}, {"custom", "right"}},
        {6, "imgControllerHelp", {30, 30}, {"help", "right"}},
        {7, "naviBtnFinish2", {30, 30}, {"commit", "right"}},
        {8, "btnLogout", {40, 30}, {"logout", "right"}},
        {9, "imgControllerShare", {36, 28.5}, {"right"}},
        {14, "NaviNearCCTV", {30, 30}, {"right"}},
        {99, "", {30, 30}, {}},
    };
    for (const Case& c : cases) {
        // Declared before the controller that refers to it, and new for each case so that no
        // entries carry over.
        Strings tapped;
        auto controller = LoggingController::make(c.type, tapped);
        GlobalNaviAction::PushController(controller);
        host->settle();
        EXPECT_EQ(CommonController::createImgStringByType(c.type), c.image) << c.type;
        auto* button = dynamic_cast<Button*>(controller->mainiItem()->rightBarItem.get());
        ASSERT_NE(button, nullptr) << c.type;
        EXPECT_EQ(button->frame().size, c.size) << c.type;
        // *c.image is the first character, which is zero for "", so a blank button is expected to
        // have no background.
        EXPECT_EQ(button->backgroundImage(ControlStateNormal), *c.image ? imageNamed(c.image) : nullptr)
            << c.type;
        host->tap(centreOf(*button));
        EXPECT_EQ(tapped, c.tapped) << c.type;
        EXPECT_EQ(controller->naviBar()->frame().origin.y, 20);
        // Takes the controller off at once, without a slide, so that the next case starts from the
        // same stack.
        GlobalNaviAction::PopViewControllerWithAnimate(false);
    }
}

TEST_F(CommonScreensTest, InterfaceFileHomeTypePopsToTheRootAndTitledTypesCarryTheirTitle) {
    Strings tapped;
    // One more screen below the controller, so that popping to the root has two to remove.
    pushScreen("a");
    auto controller = LoggingController::make(1, tapped);
    GlobalNaviAction::PushController(controller);
    host->settle();
    host->tap(centreOf(*controller->mainiItem()->rightBarItem));
    host->settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // The right hook still runs for the home button on this path, whereas a home tap in the bar of
    // a pushed view does not reach the screen.
    EXPECT_EQ(tapped, (Strings{"right"}));

    // The controller has left the stack but is still held here; changing its type replaces the
    // right button all the same.
    controller->changeType(-1);
    EXPECT_EQ(static_cast<Button&>(*controller->mainiItem()->rightBarItem).title(ControlStateNormal),
              "提醒定制");
}

namespace {

class FromLayout : public CommonView {
public:
    // The name under which inits looks for the layout, so it must match the registered one
    // exactly.
    static constexpr const char* kClassName = "FromLayout";
};
class ElsewhereView : public CommonView {
public:
    static constexpr const char* kClassName = "ElsewhereView";
};

}  // namespace

TEST_F(CommonScreensTest, InitsMakesAFreshObjectFromTheLayoutNamedAfterTheClass) {
    NibRegistry::shared().registerNib(
        "FromLayout", [](NibObjects& objects) { objects.addTopLevelObject(std::make_shared<FromLayout>()); });
    // This layout exists but its top object is a plain View, not an ElsewhereView, so the lookup
    // succeeds and the type does not fit.
    NibRegistry::shared().registerNib(
        "ElsewhereView", [](NibObjects& objects) { objects.addTopLevelObject(std::make_shared<View>()); });
    const auto first = inits<FromLayout>();
    ASSERT_NE(first, nullptr);
    // The first object is still held, so a different address really means a second object.
    EXPECT_NE(inits<FromLayout>(), first);
    EXPECT_EQ(inits<ElsewhereView>(), nullptr);  // the layout makes another class
}

namespace {

// A tabbed screen that shows one child per tab, as the screens with tabs do.
class TabbedScreen : public CommonView {
public:
    // This is also called for tab 0 while the strip is being built. The children must be in place
    // by then; an index without a child is ignored, and tab 0 would start out empty.
    void selectIndexChange(int index) override {
        if (index < static_cast<int>(children.size())) presentView(children[index]);
    }
    std::vector<std::shared_ptr<LoggingView>> children;
};

}  // namespace

TEST_F(CommonScreensTest, TopTabbedScreenShowsTheChildOfTheChosenTab) {
    auto screen = CommonView::initWithTopTabStyle<TabbedScreen>();
    // Filled before the tabs are configured, since configuring them already presents the first
    // child.
    for (const char* name : {"x", "y"}) screen->children.push_back(std::make_shared<LoggingView>(name, log));
    screen->children[1]->setTitleString("乙");
    screen->confiTopTabPresentTitles({"甲", "乙"}, 4);
    // Tab 0 was announced while the strip was built: its child has the content area but no container link.
    EXPECT_EQ(screen->currentView(), screen->children[0]);
    EXPECT_EQ(screen->children[0]->tabTopContainParentView, nullptr);
    // The strip takes the top 34 points of the view's 416, the height it has before it is hosted;
    // 382 are left for the children.
    EXPECT_EQ(screen->contentView()->frame(), Rect::make(0, 34, 320, 416 - 34));
    ASSERT_NE(screen->topTab(), nullptr);

    GlobalNaviAction::PushComView(screen);
    host->settle();
    host->tap(centreOf(*screen->topTab()->titleLabels()[1]));
    host->settle();
    EXPECT_EQ(screen->currentView(), screen->children[1]);
    // Unlike the first child, this one was chosen when the strip was finished and the screen
    // hosted, so it gets its link to the container.
    EXPECT_EQ(screen->children[1]->tabTopContainParentView, screen.get());
    EXPECT_TRUE(host->findText("乙"));
    // Each child is initialised once, and hosting the screen later does not repeat it for x.
    // TabbedScreen itself logs nothing.
    EXPECT_EQ(log, (Strings{"home.init", "x.init", "y.init"}));
}

TEST_F(CommonScreensTest, TabConfigurationsOnlyApplyToTheirStyle) {
    auto plain = std::make_shared<CommonView>();
    // A view made without a tab style ignores the call, and a view of the top style ignores the
    // one for bottom tabs; neither gains a subview.
    plain->confiTopTabPresentTitles({"甲"}, 4);
    auto top = CommonView::initWithTopTabStyle();
    top->confiBottomTabPresentTitles({"甲"}, {}, {});
    EXPECT_TRUE(plain->subviews().empty());
    EXPECT_TRUE(top->subviews().empty());
    auto bottom = CommonView::initWithBottomTabStyle();
    // Titles are enough here: both icon lists are empty and the bar is still made.
    bottom->confiBottomTabPresentTitles({"甲", "乙"}, {}, {});
    ASSERT_NE(bottom->bottomTab(), nullptr);
    EXPECT_EQ(bottom->bottomTab()->frame(), Rect::make(0, 372, 320, 44));
    // The bottom bar takes 44 of the 416 points, so the content ends at 372, where the bar begins.
    EXPECT_EQ(bottom->contentView()->frame(), Rect::make(0, 0, 320, 372));
}

TEST_F(CommonScreensTest, BothKindsOfBarShowTheOneBackArrowAtItsOwnSize) {
    const auto arrow = imageNamed("imgControllerBack");
    ASSERT_NE(arrow, nullptr);
    pushScreen("a");
    const Button& ownBar =
        testsupport::require(topController()->bar()->backButton(), "the bar's back button");
    // This bar carries the arrow as the button's image, the other kind below as its background, so
    // each is read through a different getter.
    EXPECT_EQ(ownBar.image(ControlStateNormal), arrow);

    Strings tapped;
    auto controller = LoggingController::make(0, tapped);
    GlobalNaviAction::PushController(controller);
    host->settle();
    const auto* item = dynamic_cast<Button*>(controller->mainiItem()->leftBarItem.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->backgroundImage(ControlStateNormal), arrow);
    // The background is not stretched, so both bars draw the same arrow.
    EXPECT_EQ(item->frame().size, (Size{arrow->width() / arrow->scale(), arrow->height() / arrow->scale()}));
}
