/*
 * Drives the near-by panel, a row of tabs over a pager, by tapping tabs, tiles and rows where they
 * stand on the screen. The camera page loads when the panel opens; the enforcement and roads pages
 * load when their tab is first chosen. Requests counted per path show which page loaded and how
 * often. A test starts with openPanel(), and a page reached by a tab has its data once
 * waitForLoad() has seen its refresh helper leave the loading state.
 */
#include "cameras/ItemCCTVNewContainerView.h"
#include "cameras/ItemNearCCTVView2.h"
#include "cameras/ItemNearElementView.h"
#include "cameras/ItemNearEyeView.h"
#include "cameras/ItemNearRoadView.h"
#include "cameras/NearRoadCCTVController.h"
#include "cameras/NearRoadCCTVView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/cameras/CameraPageTest.h"
#include "tests/cameras/TileCaptions.h"
#include "ui/ComTab2.h"
#include "ui/GlobalNaviAction.h"
#include "ui/PageScrollView.h"
#include "ui/ZelPushRefreshHelper.h"

#include <cstdlib>
#include <filesystem>
#include <map>

using namespace platform;

namespace {

constexpr const char* kCameras = "poi/fetchAroundCameraTwelve";
constexpr const char* kEnforcement = "poi/fetchAroundDigitalPolice";
constexpr const char* kEvents = "poi/fetchAroundTenMessage";
constexpr const char* kRoads = "poi/fetchAroundRoadWithTwelveCamera";

// The near-by panel on a screen of its own, as the host opens it, with the device at the city's centre.
class NearbyTabsTest : public camerastest::CameraPageTest {
protected:
    // Uses EXPECT_ because an ASSERT_ cannot stand in a function that returns a value. A failure
    // therefore still returns, possibly with null, and the caller has to check the panel before
    // using it.
    std::shared_ptr<ItemNearElementView> openPanel() {
        EXPECT_TRUE(ScreenRegistry::shared().open(ItemNearElementView::kClassName));
        settleAll();
        auto panel = pageOnTop<ItemNearElementView>();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // Taps the tab with that title and lets the pager and the page's load finish.
    void tapTab(const std::string& title) {
        ASSERT_TRUE(tapText(title)) << title;
        settleAll();
    }
    // Waits until the page's pull-to-refresh load has ended.
    void waitForLoad(const ZelPushRefreshHelper& refresh) {
        // Ends on success and on failure alike, and at once if nothing is loading, so whatever
        // starts the load must come first.
        EXPECT_TRUE(
            waitForMain([&] { return refresh.currentState() != ZelPushRefreshHelper::StateLoading; }));
        settleAll();
    }
    // A path without requests is listed with 0, so comparing the whole map also proves that the
    // other pages stayed quiet.
    static std::map<std::string, size_t> loads() {
        std::map<std::string, size_t> counts;
        for (const char* path : {kCameras, kEnforcement, kEvents, kRoads})
            counts[path] = requestsTo(path).size();
        return counts;
    }
    // The notices over the roads list, by name.
    static std::vector<std::string> notices(ItemNearRoadView& page) {
        std::vector<std::string> shown;
        const std::pair<const char*, std::shared_ptr<View>> all[] = {
            {"fail", page.errFailView}, {"offline", page.errOffLineView}, {"nodata", page.errNoDataView}};
        for (const auto& [name, view] : all) {
            // A notice counts as shown when it is a child of the table; being taken out of the
            // table is what hides it. The names come in the fixed order of the array, whatever
            // order the views were added in.
            if (view->superview() == page.tb().get()) shown.push_back(name);
        }
        return shown;
    }
};

TEST_F(NearbyTabsTest, ATabTapRunsTheHostsCallbackThenThePagerScrollsToItsPage) {
    auto panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->cab()->currentIndex(), 0);
    // The tabs take the top 34 points and the pager has the rest. Its pages are 320 wide, so the
    // fourth one, index 3, rests at 3 * 320 = 960.
    EXPECT_EQ(panel->pageV()->frame(), Rect::make(0, 34, 320, panel->contentView->bounds().height() - 34));
    std::vector<std::string> log;
    // Notes the pager's offset at the moment of the call. Reading 0 there, and 960 only after the
    // tap has settled, proves that the callback comes before the scroll.
    panel->selectItemClick = [&] {
        log.push_back("click at " + std::to_string(int(panel->pageV()->scrollView().contentOffset().x)));
    };
    tapTab("附近道路");
    log.push_back("rest at " + std::to_string(int(panel->pageV()->scrollView().contentOffset().x)));
    EXPECT_EQ(log, (std::vector<std::string>{"click at 0", "rest at 960"}));
    EXPECT_EQ(panel->cab()->currentIndex(), 3);

    tapTab("附近道路");  // the chosen tab again still tells the host
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(host->shot(shotPath("near-by-roads")));
}

TEST_F(NearbyTabsTest, TheHostMovesTheSlideBarAndHearsItsTaps) {
    auto panel = openPanel();
    ASSERT_NE(panel, nullptr);
    int taps = 0;
    panel->barClick = [&] { ++taps; };
    const auto tapBar = [&] {
        // The centre is worked out anew for each tap, since the bar moves between the two states.
        EXPECT_TRUE(host->tap(testsupport::centreOnScreen(*panel->getSlideBar())));
        settleAll();
    };
    tapBar();
    EXPECT_EQ(taps, 1);
    panel->confiHideState();
    EXPECT_EQ(panel->getSlideBar()->frame().origin.y, 20);
    panel->confiShowState();
    EXPECT_EQ(panel->getSlideBar()->frame().origin.y, 0);
    // Calling an empty std::function throws, so the panel has to test the callback before it runs
    // it.
    panel->barClick = nullptr;
    tapBar();  // without a host callback the tap does nothing
}

TEST_F(NearbyTabsTest, EachPageLoadsTheFirstTimeItsTabIsChosenOnly) {
    auto panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // Opening the panel has already loaded the camera page, the one whose tab is chosen at the
    // start.
    EXPECT_EQ(loads(),
              (std::map<std::string, size_t>{{kCameras, 1}, {kEnforcement, 0}, {kEvents, 0}, {kRoads, 0}}));
    EXPECT_FALSE(panel->myNearCCTVView()->attachList().empty());

    for (const char* title : {"电子测速", "附近事件", "附近道路"}) tapTab(title);
    // Both loads are started by the tab taps above and must be over before the lists are read.
    waitForLoad(panel->myNearEyeView()->refreshObj());
    waitForLoad(panel->myNearRoadView()->refreshObj());
    // The events page comes with the events screens, which these tests do not hold: its tab loads nothing.
    EXPECT_EQ(panel->myNearEventView(), nullptr);
    const std::map<std::string, size_t> once{{kCameras, 1}, {kEnforcement, 1}, {kEvents, 0}, {kRoads, 1}};
    EXPECT_EQ(loads(), once);
    EXPECT_EQ(panel->myNearEyeView()->attachEyeList().size(), 6u);
    EXPECT_FALSE(panel->myNearRoadView()->attachRoadList().empty());

    // The second round goes through all four tabs, the starting one included, and must leave the
    // counts as they were.
    for (const char* title : {"附近监控", "电子测速", "附近事件", "附近道路"}) tapTab(title);
    EXPECT_EQ(loads(), once);
}

TEST_F(NearbyTabsTest, TheCameraGridLoadsTheTilesInViewAndATapOpensThatCamera) {
    for (double screenHeight : {568.0, 480.0}) {
        useScreenHeight(screenHeight);
        // The server outlives the round, so without this the second height would also count the
        // requests of the first.
        server().clearRequests();
        auto panel = openPanel();
        ASSERT_NE(panel, nullptr);
        auto& page = *panel->myNearCCTVView();
        ASSERT_GE(page.attachList().size(), 3u);
        // Waits for the pictures, so the snapshot count is complete when it is read and the shot
        // shows loaded tiles.
        ASSERT_TRUE(waitUntilLoaded(page.currentImgUrlList()));
        // Two rows of two to a screenful (the second screen finds them in the picture cache).
        if (screenHeight == 568) {
            EXPECT_EQ(snapshotRequests().size(), 4u);
        }
        EXPECT_EQ(page.currentImgUrlList()[1]->frame().size, (Size{148, 120}));
        camerastest::expectRoadAndCameraCaptions(page.grid(), page.attachList());
        EXPECT_TRUE(host->shot(shotPath("near-by-cameras-" + std::to_string(int(screenHeight)))));

        host->tap(testsupport::centreOnScreen(*page.currentImgUrlList()[1]));
        host->settle();
        const auto viewer = ItemCCTVNewContainerView::sharedContainer();
        ASSERT_NE(viewer->attachEty(), nullptr) << screenHeight;
        // The tap went to tile 1, so the viewer must hold camera 1 of the list; an id from another
        // place would mean tiles and cameras had got out of step.
        EXPECT_EQ(viewer->attachEty()->cctvID, page.attachList()[1]->cctvID) << screenHeight;
    }
}

TEST_F(NearbyTabsTest, TheRoadsPageShowsANoticeForAFailureForBeingOffLineAndForNoRoads) {
    struct Case {
        const char* what;
        std::optional<sampleserver::Fault> fault;  // none: an empty list
        std::vector<std::string> shown;
    };
    const Case cases[] = {{"failure", sampleserver::Fault::Refused, {"fail"}},
                          {"off-line", sampleserver::Fault::HtmlPage, {"offline"}},
                          {"no roads", std::nullopt, {"nodata"}}};
    for (const Case& c : cases) {
        if (c.fault) {
            server().setFault(kRoads, *c.fault);
        } else {
            // An empty list is a successful answer, so it needs a handler and not a fault. Nothing
            // puts the old handler back, so this case has to stay last: a later one would find no
            // roads after its reload.
            server().handle(
                kRoads, [](const sampleserver::Request&) { return sampleserver::Answer::ok(Json::array()); });
        }
        auto panel = openPanel();
        ASSERT_NE(panel, nullptr) << c.what;
        tapTab("附近道路");
        auto& roads = *panel->myNearRoadView();
        waitForLoad(roads.refreshObj());
        EXPECT_EQ(notices(roads), c.shown) << c.what;
        for (const auto& notice : roads.tb()->subviews()) {
            if (notice == roads.errFailView || notice == roads.errOffLineView ||
                notice == roads.errNoDataView) {
                // The notice has to cover the visible table from its top left corner, at the full
                // width of 320.
                EXPECT_EQ(notice->frame(), Rect::make(0, 0, 320, roads.tb()->bounds().height())) << c.what;
            }
        }
        EXPECT_TRUE(host->shot(shotPath(std::string("near-by-roads-") + c.what)));
        // The case without roads is left out here, as its handler would answer the reload with an
        // empty list again.
        if (c.fault) {
            server().setFault(kRoads, sampleserver::Fault::None);
            roads.refreshObj().triggerRefresh();  // the next load takes the notice away
            waitForLoad(roads.refreshObj());
            EXPECT_EQ(notices(roads), std::vector<std::string>{}) << c.what;
            EXPECT_FALSE(roads.attachRoadList().empty()) << c.what;
        }
        // Takes this panel away before the next case opens its own; a roads page that has loaded
        // once would not load again on a tab tap.
        GlobalNaviAction::PopViewControllerWithAnimate(false);
        host->wait(1);
    }
}

TEST_F(NearbyTabsTest, ARoadRowOpensThatRoadsCamerasAndTheBackActionRunsOnceBeforeThePop) {
    auto panel = openPanel();
    ASSERT_NE(panel, nullptr);
    tapTab("附近道路");
    auto& roads = *panel->myNearRoadView();
    waitForLoad(roads.refreshObj());
    ASSERT_FALSE(roads.attachRoadList().empty());
    // The row needs its cell, at its final place, before its centre can be worked out and tapped.
    host->wait(1);
    window->layoutIfNeeded();
    TableViewCell* row = roads.tb()->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(row, nullptr);
    host->tap(testsupport::centreOnScreen(*row));
    settleAll();
    auto* controller = dynamic_cast<NearRoadCCTVController*>(navigation->topViewController());
    ASSERT_NE(controller, nullptr);
    const auto& road = roads.attachRoadList()[0];
    EXPECT_EQ(controller->titleString(), road->roadName.value_or(""));
    // Compares pointers: the screen must hold the very road object of the list, not an equal copy.
    EXPECT_EQ(controller->mainV()->attachRoad(), road);
    EXPECT_FALSE(controller->mainV()->attachList().empty());

    int backs = 0;
    controller->backActionBlock = [&] {
        ++backs;
        // Still on top while the callback runs, so the pop has not happened yet. After the pop the
        // controller may be gone, which is why the checks below do not touch it.
        EXPECT_EQ(navigation->topViewController(), controller);
    };
    controller->backAction();
    settleAll();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(pageOnTop<ItemNearElementView>().get(), panel.get());
}

}  // namespace
