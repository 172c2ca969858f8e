// The page of one route: its grid, pager and station strip, the flip, and the edit menu.
#include "cameras/CameraTileCaption.h"
#include "cameras/CreateMyRouteCCTVView.h"
#include "cameras/CreateMyRouteCCTVViewController.h"
#include "cameras/CreateMyRouteView.h"
#include "cameras/CreateMyRouteViewCell.h"
#include "cameras/CreateMyRouteViewController.h"
#include "cameras/ItemGetServiceCCTVPopView.h"
#include "cameras/MyRouteController.h"
#include "cameras/MyRouteView.h"
#include "cameras/MyRouteViewController.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/scroll/ScrollView.h"
#include "tests/cameras/RouteScreenTest.h"
#include "tests/cameras/TileCaptions.h"
#include "tools/sample-server/LongAnswer.h"
#include "ui/CustomImageView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ImageUrlView.h"

#include <algorithm>

using platform::RunLoop;
using routetests::RouteScreenTest;

namespace {

// The order matters: the editor's slots and the IDs read back from the server are compared with
// this list position by position.
const std::vector<std::string> kThreeCameras{"20101", "20102", "20103"};

// Opens the page of a single route on the sample server and drives it through its two faces, its
// station strip and its edit menu. Most tests start with openRoute(), which saves a route, taps it
// in the list and waits for cameras and pictures; the others push a page themselves or hold back
// or lengthen the server's answer. getExampleData() then swaps in other cameras on the same page
// without a new request from the test. Results are read from the views and, for edits, from the
// server again.
class RoutePageTest : public RouteScreenTest {
protected:
    // The list, then the page of a route of these cameras saved on the server, with its pictures in.
    MyRouteView& openRoute(const std::vector<std::string>& ids, const std::string& name = "上班路线") {
        routeID = addRouteOnServer(name, ids);
        openList();
        // EXPECT is used here because ASSERT needs a function that returns void, and this one
        // returns a reference. That reference stays good while the page's controller is alive.
        EXPECT_TRUE(tapText(name));
        MyRouteView& page = *top<MyRouteViewController>()->mainView();
        // Both conditions are needed: the camera list arrives first and the pictures follow, and
        // editing the cameras is refused until every picture is in.
        EXPECT_TRUE(waitForMain([&] { return page.cctvEtys.size() == ids.size() && page.hasAllPictures(); }));
        settle();
        return page;
    }
    // The shown parts of the strip's stops that are `width` wide, where they stand on the strip, left to
    // right.
    static std::vector<platform::Rect> framesOf(const platform::View& strip, double width) {
        // The exact width picks the kind of part: 20 for markers, 108 for connectors, 128 for
        // names. Hidden parts are skipped, and frames are converted to the strip's own
        // coordinates, so its scrolled position does not affect them.
        std::vector<platform::Rect> frames;
        for (const auto& stop : strip.subviews())
            for (const auto& part : stop->subviews())
                if (!part->isHidden() && part->frame().width() == width)
                    frames.push_back(stop->convertRectToView(part->frame(), &strip));
        // Stops are reused as the selection moves, so their order among the subviews need not be
        // their order on the strip.
        std::ranges::sort(frames, {}, [](const platform::Rect& frame) { return frame.origin.x; });
        return frames;
    }
    // Cameras with nothing behind their picture addresses.
    EtyCCTVList camerasWithoutPictures(int count) const {
        // Each camera gets its index as its ID, so the cameras stay distinct although they share
        // one address.
        EtyCCTVList cameras;
        for (int i = 0; i < count; ++i)
            cameras.push_back(EtyCCTV::createNew("人民路", "路口" + std::to_string(i), std::to_string(i),
                                                 server().baseUrl() + "/pictures/none.jpg", {}, {}, {}));
        return cameras;
    }
    // Opens the menu by calling the edit action directly, then lets it settle so that the item is
    // in place when it is tapped.
    void chooseFromTheEditMenu(const std::string& item) {
        top<MyRouteViewController>()->naviEditClick();
        settle();
        EXPECT_TRUE(tapText(item)) << item;
    }

    // The ID the server gave the route, kept so that a test can read the route's cameras back
    // after an edit.
    std::string routeID;
};

}  // namespace

TEST_F(RoutePageTest, TheStripPlacesEachStopAndSelectingCameraTwoMovesStripAndPager) {
    MyRouteView& page = openRoute(kThreeCameras);
    EXPECT_EQ(top<MyRouteViewController>()->titleString(), "上班路线");
    const platform::View& strip = *page.bottomView;
    std::vector<double> markers, connectors, names;
    for (const auto& frame : framesOf(strip, 20)) markers.push_back(frame.origin.x);
    for (const auto& frame : framesOf(strip, 108)) connectors.push_back(frame.origin.x);
    for (const auto& frame : framesOf(strip, 128)) names.push_back(frame.origin.x);
    // Stops are 128 apart. A marker at 150 is 20 wide, so its connector starts at 170 and runs 108
    // to the next marker at 278. A name starting at 96 is centred on 160, as the marker is. The
    // last stop has no connector, hence two for three cameras.
    EXPECT_EQ(markers, (std::vector<double>{150, 278, 406}));
    EXPECT_EQ(connectors, (std::vector<double>{170, 298}));
    EXPECT_EQ(names, (std::vector<double>{96, 224, 352}));
    EXPECT_EQ(page.currentIndex, 0);

    page.changeViewWithAnimate(false);  // the pager face
    page.swipeLeft();
    page.swipeLeft();
    settle();
    EXPECT_EQ(page.currentIndex, 2);
    // Two stops of 128 move the strip by 256, which brings the marker of camera 2 from 406 to 150,
    // where the marker of camera 0 stood.
    EXPECT_EQ(page.bottomView->frame().origin.x, -256);
    EXPECT_EQ(page.topScroll->contentOffset().x, 2 * page.topScroll->bounds().width());
    EXPECT_EQ(page.lbCCTVRoadName->text(),
              *page.cctvEtys[2]->roadName + "（" + *page.cctvEtys[2]->cctvName + "）");
    EXPECT_TRUE(shot("route-page-pager-568"));
}

TEST_F(RoutePageTest, SwipesPastEitherEndChangeNothingAndAStopTapSelectsIt) {
    MyRouteView& page = openRoute(kThreeCameras);
    page.changeViewWithAnimate(false);
    page.swipeRight();
    EXPECT_EQ(page.currentIndex, 0);
    // Index 2 is the last of three cameras, so the swipe that follows has nowhere to go and the
    // strip stays at -256.
    page.setSelectedIndex(2);
    page.swipeLeft();
    settle();
    EXPECT_EQ(page.currentIndex, 2);
    EXPECT_EQ(page.bottomView->frame().origin.x, -256);
    // Stop 1 now stands left of the middle.
    const auto* stop1 = page.bottomView->viewWithTag(1);
    ASSERT_NE(stop1, nullptr);
    EXPECT_TRUE(tapView(*stop1));
    EXPECT_EQ(page.currentIndex, 1);
}

// A route of twenty thousand cameras (its three over and over, each copy a camera of its own): the strip
// has stops only around the selected camera, reused as the selection moves, each naming its camera.
TEST_F(RoutePageTest, TheStripOfTwentyThousandCamerasHasStopsOnlyAroundTheSelectedOne) {
    constexpr size_t kCameras = 20000;
    constexpr const char* kRouteCameras = "userroute/fetchRouteImageByRouteID";
    // The existing handler is captured while the arguments are built, before handle() puts the new
    // one in its place, so the new handler can pass the request on and lengthen the real answer.
    server().handle(kRouteCameras,
                    [served = server().handlerOf(kRouteCameras)](const sampleserver::Request& asked) {
                        return sampleserver::lengthened(served(asked), kCameras, "poiid");
                    });
    routeID = addRouteOnServer("长路线", kThreeCameras);
    openList();
    ASSERT_TRUE(tapText("长路线"));
    MyRouteView& page = *top<MyRouteViewController>()->mainView();
    // openRoute() does not fit here, since it waits for as many cameras as there are IDs, which is
    // three, and for all the pictures.
    ASSERT_TRUE(waitForMain([&] { return page.cctvEtys.size() == kCameras; }));
    settle();
    // Checks each stop's label against its camera and returns the indexes. It relies on the first
    // subview carrying the index as its tag and the last being the label; the cast throws if the
    // last is anything else.
    const auto stopsNamed = [&] {
        std::vector<std::string> names;
        for (const auto& stop : page.bottomView->subviews()) {
            const auto& name = dynamic_cast<const platform::Label&>(*stop->subviews().back());
            const size_t index = size_t(stop->subviews().front()->tag());
            EXPECT_EQ(name.text(), CameraTileCaption::textOf(*page.cctvEtys[index])) << index;
            names.push_back(std::to_string(index));
        }
        // This sorts text, not numbers, which gives the right order here because the indexes in
        // each expected list have equal length.
        std::ranges::sort(names);
        return names;
    };
    EXPECT_EQ(stopsNamed(), (std::vector<std::string>{"0", "1", "2"}));
    page.changeViewWithAnimate(false);
    // A long jump followed by a single step covers both ways of moving the selection, and both
    // must leave the stops matching their cameras.
    page.setSelectedIndex(15000);
    page.swipeLeft();
    settle();
    EXPECT_EQ(page.currentIndex, 15001);
    EXPECT_EQ(page.bottomView->frame().origin.x, -15001 * MyRouteView::perWidth);
    // The stops run from three before the selected camera to two after it: 15001 gives 14998 to
    // 15003. At camera 0 there is nothing before it, which leaves 0, 1 and 2.
    EXPECT_EQ(stopsNamed(), (std::vector<std::string>{"14998", "14999", "15000", "15001", "15002", "15003"}));
    // A stop that far along the strip still answers a tap.
    ASSERT_TRUE(tapView(*page.bottomView->viewWithTag(15002)));
    EXPECT_EQ(page.currentIndex, 15002);
}

TEST_F(RoutePageTest, TheFlipExchangesTheFacesAtOnceAndTurnsForOneAndAQuarterSeconds) {
    MyRouteView& page = openRoute(kThreeCameras);
    // The last subview is drawn on top, so its tag tells which face is showing.
    EXPECT_EQ(page.subviews().back()->tag(), MyRouteView::kGridFace);
    EXPECT_TRUE(shot("route-page-grid-568"));
    EXPECT_TRUE(tapView(*page.btnChangeView));  // settling runs the flip out
    EXPECT_EQ(page.subviews().back()->tag(), MyRouteView::kPagerFace);
    page.changeView();
    // No time has passed since changeView(), so the faces have changed places before the turn is
    // seen.
    EXPECT_EQ(page.subviews().back()->tag(), MyRouteView::kGridFace);
    // The two steps surround the 1.25 seconds: at 1.24 the animation still blocks the page, at
    // 1.26 it is over.
    RunLoop::main().advance(1.24);
    EXPECT_TRUE(platform::ViewAnimation::isUnderBlockingAnimation(page));
    RunLoop::main().advance(0.02);
    EXPECT_FALSE(platform::ViewAnimation::isUnderBlockingAnimation(page));
}

TEST_F(RoutePageTest, DeletingAsksFirstAndTheListNoLongerShowsTheRoute) {
    openRoute(kThreeCameras, "临时路线");
    chooseFromTheEditMenu("删除路线");
    EXPECT_TRUE(host->findText("确定删除该路线？"));
    // The log is cleared so that the check after cancelling sees only what cancelling caused.
    server().clearRequests();
    EXPECT_TRUE(tapText("取消"));
    EXPECT_FALSE(lastRequest("userroute/deleteUserRouteByRouteID"));
    EXPECT_NE(top<MyRouteViewController>(), nullptr);

    chooseFromTheEditMenu("删除路线");
    EXPECT_TRUE(tapText("确定"));
    EXPECT_EQ(toast(), "删除成功");
    // A confirmed delete closes the page, and the list it returns to has loaded again without the
    // route.
    ASSERT_NE(top<MyRouteController>(), nullptr);
    EXPECT_TRUE(routesOnServer().empty());
    EXPECT_FALSE(host->findText("临时路线"));
}

TEST_F(RoutePageTest, AFailedDeleteKeepsThePage) {
    openRoute(kThreeCameras);
    // The fault is set after the page has opened and touches only the delete, so the route itself
    // loads normally.
    server().setFault("userroute/deleteUserRouteByRouteID", sampleserver::Fault::Refused);
    chooseFromTheEditMenu("删除路线");
    EXPECT_TRUE(tapText("确定"));
    EXPECT_EQ(toast(), "删除失败");
    EXPECT_NE(top<MyRouteViewController>(), nullptr);
}

TEST_F(RoutePageTest, RenamingKeepsTheRoutesIdAndCamerasAndEndsOnItsNewPage) {
    openRoute(kThreeCameras);
    chooseFromTheEditMenu("修改名称");
    auto* step = top<CreateMyRouteViewController>();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->titleString(), "修改线路名称");
    step->contentV()->cell()->myRouteNameTextField->setText("新的路线");
    EXPECT_TRUE(tapText("确定"));
    EXPECT_EQ(toast(), "修改成功");
    auto* page = top<MyRouteViewController>();
    ASSERT_NE(page, nullptr);
    // The page on top after a rename is marked as edited and already carries the new title.
    EXPECT_TRUE(page->isEditState());
    EXPECT_EQ(page->titleString(), "新的路线");
    const auto routes = routesOnServer();
    ASSERT_EQ(routes.size(), 1u);
    // The same ID and a single route show that the rename changed the existing route instead of
    // adding a second one.
    EXPECT_EQ(routes[0]->myRouteID, routeID);
    EXPECT_EQ(routes[0]->myRouteName, "新的路线");
    std::vector<std::string> ids;
    for (const auto& camera : camerasOnServer(routeID)) ids.push_back(*camera->cctvID);
    EXPECT_EQ(ids, kThreeCameras);
    // Going back from the new page leads straight to the list, not to the naming step or the page
    // with the old name.
    page->backAction();
    settle();
    EXPECT_NE(top<MyRouteController>(), nullptr);
}

// Renamed while its cameras are still on their way (or after they failed to load), a route keeps
// its cameras on the server: the rename never goes out with a camera list the page does not know.
TEST_F(RoutePageTest, RenamingBeforeTheCamerasHaveLoadedLeavesTheCamerasOnTheServer) {
    routeID = addRouteOnServer("上班路线", kThreeCameras);
    openList();
    // The hold starts after the list has loaded and before the route is tapped, so it catches the
    // page's request for its cameras.
    const auto held = testsupport::HeldAnswers::holdAsServed(server(), "userroute/fetchRouteImageByRouteID");
    // While the cameras' answer is held the network is never quiet, so these steps settle the
    // animations only.
    const auto tapWhileHeld = [&](const std::string& text) {
        const auto point = host->findText(text);
        // A failed ASSERT leaves only this lambda, not the test, so the steps after each tap check
        // the screen again.
        ASSERT_TRUE(point) << text;
        host->tap(*point);
        host->settle();
    };
    tapWhileHeld("上班路线");
    // Makes sure the request has reached the server and is being held before the rename begins;
    // otherwise the cameras could still arrive in time.
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    ASSERT_NE(top<MyRouteViewController>(), nullptr);
    top<MyRouteViewController>()->naviEditClick();
    host->settle();
    tapWhileHeld("修改名称");
    auto* step = top<CreateMyRouteViewController>();
    ASSERT_NE(step, nullptr);
    // The naming step's cell is needed next, so the window is laid out first.
    window->layoutIfNeeded();
    ASSERT_NE(step->contentV()->cell(), nullptr);
    step->contentV()->cell()->myRouteNameTextField->setText("新的路线");
    tapWhileHeld("确定");
    ASSERT_TRUE(waitForMain([] { return !platform::ProgressHUD::isVisible(); }));
    EXPECT_EQ(toast(), "修改失败");
    // The answer is released before settle(), which could not come to rest while it was held. The
    // check for edit requests comes after it, so a rename sent late, once the cameras arrive,
    // would also be caught.
    held->release();
    settle();
    EXPECT_TRUE(requestsTo("userroute/editUserRoute").empty());

    std::vector<std::string> ids;
    for (const auto& camera : camerasOnServer(routeID)) ids.push_back(camera->cctvID.value_or(""));
    EXPECT_EQ(ids, kThreeCameras);
}

TEST_F(RoutePageTest, ChangingCamerasWaitsForEveryPictureThenStartsFromTheRoutesSlots) {
    MyRouteView& page = openRoute(kThreeCameras);
    chooseFromTheEditMenu("修改路径");
    auto* editor = top<CreateMyRouteCCTVViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->titleString(), "修改路径");
    const auto& slots = editor->contentV()->imgv;
    // The slots are filled in the route's order, and the fourth stays empty because the route has
    // three cameras.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(slots[i]->imageID(), kThreeCameras[i]);
    EXPECT_TRUE(slots[3]->isEmpty());
    GlobalNaviAction::PopViewController();
    settle();

    page.getExampleData(camerasWithoutPictures(2));
    // Both loads have ended without a picture by now, so the refusal below comes from missing
    // pictures and not only from loads still running.
    EXPECT_TRUE(waitForMain(
        [&] { return !page.grid()->tileView(0)->isGetting() && !page.grid()->tileView(1)->isGetting(); }));
    chooseFromTheEditMenu("修改路径");
    EXPECT_TRUE(host->findText("请等待照片加载完成"));
    EXPECT_NE(top<MyRouteViewController>(), nullptr);
}

TEST_F(RoutePageTest, ACameraWithoutAPictureKeepsItsSlotSoSavingKeepsIt) {
    auto route = EtyMyRoute::createNew("上班路线", addRouteOnServer("上班路线", kThreeCameras));
    route->myRouteCCTVEtys = std::make_shared<EtyCCTVList>(camerasOnServer(*route->myRouteID));
    // One null picture is passed for each camera, as if none had loaded. The route and its cameras
    // are put together by hand, because the page's own menu would not open the editor in this
    // state.
    auto editor = CreateMyRouteCCTVViewController::initsFromEdit(route, {nullptr, nullptr, nullptr});
    GlobalNaviAction::PushController(editor);
    settle();
    for (size_t i = 0; i < 3; ++i) {
        // A slot counts as filled because it has a camera, whether or not a picture came with it,
        // and it still shows an image.
        EXPECT_FALSE(editor->contentV()->imgv[i]->isEmpty());
        EXPECT_NE(editor->contentV()->imgv[i]->image(), nullptr);
    }
    editor->commitClick();
    settle();
    EXPECT_EQ(toast(), "修改成功");
    std::vector<std::string> ids;
    for (const auto& camera : camerasOnServer(*route->myRouteID)) ids.push_back(*camera->cctvID);
    // Had a slot without a picture been treated as empty, saving would have dropped its camera
    // from the route.
    EXPECT_EQ(ids, kThreeCameras);
}

TEST_F(RoutePageTest, TheGridIsTallEnoughToPullOnTheShortScreen) {
    useScreenHeight(480);
    MyRouteView& page = openRoute(kThreeCameras);
    EXPECT_TRUE(shot("route-page-grid-480"));
    page.changeViewWithAnimate(false);
    settle();
    EXPECT_TRUE(shot("route-page-pager-480"));
    const double h = page.contentScroll->bounds().height();
    // Where the captions of a row end: two lines in a 40-point box 126 points under a tile centred in
    // its half-screen cell, which hangs below the cell.
    const auto captionsEnd = [h](int row) { return (h / 2 - 120) / 2 - 2 + row * h / 2 + 126 + 40; };
    struct Case {
        int cameras;
        double height;
    };
    // Two cameras share a row of half the height, so five need three rows and four need two. With
    // h = 400, five give max(600, 604) = 604 and four give max(401, 404) = 404. The extra point in
    // h + 1 keeps the content taller than the view, so even an empty grid can be pulled.
    for (const Case c : {Case{5, std::max(3 * h / 2, captionsEnd(2))},
                         Case{4, std::max(h + 1, captionsEnd(1))}, Case{0, h + 1}}) {
        page.getExampleData(camerasWithoutPictures(c.cameras));
        EXPECT_EQ(page.contentScroll->contentSize().height, c.height) << c.cameras;
    }
}

TEST_F(RoutePageTest, GridTilesNameTheRoadAndTheCameraOnBothScreens) {
    for (const double height : {568.0, 480.0}) {
        useScreenHeight(height);
        MyRouteView& page = openRoute(kThreeCameras);
        page.getExampleData(camerasWithoutPictures(6));
        camerastest::expectRoadAndCameraCaptions(*page.grid(), page.cctvEtys);
        // Back to the root without animation, so that the next height starts with a newly opened
        // list and page.
        navigation->popToRootViewController(false);
    }
}

// The example's grid scrolls far enough that its last row's two-line captions show whole at its end,
// on both screens.
TEST_F(RoutePageTest, TheExamplesLastCaptionsLieInsideItsGridAtTheEnd) {
    for (const double height : {568.0, 480.0}) {
        useScreenHeight(height);
        openList();
        ASSERT_TRUE(tapText("示范路线：火车站—中山路东段"));
        MyRouteView& page = *top<MyRouteViewController>()->mainView();
        ASSERT_TRUE(waitForMain([&] { return page.grid()->tileCount() > 0; }));
        platform::ScrollView& grid = *page.contentScroll;
        // The furthest offset is the content height less the visible height; the maximum with 0
        // covers content shorter than the view.
        grid.setContentOffset({0, std::max(0.0, grid.contentSize().height - grid.bounds().height())});
        page.grid()->rest();  // as a drag coming to rest there does
        settle();
        const int count = page.grid()->tileCount();
        // Starts at the first tile of the last row, for odd and even counts alike: 7 tiles give 6
        // / 2 * 2 = 6, one tile, and 8 give 7 / 2 * 2 = 6, two tiles.
        for (int index = (count - 1) / 2 * 2; index < count; ++index) {
            const auto tile = page.grid()->tileView(index);
            ASSERT_NE(tile, nullptr) << index;
            const auto* caption = testsupport::subviewOfType<platform::Label>(*tile);
            ASSERT_NE(caption, nullptr) << index;
            const platform::Rect box = caption->convertRectToView(caption->bounds(), &grid);
            // The caption has to end inside the scrollable content and, in the next check, inside
            // the part visible at this offset.
            EXPECT_LE(box.maxY(), grid.contentSize().height) << index << " at " << height;
            EXPECT_LE(box.maxY(), grid.bounds().maxY()) << index << " at " << height;
        }
        EXPECT_TRUE(shot("route-example-end-" + std::to_string(int(height))));
        navigation->popToRootViewController(false);
    }
}

TEST_F(RoutePageTest, AnEmptyRouteShowsAnEmptyPageAndSelectsNothing) {
    MyRouteView& page = openRoute(kThreeCameras);
    page.getExampleData({});
    // -1 means that no camera is selected. The swipes below must leave it there, since a step to 0
    // would point past the end of an empty list.
    EXPECT_EQ(page.currentIndex, -1);
    EXPECT_EQ(page.lbCCTVRoadName->text(), "");
    EXPECT_EQ(page.grid()->tileCount(), 0);
    page.swipeLeft();
    page.swipeRight();
    EXPECT_EQ(page.currentIndex, -1);
}

TEST_F(RoutePageTest, ATapOnAGridPictureOpensThePopUpPagerAtThatCamera) {
    MyRouteView& page = openRoute(kThreeCameras);
    EXPECT_TRUE(tapView(*page.grid()->tileView(1)));
    std::shared_ptr<ItemGetServiceCCTVPopView> pager;
    // The pop-up is added as a subview of the page, so it is looked for by type among the page's
    // children.
    for (const auto& view : page.subviews())
        if (auto found = std::dynamic_pointer_cast<ItemGetServiceCCTVPopView>(view)) pager = found;
    ASSERT_NE(pager, nullptr);
    // This compares pointers: the pop-up works on the page's own camera object, not on a copy.
    EXPECT_EQ(pager->selectedEty, page.cctvEtys[1]);
    EXPECT_EQ(pager->attachList.size(), 3u);
    EXPECT_NE(page.cctvEtys[1]->tempGetImg, nullptr);  // the grid's picture, for the pager to reuse
    EXPECT_TRUE(shot("route-page-pop-pager-568"));
}

TEST_F(RoutePageTest, APageFromPlayModeReportsADeleteAndLeavesTheNavigationToItsOpener) {
    routeID = addRouteOnServer("上班路线", kThreeCameras);
    auto page = MyRouteViewController::initwithMyRouteEty(routesOnServer().front());
    // Style 1 is set before the page is pushed. In this style a delete calls deleteCompleted and
    // the page stays on top, unlike the ordinary page, which returns to the list.
    page->changeStyleType(1);
    int deletes = 0;
    page->deleteCompleted = [&] { ++deletes; };
    GlobalNaviAction::PushController(page);
    settle();
    chooseFromTheEditMenu("删除路线");
    EXPECT_TRUE(tapText("确定"));
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(top<MyRouteViewController>(), page.get());
    page->backAction();  // back goes back like on any other screen
    settle();
    // The page was pushed straight onto the root without opening the list, so going back leaves a
    // depth of one.
    EXPECT_EQ(depth(), 1u);
}
