// The route list: the example row, the user's routes and the create rows, against the sample city.
#include "cameras/MyRouteController.h"
#include "cameras/MyRouteListView.h"
#include "cameras/MyRouteView.h"
#include "cameras/MyRouteViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "tests/cameras/RouteScreenTest.h"

using platform::IndexPath;
using platform::RunLoop;
using routetests::RouteScreenTest;

namespace {

// Drives the route list screen against the sample server and checks what its table shows. A test
// sets up routes or faults on the server, calls openList(), and then reads the rows from whichever
// list controller is on top at that moment. The helpers use that controller without a null check,
// so they work only while the list is the top screen. Server changes made after the list has
// loaded show up when it next comes back on screen.
class RouteListTest : public RouteScreenTest {
protected:
    MyRouteListView& list() const { return *top<MyRouteController>()->contentV(); }
    // The window is laid out before the cell is fetched, so the table has placed its rows. Section
    // 0 holds the example and section 1 the route and create rows.
    platform::Label& rowText(int section, int row) const {
        platform::TableView& table = *list().theTableView();
        window->layoutIfNeeded();
        return table.cellForRowAtIndexPath({section, row})->textLabel();
    }
    std::vector<std::string> routeRows() const {
        std::vector<std::string> texts;
        for (int row = 0; row < MyRouteListView::kRouteRows; ++row) texts.push_back(rowText(1, row).text());
        return texts;
    }
};

}  // namespace

TEST_F(RouteListTest, TwoRoutesThenCreateRowsThreeToSixInLightGrey) {
    addRouteOnServer("上班路线", {"20101"});
    addRouteOnServer("回家路线", {"20102"});
    openList();
    ASSERT_NE(top<MyRouteController>(), nullptr);
    EXPECT_EQ(top<MyRouteController>()->titleString(), "我的路线");
    // A create row is numbered by its place in the section, not counted from one: with two routes,
    // the third row reads 3.
    EXPECT_EQ(routeRows(), (std::vector<std::string>{"上班路线", "回家路线", "创建我的路线 3",
                                                     "创建我的路线 4", "创建我的路线 5", "创建我的路线 6"}));
    const platform::Color routeColour = rowText(1, 1).textColor();
    const platform::Color createColour = rowText(1, 2).textColor();
    // Red alone tells the two colours apart: a route name is dark, below 0.2, while a create row
    // lies between 0.5 and 0.9, lighter but still short of white.
    EXPECT_LT(routeColour.red, 0.2);
    EXPECT_GT(createColour.red, 0.5);
    EXPECT_LT(createColour.red, 0.9);
    EXPECT_EQ(rowText(0, 0).text(), "示范路线：火车站—中山路东段");
    EXPECT_TRUE(host->findText("示例："));
    EXPECT_TRUE(shot("route-list-568"));
}

TEST_F(RouteListTest, EightRoutesListOnlyTheFirstSixAndNoRoutesListOnlyCreateRows) {
    openList();
    EXPECT_EQ(routeRows(), (std::vector<std::string>{"创建我的路线 1", "创建我的路线 2", "创建我的路线 3",
                                                     "创建我的路线 4", "创建我的路线 5", "创建我的路线 6"}));
    for (int i = 1; i <= 8; ++i) addRouteOnServer("路线" + std::to_string(i), {"20101"});
    // The list on screen still shows the create rows, so there is no route row to tap and the page
    // is pushed directly.
    GlobalNaviAction::PushController(MyRouteViewController::initwithMyRouteEty(routesOnServer().front()));
    settle();
    top<MyRouteViewController>()->backAction();  // the list comes back on screen and loads again
    settle();
    // Routes 7 and 8 have no row, and with six routes no create row is left.
    EXPECT_EQ(routeRows(), (std::vector<std::string>{"路线1", "路线2", "路线3", "路线4", "路线5", "路线6"}));
}

TEST_F(RouteListTest, EachVisitAsksForTheRoutesAndTheExampleOnce) {
    // The counts run from the start of the test because the request log is not cleared, so a
    // second visit must bring each from 1 to 2.
    const auto asked = [] {
        return std::pair(requestsTo("userroute/fetchRouteNames").size(),
                         requestsTo("userroute/fetchDemoRouteImageByRouteID").size());
    };
    openList();
    EXPECT_EQ(asked(), (std::pair<size_t, size_t>(1, 1)));
    GlobalNaviAction::PushController(MyRouteViewController::initExamplewithMyRouteEty(list().demoEty()));
    settle();
    top<MyRouteViewController>()->backAction();
    settle();
    ASSERT_NE(top<MyRouteController>(), nullptr);
    // Had the example page fetched anything from these two addresses itself, a count would be
    // above 2.
    EXPECT_EQ(asked(), (std::pair<size_t, size_t>(2, 2)));
}

TEST_F(RouteListTest, TheExampleRowOpensRouteOneWithItsCamerasWithoutAskingAgain) {
    openList();
    const size_t demoCameras = list().demoEty()->myRouteCCTVEtys->size();
    // Without this, the later comparison of camera counts could pass as 0 against 0.
    ASSERT_GT(demoCameras, 0u);
    server().clearRequests();
    ASSERT_TRUE(tapText("示范路线：火车站—中山路东段"));
    auto* page = top<MyRouteViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->attachEty()->myRouteID, "1");
    EXPECT_EQ(page->titleString(), "示范路线：火车站—中山路东段");
    EXPECT_EQ(page->CControllerType(), 0);  // no edit button
    EXPECT_EQ(page->mainView()->cctvEtys.size(), demoCameras);
    // The cameras come from the example the list had already loaded, so no request for the route's
    // cameras goes out.
    EXPECT_FALSE(lastRequest("userroute/fetchRouteImageByRouteID"));
}

TEST_F(RouteListTest, TheExampleRowWaitsAShortMomentBeforeItShowsTheCameras) {
    openList();
    const auto demo = list().demoEty();
    auto page = MyRouteViewController::initExamplewithMyRouteEty(demo);
    GlobalNaviAction::PushController(page);
    // There is no settle() after the push, so the page is seen before its delay has run. The
    // cameras are still absent after 0.29 seconds and present after 0.29 + 0.01 = 0.30.
    EXPECT_TRUE(page->mainView()->cctvEtys.empty());
    RunLoop::main().advance(0.29);
    EXPECT_TRUE(page->mainView()->cctvEtys.empty());
    RunLoop::main().advance(0.01);
    EXPECT_EQ(page->mainView()->cctvEtys.size(), demo->myRouteCCTVEtys->size());
}

TEST_F(RouteListTest, AFailedExampleLoadLeavesAnEmptyRowThatStillOpensRouteOne) {
    // The fault has to be in place before the list opens, because opening is what asks for the
    // example.
    server().setFault("userroute/fetchDemoRouteImageByRouteID", sampleserver::Fault::Refused);
    openList();
    EXPECT_EQ(rowText(0, 0).text(), "");
    EXPECT_TRUE(list().theTableView()->isUserInteractionEnabled());
    window->layoutIfNeeded();
    // The row's text is empty, so it is tapped by its position instead of through tapText().
    host->tap(testsupport::centreOnScreen(*list().theTableView()->cellForRowAtIndexPath({0, 0})));
    settle();
    ASSERT_NE(top<MyRouteViewController>(), nullptr);
    EXPECT_EQ(top<MyRouteViewController>()->attachEty()->myRouteID, "1");
    EXPECT_TRUE(top<MyRouteViewController>()->mainView()->cctvEtys.empty());
}

TEST_F(RouteListTest, TheListLooksFinishedOnTheShortScreen) {
    // The height is set first so that the list is laid out for it from the start.
    useScreenHeight(480);
    addRouteOnServer("上班路线", {"20101"});
    openList();
    EXPECT_TRUE(host->findText("创建我的路线 6"));
    EXPECT_TRUE(shot("route-list-480"));
}

TEST_F(RouteListTest, TheLocalExampleAsksEachCameraInTurnAndStopsAtAFailure) {
    std::shared_ptr<EtyMyRoute> built;
    MyRouteListView::createExampleEtyMyRouteWithCompletionAction([&](auto route) { built = route; });
    ASSERT_TRUE(waitForMain([&] { return built != nullptr; }));
    // The locally built example has the ID -1, which keeps it apart from the server's example,
    // route 1.
    EXPECT_EQ(built->myRouteID, "-1");
    ASSERT_EQ(built->myRouteCCTVEtys->size(), 7u);
    for (const auto& camera : *built->myRouteCCTVEtys) EXPECT_TRUE(camera->cctvURL) << *camera->cctvID;

    server().setFault("poi/fetchLatestURLByID", sampleserver::Fault::Refused);
    server().clearRequests();
    bool completed = false;
    MyRouteListView::createExampleEtyMyRouteWithCompletionAction([&](auto) { completed = true; });
    // No completion is expected this time, so the test waits for the network to go quiet rather
    // than for a flag.
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_FALSE(completed);
    // One request instead of seven shows that each camera waits for the one before it, and that
    // the first failure ends the chain.
    EXPECT_EQ(server().requests().size(), 1u);
}
