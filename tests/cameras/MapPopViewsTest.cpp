/*
 * Puts the map's pop views and its marker on the app window and checks their texts, pictures and
 * favourite button. Favourites live in two places, the shared EtyModal lists and the server, and
 * the tests check that the local list and the button change only after the server has agreed.
 * Camera pictures take two steps, a request for the newest address and then the picture itself, so
 * several tests change or fail the first step while it is under way. A favourite is entered before
 * its camera or sign is attached, so that the view starts from the right state.
 */
#include "api/GlobalDatas.h"
#include "cameras/CustomMapAnView.h"
#include "cameras/MapCCTVPopView.h"
#include "cameras/MapEventPopView.h"
#include "cameras/MapTrafficEyePopView.h"
#include "cameras/MapVMSPopView.h"
#include "cameras/PoiAnnotation.h"
#include "model/EtyCCTV.h"
#include "model/EtyEvent.h"
#include "model/EtyModal.h"
#include "model/EtyTrafficEyes.h"
#include "model/EtyVMS.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/animation/HaloLayer.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "tests/cameras/MapScreenFixture.h"
#include "ui/ImageUrlView.h"
#include "ui/Inits.h"
#include "ui/ViewPlacement.h"
#include "ui/ZelScrollLabel.h"

using platform::imageNamed;
using platform::Json;
using sampleserver::Fault;
using testsupport::fetchList;

namespace {

// The pop views on the app's window, against the sample city, for a registered device.
class MapPopViewsTest : public maptest::MapScreenTest {
protected:
    // The base set-up comes first because registering needs the running server. The returned id is
    // stored in the user defaults for the requests that follow, and the shared favourite lists are
    // replaced by empty ones, since the singleton would otherwise carry favourites over from one
    // test to the next.
    void SetUp() override {
        MapScreenTest::SetUp();
        const Json device = testsupport::fetch<Json>(GlobalDatas::registerDeviceNew);
        platform::UserDefaults::standard().setString("totaldeviceid", *device["totaldeviceid"].asString());
        EtyModal::sharedModal().setFaviCCTVList(std::make_shared<EtyCCTVList>());
        EtyModal::sharedModal().setFaviVMSList(std::make_shared<EtyVMSList>());
    }

    // Creates a view through inits and centres it in the window, where taps can reach it. The null
    // check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    template <class T>
    std::shared_ptr<T> onScreen() {
        auto view = inits<T>();
        EXPECT_NE(view, nullptr);
        addSubviewAtCenter(*window, view);
        return view;
    }
    static RecordList<EtyCCTV> cameras() { return fetchList<EtyCCTV>(GlobalDatas::fetchAllCamera); }
    static RecordList<EtyVMS> signs() { return fetchList<EtyVMS>(GlobalDatas::getAllVMS); }
    static bool showsImage(const platform::Button& button, const char* name) {
        return button.backgroundImage(platform::ControlStateNormal) == imageNamed(name);
    }
    // Answers the remove question with the button of that title.
    void answerSheet(const char* title) {
        // Lets the question finish appearing before its button is looked up; a position found
        // during an animation could be out of date when tapped.
        host->settle();
        const auto button = host->findText(title);
        ASSERT_TRUE(button) << title;
        host->tap(*button);
        host->settle();
    }
    // Compares only the start of the path, so whatever follows the camera's id does not matter.
    bool pictureRequestedFor(const std::string& cameraID) const {
        for (const auto& request : server().requests()) {
            if (request.path.starts_with("/pictures/cameras/" + cameraID)) return true;
        }
        return false;
    }
};

TEST_F(MapPopViewsTest, AFavouriteCameraAsksBeforeItIsRemovedAndCancelChangesNothing) {
    const auto camera = cameras().at(2);
    // The camera is made a favourite both locally and on the server, so the removal below has
    // something to remove on either side.
    EtyModal::addFavicctv(camera);
    ASSERT_TRUE(testsupport::runToEnd<void>([&](AckCallbacks callbacks) {
                    GlobalDatas::likeCCTV(camera, std::move(callbacks));
                }).completed());
    auto pop = onScreen<MapCCTVPopView>();
    pop->setAttachCCTV(camera);
    EXPECT_EQ(pop->titleLb->text(), camera->roadName.value_or("") + "\n" + camera->cctvName.value_or(""));
    EXPECT_TRUE(pop->currentInFavi);
    EXPECT_TRUE(showsImage(*pop->faviBtn, "FrameViewFavi"));

    tap(*pop->faviBtn);
    answerSheet("取消");
    // Waits even though no request is expected; one sent by mistake would otherwise be missed by
    // the check that follows.
    settleRequests();
    EXPECT_TRUE(requestsTo("poi/dislikeCamera").empty());
    EXPECT_TRUE(EtyModal::checkIsInFavi(*camera));

    tap(*pop->faviBtn);
    answerSheet("取消收藏");
    settleRequests();
    EXPECT_EQ(requestsTo("poi/dislikeCamera").size(), 1u);
    EXPECT_FALSE(EtyModal::checkIsInFavi(*camera));
    EXPECT_FALSE(pop->currentInFavi);
    EXPECT_TRUE(showsImage(*pop->faviBtn, "btnOtherFaviNo"));
    EXPECT_TRUE(host->findText("取消收藏成功"));
    EXPECT_FALSE(platform::ProgressHUD::isVisible());
}

// Runs one success and four failures. A refusal and an HTML page in place of the answer have
// different toasts, but both must leave the favourite state as it was.
TEST_F(MapPopViewsTest, AddingAndRemovingTellTheirOutcomeAndChangeOnlyOnSuccess) {
    struct Case {
        const char* name;
        bool startsFavourite;
        const char* action;
        Fault fault;
        const char* toast;
        bool endsFavourite;
    };
    const Case cases[] = {
        {"add", false, "poi/likeCamera", Fault::None, "收藏成功", true},
        {"add refused", false, "poi/likeCamera", Fault::Refused, "收藏失败", false},
        {"add off-line", false, "poi/likeCamera", Fault::HtmlPage, "操作超时，收藏失败", false},
        {"remove refused", true, "poi/dislikeCamera", Fault::Refused, "取消收藏失败", true},
        {"remove off-line", true, "poi/dislikeCamera", Fault::HtmlPage, "操作超时，取消收藏失败", true},
    };
    const auto list = cameras();
    auto pop = onScreen<MapCCTVPopView>();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Each case uses another camera, so a favourite left by an earlier case cannot change the
        // starting state of a later one.
        const auto camera = list.at(i);
        if (c.startsFavourite) EtyModal::addFavicctv(camera);
        server().setFault(c.action, c.fault);
        pop->setAttachCCTV(camera);
        // Finishes the camera's own address request first, leaving only the favourite request to
        // wait for after the tap.
        settleRequests();
        tap(*pop->faviBtn);
        // Only a removal asks for confirmation; adding sends its request at once.
        if (c.startsFavourite) answerSheet("取消收藏");
        settleRequests();
        EXPECT_TRUE(host->findText(c.toast)) << c.name;
        EXPECT_EQ(EtyModal::checkIsInFavi(*camera), c.endsFavourite) << c.name;
        EXPECT_EQ(pop->currentInFavi, c.endsFavourite) << c.name;
        EXPECT_TRUE(showsImage(*pop->faviBtn, c.endsFavourite ? "FrameViewFavi" : "btnOtherFaviNo"))
            << c.name;
        EXPECT_FALSE(platform::ProgressHUD::isVisible()) << c.name;
        server().clearFaults();
        host->wait(3);  // the toast goes
    }
}

// Attaches a second camera while the first one's address is still awaited. The late answer for the
// first must not start a picture download or replace what the second shows.
TEST_F(MapPopViewsTest, ACameraShownAfterAnotherNeverGetsTheFirstOnesPicture) {
    const auto list = cameras();
    const auto first = list.at(0), second = list.at(5);
    auto pop = onScreen<MapCCTVPopView>();
    pop->setAttachCCTV(first);
    pop->setAttachCCTV(second);  // before the first camera's newest address has come
    EXPECT_TRUE(pop->actView->isAnimating());
    settleRequests();
    ASSERT_TRUE(waitForMain([&] { return pop->urlimgV->image() != nullptr; }));
    EXPECT_TRUE(pictureRequestedFor(*second->cctvID));
    EXPECT_FALSE(pictureRequestedFor(*first->cctvID));
    EXPECT_EQ(pop->titleLb->text(), second->roadName.value_or("") + "\n" + second->cctvName.value_or(""));
    // Both address requests did go out, so the first picture is absent because its answer was
    // ignored, not because nothing was asked.
    EXPECT_EQ(requestsTo("poi/fetchLatestURLByID").size(), 2u);
}

TEST_F(MapPopViewsTest, AViewEmptiedWhileItsCameraLoadsStaysEmpty) {
    auto pop = onScreen<MapCCTVPopView>();
    pop->setAttachCCTV(cameras().at(0));
    pop->setAttachCCTV(nullptr);  // before the camera's newest address has come
    settleRequests();
    // Runs the remaining main-thread work so that a late callback would have had its chance to
    // fill the view before the checks.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(pictureRequestedFor(*cameras().at(0)->cctvID));
    EXPECT_EQ(pop->urlimgV->image(), nullptr);
    EXPECT_FALSE(pop->actView->isAnimating());
}

TEST_F(MapPopViewsTest, ACameraRefreshThatFailsLeavesThePictureEmptyAndStopsTheIndicator) {
    // Only the address request fails; the camera list comes from another action and still loads.
    server().setFault("poi/fetchLatestURLByID", Fault::HtmlPage);
    auto pop = onScreen<MapCCTVPopView>();
    pop->setAttachCCTV(cameras().at(1));
    EXPECT_TRUE(pop->actView->isAnimating());
    settleRequests();
    EXPECT_FALSE(pop->actView->isAnimating());
    EXPECT_EQ(pop->urlimgV->image(), nullptr);
}

// A sign's picture needs no address request, so the indicator follows the picture alone. The
// second half refuses the removal and expects the local list and the view to keep the favourite.
TEST_F(MapPopViewsTest, ASignShowsItsBoardAndAFailedRemovalKeepsItAFavourite) {
    const auto sign = signs().at(0);
    EtyModal::addFaviVMS(sign);
    auto pop = onScreen<MapVMSPopView>();
    pop->setAttachCCTV(sign);
    EXPECT_EQ(pop->titleLb->text(), sign->region.value_or("") + "\n" + sign->poiname.value_or(""));
    EXPECT_TRUE(showsImage(*pop->faviBtn, "FrameViewFavi"));
    EXPECT_TRUE(pop->actView->isAnimating());
    // Waits for the picture itself, because settled requests alone do not prove that it has been
    // set on the view.
    ASSERT_TRUE(waitForMain([&] { return pop->urlimgV->image() != nullptr; }));
    EXPECT_FALSE(pop->actView->isAnimating());  // stops with the picture, not with a request
    settleRequests();
    EXPECT_TRUE(requestsTo("poi/fetchLatestURLByID").empty());

    server().setFault("poi/dislikeBoard", Fault::Refused);
    tap(*pop->faviBtn);
    answerSheet("取消收藏");
    settleRequests();
    EXPECT_TRUE(host->findText("取消收藏失败"));
    EXPECT_TRUE(EtyModal::checkIsInFaviVMS(*sign));
    EXPECT_TRUE(pop->currentInFavi);
    EXPECT_EQ(requestsTo("poi/dislikeBoard").size(), 1u);
}

TEST_F(MapPopViewsTest, EventAndEnforcementPopViewsShowTheirTexts) {
    auto eventPop = onScreen<MapEventPopView>();
    EXPECT_EQ(eventPop->lbType->text(), "");
    auto event = EtyEvent::createNew(Json("中山路与人民路口发生事故，占用一条车道"));
    eventPop->setAttachEvent(event);
    eventPop->setTypeString("突发事件");
    EXPECT_EQ(eventPop->slb->getText(), "中山路与人民路口发生事故，占用一条车道");
    EXPECT_EQ(eventPop->lbType->text(), "突发事件");
    // Attaching an event without text must clear the earlier text rather than leave it standing.
    eventPop->setAttachEvent(std::make_shared<EtyEvent>());  // no text at all
    EXPECT_EQ(eventPop->slb->getText(), "");

    auto eyePop = onScreen<MapTrafficEyePopView>();
    // The entity is empty, so the expected line has to come out without any data from it.
    eyePop->setAttachEvent(std::make_shared<EtyTrafficEyes>());
    eyePop->setTypeString("电子警察");
    EXPECT_EQ(eyePop->slb->text(), "电子警察拍摄路段");
    EXPECT_EQ(eyePop->lbType->text(), "电子警察");
}

TEST_F(MapPopViewsTest, TheMarkerTakesItsPictureSizeRunsItsBlockAndPulsesBehindThePicture) {
    auto marker = std::make_shared<CustomMapAnView>(std::make_shared<PoiAnnotation>(), "myAnnotation");
    const auto picture = imageNamed("newArrowPoiCCTV");
    ASSERT_NE(picture, nullptr);
    marker->setCustomImage(picture);
    EXPECT_EQ(marker->bounds().size, platform::pointSize(*picture));
    marker->setCenter({100, 100});
    // The marker must be in the window before the taps, which go through the host at a screen
    // position.
    window->addSubview(marker);
    tap(*marker->imgV);  // no block: nothing happens
    int taps = 0;
    marker->setClickBlock([&] { ++taps; });
    tap(*marker->imgV);
    // Exactly one: the tap made before the block was set must not be delivered later.
    EXPECT_EQ(taps, 1);
    marker->startPulsing();
    EXPECT_TRUE(marker->halo()->isPulsing());
    // The first sublayer is drawn first, so the halo lies beneath the marker's picture.
    EXPECT_EQ(marker->layer().sublayers().front().get(), marker->halo().get());
    marker->stopPulsing();
    EXPECT_FALSE(marker->halo()->isPulsing());
}

}  // namespace
