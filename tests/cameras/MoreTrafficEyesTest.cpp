/*
 * Tests the enforcement-camera screen, which shows one set of records as a list grouped by region
 * and as markers on a map beside it. A test puts the records into the shared model, opens the
 * screen through the registry, and then follows rows, markers and callouts between the two pages
 * by index and scroll offset. The records and the location provider have to be in place before the
 * screen opens. The later tests follow the position: the map's first centring, the fix kept in the
 * model, and the moment the location manager stops.
 */
#include "api/GlobalDatas.h"
#include "cameras/CellEtyDigitalPolice.h"
#include "cameras/EyeMKAnnotationView.h"
#include "cameras/ItemMoreEyeController.h"
#include "cameras/ItemMoreEyeMapView.h"
#include "cameras/ItemMoreEyeView.h"
#include "cameras/ItemNearEyeView.h"
#include "cameras/POI.h"
#include "model/EtyModal.h"
#include "platform/core/NumberFormat.h"
#include "platform/services/ScriptedLocationProvider.h"
#include "platform/services/map/CalloutView.h"
#include "platform/services/map/UserLocation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/cameras/MapScreenFixture.h"
#include "ui/GlobalNaviAction.h"

#include <cmath>
#include <functional>

using namespace platform;

namespace {

// Serves both as the device's position and as the point the test cameras are spread around, so the
// cameras lie close to the user.
constexpr Coordinate2D kCentre{29.8850, 118.4350};

// Builds a record whose limit and place follow from step. Step 7 gives a limit of 60, no shift in
// longitude (7 % 7 is 0) and 0.006 of a degree in latitude (7 % 5 is 2).
std::shared_ptr<EtyTrafficEyes> camera(const std::string& name, std::optional<std::string> region,
                                       std::optional<std::string> type = "4001", int step = 0) {
    auto eyes = std::make_shared<EtyTrafficEyes>();
    eyes->trafficEyeName = name;
    eyes->region = std::move(region);
    eyes->trafficEyeType = std::move(type);
    // The part before the bar is the number that the marker shows on the map; the rest is
    // descriptive text.
    eyes->remark = std::to_string(40 + 10 * (step % 5)) + "|闯红灯抓拍";
    eyes->x = std::to_string(kCentre.longitude + 0.004 * (step % 7));
    eyes->y = std::to_string(kCentre.latitude + 0.003 * (step % 5));
    return eyes;
}

// The enforcement-camera screen over a data set the test puts in the model, on the sample city's map.
class MoreTrafficEyesTest : public maptest::MapScreenTest {
protected:
    // The model is renewed after the base set-up, so that records and fixes of an earlier test are
    // gone before this test's position is set.
    void SetUp() override {
        MapScreenTest::SetUp();
        EtyModal::resetSharedModalForNewRun();
        standAt(kCentre);
    }

    void useCameras(EtyTrafficEyesList cameras) {
        EtyModal::sharedModal().setLocaltrafficDatas(
            std::make_shared<EtyTrafficEyesList>(std::move(cameras)));
    }
    // Opens the screen as the host does and lets the push and the first fix finish.
    std::shared_ptr<ItemMoreEyeView> openScreen() {
        EXPECT_TRUE(ScreenRegistry::shared().open(ItemMoreEyeController::kClassName));
        rest();
        auto* controller = dynamic_cast<ItemMoreEyeController*>(navigation->topViewController());
        EXPECT_NE(controller, nullptr);
        return controller ? controller->contentV() : nullptr;
    }
    // Asks the data source and not the visible header views, so that sections scrolled out of
    // sight are included. A section without a title gives an empty string.
    static std::vector<std::string> headers(ItemMoreEyeView& screen) {
        std::vector<std::string> titles;
        auto& table = *screen.tbDataTableView;
        for (int section = 0; section < table.numberOfSections(); ++section)
            titles.push_back(table.dataSource()->titleForHeaderInSection(table, section).value_or(""));
        return titles;
    }
    // The row is scrolled into view and laid out first, because a table has cells just for the
    // rows it shows. The assertion leaves this helper only; the calling test goes on.
    void tapRow(ItemMoreEyeView& screen, IndexPath path) {
        screen.tbDataTableView->scrollToRowAtIndexPath(path, TableViewScrollPosition::Middle, false);
        window->layoutIfNeeded();
        TableViewCell* cell = screen.tbDataTableView->cellForRowAtIndexPath(path);
        ASSERT_NE(cell, nullptr);
        tap(*cell);
        rest();
    }
    // The row's top stands at the top of the list.
    static bool rowAtTop(ItemMoreEyeView& screen, IndexPath path) {
        const auto& table = *screen.tbDataTableView;
        return std::abs(table.rectForRowAtIndexPath(path).origin.y - table.contentOffset().y) < 0.5;
    }
};

// The regions come as A, B, A, so the third camera must join the first group instead of starting
// another. The map keeps the same grouping, which lets a section and row number find a marker.
TEST_F(MoreTrafficEyesTest, CamerasGroupByRegionInTheOrderRegionsFirstOccur) {
    const auto first = camera("一号测速", "A"), second = camera("二号测速", "B"),
               third = camera("三号测速", "A");
    useCameras({first, second, third});
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    auto* controller = dynamic_cast<ItemMoreEyeController*>(navigation->topViewController());
    EXPECT_EQ(controller->titleString(), "电子测速");

    EXPECT_EQ(headers(*screen), (std::vector<std::string>{"A（2个）", "B（1个）"}));
    const auto& regions = screen->regionArray();
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0]->eyesArray, (EtyTrafficEyesList{first, third}));
    EXPECT_EQ(regions[1]->eyesArray, (EtyTrafficEyesList{second}));
    auto* row = dynamic_cast<CellEtyDigitalPolice*>(screen->tbDataTableView->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameLb->text(), "三号测速");

    const auto& lists = screen->mapView()->anLists();
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[0].size(), 2u);
    ASSERT_EQ(lists[1].size(), 1u);
    EXPECT_EQ(lists[0][1]->attachObj, third);
    // The tag holds the index of the region, not of the camera: both markers of A have 0 and the
    // one of B has 1.
    EXPECT_EQ(lists[0][1]->tag, 0);
    EXPECT_EQ(lists[1][0]->tag, 1);
    EXPECT_EQ(lists[1][0]->titleText, "二号测速");
    EXPECT_EQ(lists[1][0]->subtitleText, "B");
    // Drawn where the record says, with no change of datum.
    EXPECT_NEAR(lists[0][1]->coordinate().latitude, std::stod(*third->y), 1e-5);
    EXPECT_NEAR(lists[0][1]->coordinate().longitude, std::stod(*third->x), 1e-5);
    EXPECT_EQ(screen->mapView()->theMapView()->annotations().size(), 4u);  // three cameras and the user
}

TEST_F(MoreTrafficEyesTest, MissingRegionsAndBadCoordinatesAndAnEmptySetStillMakeAScreen) {
    auto strayed = camera("无区域", std::nullopt);
    strayed->x = "east";
    strayed->y = std::nullopt;
    // The list mixes a camera without a region, a null entry and a camera whose region is empty.
    // The null is dropped and the other two share one nameless group, hence a single header with a
    // count of 2.
    useCameras({strayed, nullptr, camera("有区域", "")});
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(headers(*screen), (std::vector<std::string>{"（2个）"}));
    const auto& point = screen->mapView()->anLists().at(0).at(0);
    // Neither \"east\" nor a missing value can be read as a number, and both coordinates fall back
    // to 0 instead of stopping the screen.
    EXPECT_EQ(point->coordinate(), (Coordinate2D{0, 0}));
    GlobalNaviAction::PopViewControllerWithAnimate(false);
    rest();

    useCameras({});
    screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->tbDataTableView->numberOfSections(), 0);
    EXPECT_EQ(screen->mapView()->theMapView()->annotations().size(), 1u);  // only the user
    screen->mapView()->setSelectPOIWithNumber(0, 0);                       // nothing to select
    // Indices beyond the data must be ignored: nothing is selected and the view stays on the list
    // page at offset 0.
    screen->setSelectEyeWithNumber(3, 2);
    rest();
    EXPECT_EQ(screen->scollView->contentOffset().x, 0);
}

TEST_F(MoreTrafficEyesTest, ARowOpensItsCalloutAndTheCalloutButtonBringsTheRowToTheTop) {
    EtyTrafficEyesList cameras;
    const char* regions[] = {"A", "B", "C"};
    // Thirty cameras dealt out to three regions give ten rows each, enough for the list to scroll.
    // Section 1, row 2 is camera 1 + 3 * 2 = 7, the one expected below.
    for (int i = 0; i < 30; ++i)
        cameras.push_back(camera("测速点" + std::to_string(i), regions[i % 3], "4001", i));
    useCameras(cameras);
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->scollView->contentOffset().x, 0);

    tapRow(*screen, {1, 2});
    // The pages are 320 wide and lie side by side, so offset 0 is the list and 320 is the map.
    EXPECT_EQ(screen->scollView->contentOffset().x, 320);
    const auto& chosen = screen->mapView()->anLists()[1][2];
    EXPECT_EQ(chosen->attachObj, cameras[7]);
    auto& map = *screen->mapView()->theMapView();
    ASSERT_EQ(map.selectedAnnotations().size(), 1u);
    EXPECT_EQ(map.selectedAnnotations()[0], chosen);
    ASSERT_NE(map.shownCallout(), nullptr);
    EXPECT_TRUE(host->findText("测速点7").has_value());
    EXPECT_TRUE(host->shot(shotPath("more-eyes-callout")));

    auto* view = map.viewForAnnotation(*chosen);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->leftCalloutAccessoryView(), nullptr);
    // Puts the list back at its start, so that the row found at the top afterwards was brought
    // there by the callout's button and not by the earlier tap.
    screen->tbDataTableView->setContentOffset({0, 0});
    tap(*view->leftCalloutAccessoryView());
    rest();
    EXPECT_EQ(screen->scollView->contentOffset().x, 0);
    EXPECT_TRUE(rowAtTop(*screen, {1, 2}));
    EXPECT_GT(screen->tbDataTableView->contentOffset().y, 0);
}

TEST_F(MoreTrafficEyesTest, MarkersFollowTheRoadClassAndStandOnTheirPointWithTheLimitOnThem) {
    struct Case {
        std::optional<std::string> type;
        const char* icon;
    };
    // An empty or missing type is drawn like 4001, while 4002 and 4003 share the second picture.
    const Case cases[] = {{"4001", "poiTrafficEyeNew"},
                          {"", "poiTrafficEyeNew"},
                          {std::nullopt, "poiTrafficEyeNew"},
                          {"4002", "poiTrafficEyeNew2"},
                          {"4003", "poiTrafficEyeNew2"}};
    EtyTrafficEyesList cameras;
    for (const Case& c : cases) cameras.push_back(camera("测速", "A", c.type, 0));
    useCameras(cameras);
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Moves to the map page first, so that the map is on the screen and laid out when its marker
    // views are asked for.
    screen->slideLeft();
    rest();
    window->layoutIfNeeded();
    const auto& points = screen->mapView()->anLists().at(0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_STREQ(ItemMoreEyeMapView::iconNameForType(cases[i].type), cases[i].icon);
        auto* marker = dynamic_cast<EyeMKAnnotationView*>(
            screen->mapView()->theMapView()->viewForAnnotation(*points[i]));
        ASSERT_NE(marker, nullptr) << i;
        EXPECT_EQ(marker->myImg(), imageNamed(cases[i].icon)) << i;
        EXPECT_EQ(marker->bounds().size, (Size{40, 40}));
        // The marker is 40 high, and moving its centre up by 20 sets its lower edge on the
        // camera's point.
        EXPECT_EQ(marker->centerOffset(), (Point{0, -20}));
        EXPECT_EQ(marker->textLabel()->text(), "40");
        EXPECT_TRUE(marker->canShowCallout());
    }
}

TEST_F(MoreTrafficEyesTest, PagesAndSlideButtonsFitTheScreenHeight) {
    struct Case {
        double screenHeight, pageHeight, buttonY;
        const char* shot;
    };
    // A page is the screen height less 64, so 568 gives 504 and 480 gives 416. The 55-point button
    // is centred on it: (504 - 55) / 2 = 224.5 and (416 - 55) / 2 = 180.5.
    const Case cases[] = {{568, 504, 224.5, "more-eyes-568"}, {480, 416, 180.5, "more-eyes-480"}};
    const char* regions[] = {"城东区", "城西区", "开发区"};
    EtyTrafficEyesList cameras;
    for (int i = 0; i < 9; ++i)
        cameras.push_back(
            camera("人民路测速点" + std::to_string(i), regions[i % 3], i % 2 ? "4002" : "4001", i));
    for (const Case& c : cases) {
        useScreenHeight(c.screenHeight);
        useCameras(cameras);
        auto screen = openScreen();
        ASSERT_NE(screen, nullptr);
        const auto& map = *screen->mapView();
        EXPECT_EQ(map.frame(), Rect::make(320, 0, 320, c.pageHeight)) << c.screenHeight;
        // On the list the button touches the right edge, 286 + 34 = 320. Its counterpart on the
        // map page starts at 0, so each sits on the side where the other page lies.
        EXPECT_EQ(screen->leftBtn()->frame(), Rect::make(286, c.buttonY, 34, 55)) << c.screenHeight;
        EXPECT_EQ(screen->rightBtn()->frame(), Rect::make(0, c.buttonY, 34, 55)) << c.screenHeight;
        EXPECT_EQ(screen->leftBtn()->superview(), screen->tableBackView.get());
        EXPECT_EQ(screen->rightBtn()->superview(), &map);
        EXPECT_EQ(screen->scollView->contentSize(), (Size{640, c.pageHeight}));
        // The slide button covers no row's road class.
        const Rect button = screen->leftBtn()->frame();
        const auto rows = screen->tbDataTableView->visibleCells();
        ASSERT_FALSE(rows.empty());
        for (auto* row : rows) {
            // Forces a fresh layout of the row, since the label's frame is read directly and must
            // be up to date.
            row->setNeedsLayout();
            row->layoutIfNeeded();
            const auto* cell = dynamic_cast<const CellEtyDigitalPolice*>(row);
            ASSERT_NE(cell, nullptr);
            const Rect roadClass =
                cell->addressLb->convertRectToView(cell->addressLb->bounds(), screen->tableBackView.get());
            // An empty box would intersect nothing, so the width is checked first to keep the next
            // check meaningful.
            EXPECT_GT(roadClass.width(), 0);
            EXPECT_FALSE(roadClass.intersects(button)) << cell->addressLb->text() << " " << c.screenHeight;
        }
        EXPECT_TRUE(host->shot(shotPath(std::string(c.shot) + "-list")));

        tap(*screen->leftBtn());
        rest();
        EXPECT_EQ(screen->scollView->contentOffset().x, 320);
        EXPECT_TRUE(waitForTiles(*map.theMapView()));
        rest();
        EXPECT_TRUE(host->shot(shotPath(std::string(c.shot) + "-map")));
        tap(*screen->rightBtn());
        rest();
        EXPECT_EQ(screen->scollView->contentOffset().x, 0);
    }
}

TEST_F(MoreTrafficEyesTest, TheMapCentresOnTheFirstPositionOnlyAndKeepsTheModelUpToDate) {
    useCameras({camera("一号测速", "A")});
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    auto& page = *screen->mapView();
    EXPECT_TRUE(page.beenGetLocation());
    EXPECT_TRUE(EtyModal::sharedModal().beenGetLocation);
    auto& map = *page.theMapView();
    const Coordinate2D first = map.userLocation()->coordinate();
    EXPECT_NEAR(map.centerCoordinate().latitude, first.latitude, 1e-5);  // single-precision centring
    // Accepts a span from 0 to 0.1 degrees, as the map may fit the requested region to the shape
    // of its view.
    EXPECT_NEAR(map.region().span.latitudeDelta, 0.05, 0.05);
    EXPECT_EQ(map.userLocation()->title(), "您现在的位置");
    EXPECT_FALSE(page.locationManager().isUpdatingLocation());  // one fresh fix per screen

    // Shifts the map by hand before the second position arrives. If that position centred the map
    // again, the shift would be lost and the check below would notice.
    map.setCenterCoordinate({first.latitude + 0.02, first.longitude});
    const Coordinate2D moved{first.latitude + 0.01, first.longitude + 0.01};
    UserLocation update;
    update.setLocation(Location{moved, 10, RunLoop::main().currentDate()});
    map.updateLocationData(update);
    // The delegate is called directly, so the screen's handler is sure to have run with the new
    // position before the checks.
    map.delegate()->didUpdateUserLocation(map, *map.userLocation());
    rest();
    EXPECT_NEAR(map.centerCoordinate().latitude, first.latitude + 0.02, 1e-6);  // not centred again
    EXPECT_EQ(EtyModal::sharedModal().currentCoor(), kCentre);  // the device's fix, not the map's dot
}

// The map's dot stands in the map's own datum; the near-by lists go on asking for the device's fix.
TEST_F(MoreTrafficEyesTest, AfterThisScreenTheNearbyListsAskForTheDevicesFix) {
    useCameras({camera("一号测速", "A")});
    ASSERT_NE(openScreen(), nullptr);
    GlobalNaviAction::PopViewController();
    rest();
    ASSERT_EQ(navigation->topViewController(), navigation->viewControllers().front().get());

    // The request is sent from outside the camera screen, after it has been left, and its fields
    // show which position the model kept. They are compared as text with six decimals, the form in
    // which they are sent.
    testsupport::fetchList<EtyCCTV>(GlobalDatas::getNearCCTV2);
    const auto request = lastRequest("poi/fetchAroundCameraTwelve");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->field("lat"), platform::formatFixed6(kCentre.latitude));
    EXPECT_EQ(request->field("lng"), platform::formatFixed6(kCentre.longitude));
}

TEST_F(MoreTrafficEyesTest, TheNearbyListsMoreRowOpensThisScreen) {
    useCameras({camera("一号测速", "A")});
    auto page = ItemNearEyeView::initView();
    ASSERT_NE(page, nullptr);
    // The near-by page is placed straight in the root view and laid out, because its table needs a
    // size before it has a first row to tap.
    root->addSubview(page);
    window->layoutIfNeeded();
    TableViewCell* more = page->tbV()->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(more, nullptr);
    tap(*more);
    rest();
    auto* controller = dynamic_cast<ItemMoreEyeController*>(navigation->topViewController());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(headers(*controller->contentV()), (std::vector<std::string>{"A（1个）"}));
}

TEST_F(MoreTrafficEyesTest, ItsLocationManagerStopsAtTheFirstFreshFixOrWhenLocatingIsDenied) {
    struct Case {
        const char* what;
        std::function<void(ScriptedLocationProvider&)> happen;
        bool stillUpdating;
    };
    // Makes an action that delivers a fix dated the given number of seconds back. The ages 31 and
    // 29 lie on either side of the limit between a stale fix and a fresh one.
    const auto fixAged = [](double seconds) {
        return [seconds](ScriptedLocationProvider& provider) {
            provider.pushLocations({{kCentre, 10, RunLoop::main().currentDate().addingSeconds(-seconds)}});
        };
    };
    const Case cases[] = {
        {"a cached fix 31 s old", fixAged(31), true},
        {"a fix 29 s old", fixAged(29), false},
        {"locating denied", [](ScriptedLocationProvider& p) { p.pushFailure(LocationError::Denied); }, false},
        {"no fix for now", [](ScriptedLocationProvider& p) { p.pushFailure(LocationError::LocationUnknown); },
         true},
    };
    useCameras({camera("一号测速", "A")});
    for (const Case& c : cases) {
        // Replaces the provider from the set-up with one that has no position yet. With the
        // earlier one a fresh fix would arrive on opening and end the updates before the case
        // begins.
        auto provider = std::make_shared<ScriptedLocationProvider>();
        LocationProvider::setShared(provider);
        auto screen = openScreen();
        ASSERT_NE(screen, nullptr) << c.what;
        // Shows that updates are running before the event, so that a stopped manager afterwards is
        // the result of the event itself.
        EXPECT_TRUE(screen->mapView()->locationManager().isUpdatingLocation()) << c.what;
        c.happen(*provider);
        rest();
        EXPECT_EQ(screen->mapView()->locationManager().isUpdatingLocation(), c.stillUpdating) << c.what;
        // Leaves the screen so that the next round opens a new one, whose location manager starts
        // afresh with the next provider.
        GlobalNaviAction::PopViewControllerWithAnimate(false);
        rest();
    }
}

}  // namespace
