/*
 * Exercises what lies over and around the diagram pictures: position markers, camera and event
 * icons, the sliding road list, the button grid and the page dots. The fixture loads the diagram
 * data before each test, and openSettled then opens the overview and waits for its first colouring
 * and for quiet, so later checks do not race the opening. From there the tests act as a user
 * would, with taps, drags, pushed positions and waits on the host, and read the result from the
 * screen's own maps, views and flags. Two tests go on into the full view, which opens from a tap
 * on a picture.
 */
#include "tests/diagrams/DiagramScreenTest.h"

#include "cameras/NearRoadCCTVController.h"
#include "cameras/NearRoadCCTVView.h"
#include "diagrams/CellEtyRoadSearchSelected.h"
#include "diagrams/SimPicUserBlinkView.h"
#include "model/GlobalObjEty.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/PageScrollView.h"
#include "ui/QueryPopView.h"
#include "ui/ZelTableView.h"

#include <set>

using namespace platform;
using testsupport::DiagramScreenTest;

namespace {

// Both positions share one longitude and differ only in latitude, so on the main diagram a move
// between them is checked through y alone.
constexpr Coordinate2D kOldTown{29.8890, 118.4400};   // on the main and the old-town diagrams
constexpr Coordinate2D kLakeSide{29.9300, 118.4400};  // on the main and the lake diagrams
// Screen points, tapped by position and not through a control. On the 320-point wide screen the
// two mirror each other: 23 from the left edge, and 320 - 297 = 23 from the right.
constexpr Point kBackButton{23, 42};
constexpr Point kSearchButton{297, 42};

class DiagramOverlays : public DiagramScreenTest {
protected:
    // The base set-up has to run first, since loading the data relies on what it prepares.
    void SetUp() override {
        DiagramScreenTest::SetUp();
        loadDiagramData();
    }
    // Returns null when the overview did not open, so callers assert on the result before using
    // it. The waits are EXPECTs because a gtest ASSERT can only stand in a function that returns
    // void.
    std::shared_ptr<ItemSimPicNewMenuView> openSettled() {
        auto screen = openOverview();
        if (!screen) return nullptr;
        EXPECT_TRUE(waitForWrittenRefreshes(*screen, 1));
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        return screen;
    }
    // Gathers only the ids, as an ordered set, so a test can compare the whole state in one go and
    // a marker too many fails as surely as one too few.
    static std::set<std::string> markedDiagrams(const SimPicDiagramView& screen) {
        std::set<std::string> ids;
        for (const auto& [id, marker] : screen.userViewDic) ids.insert(id);
        return ids;
    }
    // Looks among the direct children of the shared window for the first message box. Without a
    // box the result is empty, which the callers' checks on the text then report.
    static std::string boxMessage() {
        for (const auto& child : GlobalObjEty::sharedWin()->subviews())
            if (auto* box = dynamic_cast<QueryPopView*>(child.get())) return box->lbContent().text();
        return {};
    }
};

TEST_F(DiagramOverlays, TheMarkerFollowsThePositionAcrossDiagramsEveryFiveSeconds) {
    server().setFault("message/fetchEvents", sampleserver::Fault::Refused);  // no event icon over the marker
    auto screen = openSettled();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->eventIconDic.empty());
    EXPECT_TRUE(screen->userViewDic.empty());  // no fix yet
    EXPECT_TRUE(screen->isCheckingLocation());

    locations->pushLocation(kOldTown);
    // The wait outlasts one check interval by a tenth of a second, so the periodic check has seen
    // the pushed position before the markers are read.
    host->wait(SimPicDiagramView::kCheckSeconds + 0.1);
    ASSERT_EQ(markedDiagrams(*screen), (std::set<std::string>{"11", "12"}));
    for (const std::string id : {"11", "12"}) {
        // Each diagram has its own mapping from coordinates to pixels, so the same position is
        // worked out separately for each id; one pixel of difference is allowed.
        const Point expected = expectedPixel(*screen, id, kOldTown);
        EXPECT_NEAR(markerCentre(*screen, id).x, expected.x, 1.0) << id;
        EXPECT_NEAR(markerCentre(*screen, id).y, expected.y, 1.0) << id;
        EXPECT_TRUE(screen->userViewDic.at(id)->markAnimate) << id;
    }
    // Kept aside because entries leave the map further down: the old-town view is then still at
    // hand to show that it was detached and stopped animating, and the main one to show that it
    // stayed the same object.
    const auto mainMarker = screen->userViewDic.at("11");
    const auto oldTownMarker = screen->userViewDic.at("12");

    // The lake diagram's page, two pages on, has no view yet: the main diagram's marker moves and the old
    // town's goes.
    locations->pushLocation(kLakeSide);
    // The marker glides to its new place, so the time of the move is added to the check interval;
    // read earlier, it could still be on its way.
    host->wait(SimPicDiagramView::kCheckSeconds + SimPicDiagramView::kMarkerMoveSeconds);
    ASSERT_EQ(markedDiagrams(*screen), (std::set<std::string>{"11"}));
    EXPECT_EQ(screen->userViewDic.at("11"), mainMarker);  // moved, not made again
    EXPECT_NEAR(markerCentre(*screen, "11").y, expectedPixel(*screen, "11", kLakeSide).y, 1.0);
    EXPECT_EQ(oldTownMarker->superview(), nullptr);
    EXPECT_FALSE(oldTownMarker->markAnimate);

    ASSERT_TRUE(host->tap(testsupport::centreOnScreen(*mainMarker)));
    const std::string message = boxMessage();
    EXPECT_TRUE(message.starts_with("我的位置:")) << message;
    // The prefix alone is not enough: some place text has to follow it, and a missing value must
    // not have been printed as the word null.
    EXPECT_GT(message.size(), std::string("我的位置:").size()) << message;
    EXPECT_EQ(message.find("null"), std::string::npos) << message;

    // Paged to the lake diagram, its marker stands there at once; the main diagram's went with its page.
    screen->pageV->scrollToIndex(3, false);
    // The page change is not animated, so the markers are compared right after it, with no wait
    // for a further position check.
    ASSERT_EQ(markedDiagrams(*screen), (std::set<std::string>{"14"}));
    const Point expected = expectedPixel(*screen, "14", kLakeSide);
    EXPECT_NEAR(markerCentre(*screen, "14").x, expected.x, 1.0);
    EXPECT_NEAR(markerCentre(*screen, "14").y, expected.y, 1.0);
    EXPECT_EQ(mainMarker->superview(), nullptr);
    EXPECT_FALSE(mainMarker->markAnimate);
}

TEST_F(DiagramOverlays, ACameraIconShowsAboveTheZoomRuleAndOpensItsRoadWhileTheCheckRests) {
    auto screen = openSettled();
    ASSERT_NE(screen, nullptr);
    const auto& icons = screen->cctvlistImgBtnListDic.at("11");
    ASSERT_FALSE(icons.empty());
    auto& crop = *screen->cropViewDic.at("11");
    // Precondition for the next line: the icons are hidden at the fitted scale and shown at 1.0,
    // and the hidden half would prove nothing if the picture already opened above 0.6.
    ASSERT_LE(crop.innerBackScrollView().zoomScale(), 0.6);  // the whole main diagram fits 320 points
    EXPECT_TRUE(icons.front()->isHidden());
    crop.innerBackScrollView().setZoomScale(1.0);
    EXPECT_FALSE(icons.front()->isHidden());

    // The first relation in the model is taken as the one behind the first icon. That holds only
    // if it belongs to diagram 11, hence the assertion, and the road name compared after the tap
    // confirms the pairing.
    const auto& spot = *EtyModal::sharedModal().localPicRoadRelation()->front();
    ASSERT_EQ(spot.imageid, "11");
    // At scale 1.0 the picture is larger than its window, so the icon has to be brought into view
    // before a tap by screen position can reach it. The relation keeps its coordinates as text,
    // hence the conversion.
    crop.setPanToCoorX(std::stoi(*spot.x), std::stoi(*spot.y) - 20, false);
    ASSERT_TRUE(host->tap(testsupport::centreOnScreen(*icons.front())));
    host->wait(0.6);
    auto* cameras = dynamic_cast<NearRoadCCTVController*>(navigation->topViewController());
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->mainV()->attachRoad()->roadName, spot.roadname);
    // The way in decides the keyword type: a camera icon gives the voice type, while a row of the
    // road list gives the road type.
    EXPECT_EQ(cameras->mainV()->myKeyWordType(), NearRoadCCTVView::KeyWordTypeVoice);
    EXPECT_FALSE(screen->isCheckingLocation());

    ASSERT_TRUE(testsupport::waitUntilQuiet());
    ASSERT_TRUE(host->tap(kBackButton));
    host->wait(0.6);
    // Index 0 is the root controller and 1 the overview, so this shows that back removed the
    // camera screen alone. The position check, at rest while the overview was covered, must then
    // run again.
    EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().at(1).get());
    EXPECT_TRUE(screen->isCheckingLocation());
}

TEST_F(DiagramOverlays, SuddenEventsStandOnTheDiagramsThatCoverThemAndTellTheirText) {
    auto screen = openSettled();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->attachSuddenEvents);
    ASSERT_TRUE(screen->eventIconDic.contains("11"));
    // Works out the expected number independently of the icons: each event is mapped with this
    // diagram's coordinates and adds 1 if the point falls on the picture, 0 if not.
    size_t onMain = 0;
    const auto& coords = screen->relationCoorDicList.at("11");
    for (const auto& event : *screen->attachSuddenEvents)
        onMain += SimPicCoorMapping::isOnPicture(SimPicCoorMapping::calPointWithEvent(*event, coords));
    EXPECT_EQ(screen->eventIconDic.at("11").size(), onMain);

    auto& crop = *screen->cropViewDic.at("11");
    crop.innerBackScrollView().setZoomScale(1.0);
    const auto& icon = *screen->eventIconDic.at("11").back();
    // The icon's frame is in the picture's coordinates, so its centre can serve directly as the
    // pan target.
    crop.setPanToCoorX(int(icon.frame().midX()), int(icon.frame().midY()), false);
    ASSERT_TRUE(host->tap(testsupport::centreOnScreen(icon)));
    const std::string message = boxMessage();
    EXPECT_FALSE(message.empty());
    // The icon is not traced back to its event, so the box's text only has to equal the content of
    // one of them. Events whose content is not a string are passed over.
    bool known = false;
    for (const auto& event : *screen->attachSuddenEvents)
        known = known || (event->content.asString() && *event->content.asString() == message);
    EXPECT_TRUE(known) << message;
}

TEST_F(DiagramOverlays, TheRoadListRefusesASecondSlideAndClosesOnTheDimmedDiagrams) {
    auto screen = openSettled();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->attachRoadsList->empty());

    ASSERT_TRUE(host->tap(kSearchButton));
    EXPECT_TRUE(screen->isExpanding());
    ASSERT_TRUE(host->tap(kSearchButton));  // during the slide: ignored
    // Counted from the second tap, a little more than one slide; had that tap been taken too, the
    // list would not stand fully open here.
    host->wait(SimPicDiagramView::kSlideSeconds + 0.05);
    EXPECT_TRUE(screen->isExpanded());
    EXPECT_FALSE(screen->isExpanding());
    // The diagrams move left by 160, half of the screen, so x from 0 to 160 still shows them
    // dimmed. The closing tap at x = 60 lands there and not on the list.
    EXPECT_EQ(screen->backView->frame().minX(), -160);
    EXPECT_EQ(screen->overlayView->superview(), screen->backView.get());

    const auto& road = *screen->attachRoadsList->front();
    // The cell is looked up once and tapped again at the end, after the list has closed and
    // reopened, so the table must go on showing this same cell for its first row.
    auto* row = dynamic_cast<CellEtyRoadSearchSelected*>(
        screen->tbView->getInnerTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    // The brackets stay even without a camera count: a road named A with no count reads "A []".
    EXPECT_EQ(row->lbContent->text(), road.roadName.value_or("") + " [" + road.cctvNum.value_or("") + "]");
    EXPECT_EQ(row->imgVHead, nullptr);

    ASSERT_TRUE(host->tap({60, 300}));  // the dimmed diagrams
    host->wait(SimPicDiagramView::kSlideSeconds + 0.05);
    EXPECT_FALSE(screen->isExpanded());
    EXPECT_EQ(screen->backView->frame().minX(), 0);
    EXPECT_EQ(screen->overlayView->superview(), nullptr);

    ASSERT_TRUE(host->tap(kSearchButton));
    host->wait(SimPicDiagramView::kSlideSeconds + 0.05);
    ASSERT_TRUE(host->tap(testsupport::centreOnScreen(*row)));
    host->wait(0.6);
    auto* cameras = dynamic_cast<NearRoadCCTVController*>(navigation->topViewController());
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->mainV()->attachRoad()->roadName, road.roadName);
    EXPECT_EQ(cameras->mainV()->myKeyWordType(), NearRoadCCTVView::KeyWordTypeRoad);
    EXPECT_FALSE(screen->isCheckingLocation());
}

TEST_F(DiagramOverlays, EscapeClosesTheRoadListAsATapOnTheDimmedDiagramsDoes) {
    auto screen = openSettled();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(host->tap(kSearchButton));
    host->wait(SimPicDiagramView::kSlideSeconds + 0.05);
    ASSERT_TRUE(screen->isExpanded());
    // Remembered to show that the list uses up the Escape key: the same controller must still be
    // on top afterwards, so the key did not also leave the screen.
    const auto* shown = navigation->topViewController();
    ASSERT_TRUE(host->pressEscape());
    host->wait(SimPicDiagramView::kSlideSeconds + 0.05);
    EXPECT_FALSE(screen->isExpanded());
    EXPECT_EQ(screen->overlayView->superview(), nullptr);
    EXPECT_EQ(navigation->topViewController(), shown);
}

TEST_F(DiagramOverlays, TheFullViewOpensAtItsDiagramAndClosesItsRoadListByASwipe) {
    auto overview = openSettled();
    ASSERT_NE(overview, nullptr);
    overview->pageV->scrollToIndex(2, false);
    const auto& crop = testsupport::require(overview->cropOf(2).get(), "the third diagram's picture view");
    // A tap takes screen points, so a point near the picture's corner is converted from the view
    // to its window and from there to the screen.
    ASSERT_TRUE(host->tap(crop.window()->convertPointToScreen(crop.convertPointToView({20, 20}, nullptr))));
    host->wait(0.6);
    auto* controller = dynamic_cast<ItemSimPicNewController*>(navigation->topViewController());
    ASSERT_NE(controller, nullptr);
    auto full = controller->contentV();
    EXPECT_FALSE(overview->isCheckingLocation());
    // The page tapped on in the overview has to arrive as the starting index, and the pager and
    // the title have to agree with it from the start.
    EXPECT_EQ(full->myinitIndx, 2);
    EXPECT_EQ(full->pageV->getCurrentIndex(), 2);
    EXPECT_EQ(full->lbRoadName->text(), full->diagrams().at(2)->picName.value_or(""));
    ASSERT_TRUE(waitForWrittenRefreshes(*full, 1));
    ASSERT_TRUE(testsupport::waitUntilQuiet());

    ASSERT_TRUE(host->tap(testsupport::centreOnScreen(*full->btnRoads)));
    host->wait(SimPicDiagramView::kSlideSeconds + 0.05);
    ASSERT_TRUE(full->isExpanded());
    // A quick swipe to the right, 120 points in 0.15 seconds, begun and ended on the strip of
    // dimmed diagrams that the open list leaves at the left.
    ASSERT_TRUE(host->drag({30, 300}, {150, 300}, 0.15));
    host->wait(SimPicDiagramView::kSlideSeconds + 0.05);
    EXPECT_FALSE(full->isExpanded());

    // The block captures a local by reference, so it may run only while this test does; the back
    // tap below triggers it.
    bool backRan = false;
    controller->backActionBlock = [&] { backRan = true; };
    ASSERT_TRUE(host->tap(kBackButton));
    host->wait(0.6);
    EXPECT_TRUE(backRan);
    EXPECT_FALSE(full->isCheckingLocation());
}

TEST_F(DiagramOverlays, TheButtonGridPagesToItsDiagramAndFollowsThePager) {
    auto screen = openSettled();
    ASSERT_NE(screen, nullptr);
    const auto& diagrams = screen->diagrams();
    ASSERT_GE(diagrams.size(), 3u);
    const auto button = [&](size_t i) { return screen->bottomBtnDic.at(*diagrams[i]->picID); };
    // Two buttons to a row: the third returns to the x of the first and stands 50 - 10 = 40 points
    // lower. The x values are thirds, so they are compared with a tolerance, the y values exactly.
    const Point expected[] = {{13.333333, 10}, {166.66667, 10}, {13.333333, 50}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(button(i)->frame().minX(), expected[i].x, 1e-4) << i;
        EXPECT_EQ(button(i)->frame().minY(), expected[i].y) << i;
        EXPECT_EQ(button(i)->currentTitle(), diagrams[i]->picName.value_or("")) << i;
    }
    EXPECT_EQ(screen->currentChoosenBottomBtn, button(0));

    screen->pageV->scrollToIndex(2);
    host->wait(1.0);
    // No button was tapped here, so the choice can only have come from the pager. Its colours must
    // follow as well, grey for the button left and blue for the one reached.
    EXPECT_EQ(screen->currentChoosenBottomBtn, button(2));
    EXPECT_EQ(button(0)->backgroundColor(), Color::fromRGBA255(250, 250, 250));
    EXPECT_EQ(button(2)->backgroundColor(), Color::fromRGBA255(0, 122, 255));

    ASSERT_TRUE(host->tap(testsupport::centreOnScreen(*button(1))));
    // Read without a wait: a tap on the grid has to change the index, the page dots, the title and
    // the chosen button at once.
    EXPECT_EQ(screen->pageV->getCurrentIndex(), 1);
    EXPECT_EQ(screen->pageV->getPageControl().currentPage(), 1);
    EXPECT_EQ(screen->lbRoadName->text(), diagrams[1]->picName.value_or(""));
    EXPECT_EQ(screen->currentChoosenBottomBtn, button(1));
}

// The grid shows two rows and the top of the third, so a cut button tells that it scrolls; scrolled to its
// end, the last row shows whole.
TEST_F(DiagramOverlays, TheButtonGridShowsTheTopOfItsThirdRowAndScrollsItIntoView) {
    auto screen = openSettled();
    ASSERT_NE(screen, nullptr);
    const auto& diagrams = screen->diagrams();
    // With two buttons to a row, five diagrams are the fewest that reach a third row: 2 + 2 + 1.
    ASSERT_GE(diagrams.size(), 5u);
    auto& grid = *screen->scBottom;
    const Rect last = screen->bottomBtnDic.at(*diagrams.back()->picID)->frame();
    // The height of the last button that is in view before scrolling. With rows at 10, 50 and 90,
    // the grid must be at least 98 high to show 8 points of the third.
    const double shown = grid.bounds().height() - last.minY();
    EXPECT_GE(shown, 8) << "the third row peeks in";
    EXPECT_LE(shown, last.height() - 8) << "cut, so it reads as more to scroll to";
    // The largest offset is the content height less the visible height. A scroll view's bounds
    // move with its offset, so their lower edge then lies at the end of the content.
    grid.setContentOffset({0, grid.contentSize().height - grid.bounds().height()});
    EXPECT_LE(last.maxY(), grid.bounds().maxY());
}

// The full view's page dots stand on a dark pill wherever they fall on the diagram, at both heights.
TEST_F(DiagramOverlays, TheFullViewsPageDotsStandOnDarkAtBothHeights) {
    for (const double height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        // Set before the overview opens, so that both it and the full view are laid out for this
        // height; each pass opens its own.
        useScreenHeight(height);
        auto overview = openSettled();
        ASSERT_NE(overview, nullptr);
        const auto& crop =
            testsupport::require(overview->cropOf(0).get(), "the first diagram's picture view");
        ASSERT_TRUE(
            host->tap(crop.window()->convertPointToScreen(crop.convertPointToView({20, 20}, nullptr))));
        host->wait(0.6);
        auto* controller = dynamic_cast<ItemSimPicNewController*>(navigation->topViewController());
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(waitForWrittenRefreshes(*controller->contentV(), 1));
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        const auto& dots = controller->contentV()->pageV->getPageControl();
        // Converting to no view gives window coordinates, and the snapshot is taken at scale 1, so
        // a point in this rectangle is also the pixel to read.
        const Rect area = dots.convertRectToView(dots.bounds(), nullptr);
        const auto shot = Renderer::snapshot(*window, 1);
        ASSERT_NE(shot, nullptr);
        // Beside the dots at either end, inside the pill.
        for (const double x : {area.minX() + 3, area.maxX() - 4}) {
            const std::uint32_t pixel = shot->pixel(int(x), int(area.midY()));
            // Adds up red, green and blue and leaves out the top byte. The sum runs from 0 to 765
            // and must stay under 450, so a grey of 150 in each channel is already too light.
            const int light = int((pixel >> 16) & 0xFF) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF);
            EXPECT_LT(light, 3 * 150) << x;
        }
    }
}

}  // namespace
