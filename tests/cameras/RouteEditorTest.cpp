// The route editor from the route list: the name step, the camera step with its picker, saving.
#include "cameras/CreateMyRouteCCTVView.h"
#include "cameras/CreateMyRouteCCTVViewController.h"
#include "cameras/CreateMyRouteView.h"
#include "cameras/CreateMyRouteViewCell.h"
#include "cameras/CreateMyRouteViewController.h"
#include "cameras/MyRouteController.h"
#include "cameras/MyRouteListView.h"
#include "cameras/MyRouteViewController.h"
#include "cameras/PictureStrip.h"
#include "cameras/createMyRouteSelectCell.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/cameras/RouteScreenTest.h"
#include "tests/support/ViewSearch.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/LongAnswer.h"
#include "ui/CustomImageView.h"
#include "ui/ImageUrlView.h"
#include "ui/ZelTableView.h"

#include <algorithm>

using platform::Json;
using platform::RunLoop;
using Strings = std::vector<std::string>;
using routetests::RouteScreenTest;

namespace {

// The helpers build on each other: openCameraStep leaves the camera step on top, chooseRoads fills
// its strip, place puts cameras into slots and saveFromTheBar sends them. Most of their checks
// record a failure and carry on, so a test may show several failures from one early cause.
class RouteEditorTest : public RouteScreenTest {
protected:
    void SetUp() override {
        RouteScreenTest::SetUp();
        roads = roadsOfTheCity();
        // firstRoad, secondRoad and the move to the next road need two roads. A failed assertion
        // here keeps the test body from running.
        ASSERT_GE(roads.size(), 2u);
    }

    // From the list's first create row through the name step to the camera step.
    CreateMyRouteCCTVView& openCameraStep(const std::string& name = "") {
        openList();
        EXPECT_TRUE(tapText("创建我的路线 6"));
        // An empty name leaves the field with the text it opened with.
        if (!name.empty()) {
            auto& field = *top<CreateMyRouteViewController>()->contentV()->cell()->myRouteNameTextField;
            field.setText(name);
        }
        EXPECT_TRUE(tapView(*top<CreateMyRouteViewController>()->contentV()->commitButton));
        // The reference belongs to the page now on top, so it must not be used once that page has
        // been left.
        return *top<CreateMyRouteCCTVViewController>()->contentV();
    }
    // Ticks the roads in the chooser and confirms them.
    void chooseRoads(CreateMyRouteCCTVView& picker, const std::vector<std::string>& roads,
                     const std::string& shotName = "") {
        // The chooser's roads arrive after the page has opened, and there is no row to tap until
        // then.
        EXPECT_TRUE(waitForMain([&] { return !picker.totalChooseRoads.empty(); }));
        settle();
        for (const auto& road : roads) EXPECT_TRUE(tapText(road)) << road;
        for (size_t row = 0; row < roads.size(); ++row) {
            // Road number i is looked for in row i, so callers have to pass the city's roads from
            // the first one on, in the chooser's order.
            auto* cell = dynamic_cast<createMyRouteSelectCell*>(
                picker.tbChooseMutiRoads->getInnerTableView()->cellForRowAtIndexPath({0, int(row)}));
            ASSERT_NE(cell, nullptr);
            EXPECT_FALSE(cell->imgV->isHidden()) << roads[row];
            // A tick can be unhidden and still lie beyond the cell's right edge, where nobody
            // would see it, so its place is checked as well.
            EXPECT_LE(cell->imgV->frame().maxX(), cell->contentView().bounds().width()) << roads[row];
        }
        if (!shotName.empty()) {
            EXPECT_TRUE(shot(shotName));
        }
        EXPECT_TRUE(tapView(*picker.btnChooseConfirmRoad));
    }
    // Waits for the strip's picture of camera `index`, shows it and taps the slot.
    void place(CreateMyRouteCCTVView& picker, int index, int slotNumber) {
        picker.setSelectedIndex(index);
        EXPECT_TRUE(waitForMain([&] { return picker.strip->pictureOf(index) != nullptr; }));
        // Slots are numbered from 1 and their views from 0, so slot 1 is imgv[0]. A number out of
        // range makes at() throw.
        EXPECT_TRUE(tapView(*picker.imgv.at(size_t(slotNumber - 1))));
    }
    void saveFromTheBar() {
        EXPECT_TRUE(tapView(*top<CreateMyRouteCCTVViewController>()->saveButton()));
        // The bar button only raises the question; the save itself starts from the button in the
        // alert.
        EXPECT_EQ(alertMessage(), "是否保存设置？");
        EXPECT_TRUE(tapText("保存"));
    }
    // The stops the last add or edit sent: (poiid, seq) in order.
    static std::vector<std::pair<std::string, std::string>> sentStops(const std::string& path) {
        std::vector<std::pair<std::string, std::string>> stops;
        const auto request = lastRequest(path);
        // A request that was not sent and data that cannot be read both give an empty list, which
        // the caller's check of the count then reports.
        if (!request) return stops;
        const auto data = Json::parse(request->field("routedata").value_or(""));
        if (!data) return stops;
        for (const Json& item : data->items())
            stops.emplace_back(*item["poiid"].asString(), *item["seq"].asString());
        return stops;
    }
    static std::vector<std::string> idsOf(const EtyCCTVList& cameras) {
        std::vector<std::string> ids;
        // The order is kept, unlike in a sorted list of ids, because the tests compare the order
        // in which cameras were placed.
        for (const auto& camera : cameras) ids.push_back(camera->cctvID.value_or(""));
        return ids;
    }
    std::string firstRoad() const { return *roads.at(0)->roadName; }
    std::string secondRoad() const { return *roads.at(1)->roadName; }

    EtyRoadList roads;
};

}  // namespace

TEST_F(RouteEditorTest, TheNameStepStartsWithMyRouteAndRefusesAnEmptyName) {
    openList();
    ASSERT_TRUE(tapText("创建我的路线 3"));
    settle();  // the page has come in, as a person sees it before typing
    auto* step = top<CreateMyRouteViewController>();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->titleString(), "创建我的路线");
    auto& field = *step->contentV()->cell()->myRouteNameTextField;
    EXPECT_EQ(field.text(), "我的路线");
    EXPECT_TRUE(field.isFirstResponder());
    ASSERT_TRUE(host->type("一号"));  // typing goes to the field without a tap on it
    // Typing adds to the end of the text already there: "我的路线" and "一号" make "我的路线一号".
    EXPECT_EQ(field.text(), "我的路线一号");
    EXPECT_TRUE(shot("route-name-568"));
    field.setText("");
    ASSERT_TRUE(tapView(*step->contentV()->commitButton));
    EXPECT_EQ(alertMessage(), "请输入线路名称");
    // The same page is still on top, so the refused name did not lead on to the camera step.
    EXPECT_EQ(top<CreateMyRouteViewController>(), step);
}

TEST_F(RouteEditorTest, BackOnTheCameraStepAsksAndDoNotSaveReturnsToTheNameStep) {
    openCameraStep();
    auto* cameraStep = top<CreateMyRouteCCTVViewController>();
    ASSERT_NE(cameraStep, nullptr);
    // There is nothing to save before roads are confirmed; the button appears once chooseRoads is
    // done.
    EXPECT_TRUE(cameraStep->saveButton()->isHidden());
    EXPECT_EQ(cameraStep->myRouteName, "我的路线");
    EXPECT_TRUE(shot("route-roads-568"));
    cameraStep->backAction();
    settle();
    EXPECT_EQ(alertMessage(), "是否保存设置？");
    EXPECT_TRUE(tapText("取消"));
    // Cancelling must keep this very page, not a new one of the same kind, or the cameras already
    // placed would be lost.
    EXPECT_EQ(top<CreateMyRouteCCTVViewController>(), cameraStep);
    cameraStep->backAction();
    settle();
    EXPECT_TRUE(tapText("不保存"));
    EXPECT_NE(top<CreateMyRouteViewController>(), nullptr);
    // The list is at depth 2 and the name step at 3, so just the camera step was taken off.
    EXPECT_EQ(depth(), 3u);
}

TEST_F(RouteEditorTest, SavingANewRouteShowsItsPageInEditStateWhoseBackLandsOnTheList) {
    auto& picker = openCameraStep("通勤路线");
    chooseRoads(picker, {firstRoad()});
    EXPECT_FALSE(top<CreateMyRouteCCTVViewController>()->saveButton()->isHidden());
    place(picker, 1, 1);
    saveFromTheBar();
    EXPECT_EQ(toast(), "创建成功");
    auto* page = top<MyRouteViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isEditState());
    EXPECT_EQ(page->titleString(), "通勤路线");
    const auto saved = routesOnServer();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->myRouteName, "通勤路线");
    // The page must carry the id under which the server stored the route.
    EXPECT_EQ(page->attachEty()->myRouteID, saved[0]->myRouteID);

    page->backAction();
    settle();
    ASSERT_NE(top<MyRouteController>(), nullptr);
    // One step back reaches the list at depth 2, so the name step and the camera step were taken
    // off the stack when the route was saved.
    EXPECT_EQ(depth(), 2u);
    EXPECT_TRUE(host->findText("通勤路线"));
}

TEST_F(RouteEditorTest, ConfirmingTwoRoadsLoadsBothAndMarksTheChosenRow) {
    auto& picker = openCameraStep();
    EXPECT_TRUE(tapView(*picker.btnChooseConfirmRoad));
    EXPECT_EQ(alertMessage(), "请选择至少一条路");
    // The alert has to go before the roads beneath it can be tapped.
    platform::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0);
    chooseRoads(picker, {firstRoad(), secondRoad()}, "route-roads-chosen-568");
    const auto sent = lastRequest("poi/fetchCameraByNameList");
    ASSERT_TRUE(sent);
    const std::string names = sent->field("roadnamelist").value_or("");
    // The names travel together in one field. Each is searched for by itself, so their order and
    // separator do not matter.
    EXPECT_NE(names.find(firstRoad()), std::string::npos);
    EXPECT_NE(names.find(secondRoad()), std::string::npos);
    size_t expected = 0;
    // The counts are texts in the road records, so two roads with "5" and "7" have to give 12
    // cameras in the strip.
    for (const auto& road : {roads[0], roads[1]}) expected += size_t(std::stoi(*road->cctvNum));
    EXPECT_EQ(picker.cctvEtys.size(), expected);
    EXPECT_EQ(size_t(picker.strip->tileCount()), expected);
    ASSERT_FALSE(picker.attachRoadList.empty());
    // Row 0 is a row of its own that stands for the roads just picked, marked by kPickedRowID; the
    // city's single roads follow it.
    EXPECT_EQ(picker.attachRoad, picker.attachRoadList[0]);
    EXPECT_EQ(picker.attachRoad->roadID, EtyRoad::kPickedRowID);
    picker.selectRoadClick();
    settle();
    EXPECT_TRUE(picker.isExpanded());
    EXPECT_TRUE(host->findText("选定的"));
    EXPECT_TRUE(shot("route-picker-panel-568"));
    // The same call opens and closes the panel, so the second one has to undo the first.
    picker.selectRoadClick();
    settle();
    EXPECT_FALSE(picker.isExpanded());
}

TEST_F(RouteEditorTest, PullingPastTheEndOfTheStripMovesToTheNextRoad) {
    auto& picker = openCameraStep();
    chooseRoads(picker, {firstRoad()});
    const int last = int(picker.cctvEtys.size()) - 1;
    // The pull counts at the end of the strip, so both drags start from the last camera.
    picker.setSelectedIndex(last);
    const double w = picker.topScroll->bounds().width();
    const auto centre = testsupport::centreOnScreen(*picker.topScroll);
    // This is half of a twelfth of the strip's width, so on a strip 240 wide the finger moves 10
    // points, and the road must stay as it is.
    host->drag(centre, {centre.x - w / 12 * 0.5, centre.y}, 0.3);  // not far enough
    settle();
    EXPECT_EQ(picker.attachRoad, picker.attachRoadList[0]);
    // Puts the strip back on its last camera, so that the long drag does not depend on where the
    // short one ended.
    picker.setSelectedIndex(last);
    host->drag(centre, {centre.x - 150, centre.y}, 0.3);
    settle();
    EXPECT_EQ(picker.attachRoad, picker.attachRoadList[1]);
    // The next road's cameras replace the old ones; had they been added, the count would be the
    // sum of both.
    EXPECT_EQ(picker.cctvEtys.size(), size_t(std::stoi(*picker.attachRoadList[1]->cctvNum)));
}

TEST_F(RouteEditorTest, SavedCamerasGoInSlotOrderWithTheirSlotNumbers) {
    struct Case {
        std::vector<int> slots;  // filled in this order with cameras 0, 1, 2 of the strip
        std::vector<std::string> seqs;
    };
    // In the first case camera 0 goes to slot 3, camera 1 to slot 1 and camera 2 to slot 2, so the
    // stops must be sent as cameras 1, 2, 0 with numbers 1, 2, 3. The second case leaves gaps, and
    // the numbers stay 2, 5, 8 instead of closing up.
    const Case cases[] = {{{3, 1, 2}, {"1", "2", "3"}}, {{2, 5, 8}, {"2", "5", "8"}}};
    for (const Case& c : cases) {
        auto& picker = openCameraStep();
        chooseRoads(picker, {firstRoad()});
        for (size_t i = 0; i < c.slots.size(); ++i) place(picker, int(i), c.slots[i]);
        std::vector<std::pair<int, std::string>> bySlot;
        for (size_t i = 0; i < c.slots.size(); ++i)
            bySlot.emplace_back(c.slots[i], *picker.cctvEtys[i]->cctvID);
        // Pairs sort by slot first, which gives the order in which the stops are expected.
        std::ranges::sort(bySlot);
        saveFromTheBar();
        const auto stops = sentStops("userroute/addUserRoute");
        ASSERT_EQ(stops.size(), c.slots.size());
        for (size_t i = 0; i < stops.size(); ++i) {
            EXPECT_EQ(stops[i].first, bySlot[i].second);
            EXPECT_EQ(stops[i].second, c.seqs[i]);
        }
        // The next round starts from the list again. This round's picker reference ends here, and
        // the loop takes a new one.
        GlobalNaviAction::PopViewControllerToRoot();
        settle();
    }
}

TEST_F(RouteEditorTest, ACameraStandsInOneSlotOnlyUntilItIsRemoved) {
    auto& picker = openCameraStep();
    chooseRoads(picker, {firstRoad()});
    place(picker, 0, 1);
    place(picker, 0, 2);
    EXPECT_TRUE(host->findText("该监控照片点已添加"));
    // The refused camera must not have reached slot 2, although the tap itself was taken.
    EXPECT_TRUE(picker.imgv[1]->isEmpty());
    EXPECT_TRUE(tapText("返回"));
    EXPECT_TRUE(shot("route-picker-568"));

    // Tapping a filled slot offers to remove its camera instead of placing the current one.
    EXPECT_TRUE(tapView(*picker.imgv[0]));
    EXPECT_TRUE(tapText(*picker.cctvEtys[0]->cctvName));  // the sheet's destructive button
    EXPECT_TRUE(picker.imgv[0]->isEmpty());
    EXPECT_TRUE(picker.getIdArray().empty());
    // The same camera in the slot that refused it before: removal must clear the record that
    // blocked it, not just the picture.
    place(picker, 0, 2);
    EXPECT_FALSE(picker.imgv[1]->isEmpty());
}

// A source of twenty thousand cameras (the city's few over and over, each copy a camera of its own): the
// strip holds views for the page shown and those beside it and fetches only the pictures shown, each
// address once, and a camera placed before the strip moved far on is still known as placed when its page
// comes back.
TEST_F(RouteEditorTest, ALongSourceCostsWhatTheStripShowsAndKeepsThePlacedCameras) {
    constexpr int kCameras = 20001;
    // Set before the roads are confirmed, since confirming them sends this request.
    sampleserver::lengthenAnswers(server(), "poi/fetchCameraByNameList", "poiid", kCameras);
    const size_t onRoad = sampleserver::cityCameras().onRoad(firstRoad()).size();
    // The test needs two cameras with different pictures, idOf(0) and idOf(1).
    ASSERT_GE(onRoad, 2u);
    auto& picker = openCameraStep();
    server().clearRequests();
    chooseRoads(picker, {firstRoad()});  // comes to rest: nothing left to run or fetch
    ASSERT_EQ(picker.cctvEtys.size(), size_t(kCameras));
    const auto pictureViews = [&] {
        return testsupport::directSubviewsOfType<ImageUrlView>(*picker.topScroll);
    };
    EXPECT_LE(pictureViews(), 2);  // the first page and the one after it
    const auto idOf = [&](size_t index) {
        return sampleserver::cityCameras().onRoad(firstRoad())[index]->id;
    };
    const Strings firstPicture{idOf(0)};
    EXPECT_EQ(snapshotRequests(), firstPicture);
    EXPECT_TRUE(shot("route-picker-20001-568"));

    place(picker, 0, 1);
    // The copies repeat in the road's order, so each multiple of onRoad shows the first camera's
    // picture. This takes the last such index: with 7 cameras on the road, 20000 / 7 is 2857, and
    // 7 x 2857 = 19999.
    const int farCopyOfTheFirst = int(onRoad) * ((kCameras - 1) / int(onRoad));  // the first's picture again
    place(picker, farCopyOfTheFirst, 2);
    // The far copy has the address that was fetched already, so placing it adds nothing to the
    // log.
    EXPECT_EQ(snapshotRequests(), firstPicture);
    place(picker, 1, 3);
    // Camera 0 was placed before the strip went to the far end and back, and it must still be
    // refused.
    place(picker, 0, 4);
    EXPECT_TRUE(host->findText("该监控照片点已添加"));
    EXPECT_TRUE(picker.imgv[3]->isEmpty());
    EXPECT_TRUE(tapText("返回"));
    // The ids stand in the order of placing. The far copy is accepted beside the first camera,
    // because it shares the picture but not the id.
    EXPECT_EQ(idsOf(picker.getIdArray()),
              (Strings{*picker.cctvEtys[0]->cctvID, *picker.cctvEtys[size_t(farCopyOfTheFirst)]->cctvID,
                       *picker.cctvEtys[1]->cctvID}));
    auto fetched = Strings{idOf(0), idOf(1)};
    std::ranges::sort(fetched);
    EXPECT_EQ(snapshotRequests(), fetched);
    // The shown page and one on either side make three, even after the jump to the far end and
    // back.
    EXPECT_LE(picker.strip->viewsMade(), 3);
    EXPECT_LE(pictureViews(), 3);
}

TEST_F(RouteEditorTest, TheFlightIntoASlotTakesAQuarterOfASecond) {
    auto& picker = openCameraStep();
    chooseRoads(picker, {firstRoad()});
    EXPECT_TRUE(waitForMain([&] { return picker.strip->pictureOf(0) != nullptr; }));
    window->layoutIfNeeded();
    // A plain tap leaves the flight under way, whereas place comes back with the slot already
    // filled.
    host->tap(testsupport::centreOnScreen(*picker.imgv[4]));
    EXPECT_TRUE(picker.isAnimating);
    // At 0.24 seconds the slot must still be empty; the 0.01 that follows makes 0.25, when the
    // camera lands.
    RunLoop::main().advance(0.24);
    EXPECT_TRUE(picker.imgv[4]->isEmpty());
    RunLoop::main().advance(0.01);
    EXPECT_FALSE(picker.imgv[4]->isEmpty());
    EXPECT_EQ(picker.imgv[4]->imageID(), picker.cctvEtys[0]->cctvID);
    EXPECT_EQ(idsOf(picker.getIdArray()), std::vector<std::string>{*picker.cctvEtys[0]->cctvID});
}

TEST_F(RouteEditorTest, SavingWithoutCamerasIsRefusedAndAFailedSaveKeepsTheScreen) {
    auto& picker = openCameraStep();
    chooseRoads(picker, {firstRoad()});
    // The question about saving comes first, and the check for cameras follows once it is
    // answered.
    saveFromTheBar();
    EXPECT_EQ(alertMessage(), "请添加监控照片点");
    platform::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0);
    place(picker, 0, 1);
    server().setFault("userroute/addUserRoute", sampleserver::Fault::Refused);
    saveFromTheBar();
    EXPECT_EQ(toast(), "创建失败");
    EXPECT_NE(top<CreateMyRouteCCTVViewController>(), nullptr);
    // The placed camera is still in its slot, so the save can be tried again without picking anew.
    EXPECT_FALSE(picker.imgv[0]->isEmpty());
}

TEST_F(RouteEditorTest, AnOkWithoutTheNewRoutesIdIsAFailedSaveThatAsksForNothingMore) {
    auto& picker = openCameraStep("通勤路线");
    chooseRoads(picker, {firstRoad()});
    place(picker, 0, 1);
    // Replaces the server's own answer with one that reports success but brings no route id.
    server().handle("userroute/addUserRoute", [](const auto&) {
        return sampleserver::Answer::ok(Json::object({{"routeid", ""}}));
    });
    saveFromTheBar();
    EXPECT_EQ(toast(), "创建失败");
    EXPECT_NE(top<CreateMyRouteCCTVViewController>(), nullptr);
    // The route's pictures are fetched by its id, so a save without one must stop before that
    // request.
    EXPECT_TRUE(requestsTo("userroute/fetchRouteImageByRouteID").empty());
}

// The name field has the keyboard as the step opens, so typing goes straight into the name.
TEST_F(RouteEditorTest, TypingOnTheNameStepGoesIntoTheName) {
    openList();
    ASSERT_TRUE(tapText("创建我的路线 2"));
    auto* step = top<CreateMyRouteViewController>();
    ASSERT_NE(step, nullptr);
    // There is no settle call between opening the page and typing, so the field must have the
    // keyboard from the start.
    ASSERT_TRUE(host->type("上班"));
    EXPECT_EQ(step->contentV()->cell()->myRouteNameTextField->text(), "我的路线上班");
}

// On the short screen the road chooser shows its heading, the city's roads and its button; with two cameras
// placed, the picker shows the current camera's name and both placed pictures whole. The pictures are written
// for a person to look at.
TEST_F(RouteEditorTest, TheChooserAndThePickerShowTheirTextsAndPlacedPicturesOnTheShortScreen) {
    // Set before the pages open, so that they are laid out for the short screen from the start.
    useScreenHeight(480);
    auto& picker = openCameraStep();
    // chooseRoads waits for the roads too, but the texts and the first picture are taken before it
    // is called.
    ASSERT_TRUE(waitForMain([&] { return !picker.totalChooseRoads.empty(); }));
    settle();
    for (const std::string& text :
         {std::string("选择路线经过的道路"), std::string("确定"), firstRoad(), secondRoad()})
        EXPECT_TRUE(host->findText(text)) << text;
    EXPECT_TRUE(shot("route-roads-480"));
    chooseRoads(picker, {firstRoad()});
    place(picker, 0, 1);
    place(picker, 1, 6);
    settle();
    // An empty name has to fail here, since searching the screen for an empty text would say
    // nothing.
    EXPECT_FALSE(picker.lbcctvName->text().empty());
    EXPECT_TRUE(host->findText(picker.lbcctvName->text())) << picker.lbcctvName->text();
    // Slots 1 and 6 from above are indices 0 and 5; the messages add one to name the slot again.
    for (const size_t slot : {0u, 5u}) {
        EXPECT_NE(picker.imgv.at(slot)->image(), nullptr) << "slot " << slot + 1;
        // Being partly in view is not enough: a slot cut off by the bottom of the short screen has
        // to fail.
        EXPECT_TRUE(testsupport::liesWhollyOnScreen(*picker.imgv.at(slot))) << "slot " << slot + 1;
    }
    EXPECT_TRUE(shot("route-picker-480"));
}
