/*
 * Drives the three-shot camera viewer through taps, drags and server answers, and checks what it
 * shows, asks for, saves and shares. The usual path is showAndLoad, a tap on one of the viewer's
 * buttons, a choice from the list that opens, and then checks against the server's request log,
 * the local favourites and the screen. Showing the viewer is what sends the record request, so a
 * test that wants a bad, late or altered record sets that up before the viewer opens. The viewer
 * is one shared object used again by each test, which is why it has to be taken off the window at
 * the end.
 */
#include "api/GlobalDatas.h"
#include "cameras/ItemCCTVNewContainerView.h"
#include "platform/core/Files.h"
#include "platform/services/PhotoAlbum.h"
#include "platform/services/share/WeiboShareClient.h"
#include "platform/ui/controller/ActionSheet.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "share/ShareRegistration.h"
#include "tests/cameras/CameraPageTest.h"
#include "tests/support/TestFiles.h"
#include "tools/sample-server/CameraRecords.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/DrawnPicture.h"
#include "ui/ImageBusyLayer.h"
#include "ui/ImageUrlView.h"

#include <algorithm>
#include <functional>

using namespace platform;
using sampleserver::Answer;
using sampleserver::Request;

namespace {

// The request that showing the viewer sends for its camera; the tests count it, make it fail or
// hold it back by this path.
constexpr const char* kNewestShots = "poi/fetchLatestURLByID";

// The city's newest record of a camera with its three shots, as the server answers.
Answer newestRecordOf(const Request& request) {
    // A camera the city does not know gets a successful answer with an empty list, not a refusal.
    const auto* camera = sampleserver::cityCameras().camera(request.field("poiid").value_or(""));
    if (!camera) return Answer::ok(Json::array());
    // Read once and passed to both calls below, so the record and its earlier shots count from the
    // same minute even if the clock moves on between them.
    const auto minute = sampleserver::currentMinute();
    Json record = sampleserver::cameraRecord(sampleserver::addressOn(request, ""), *camera, minute);
    sampleserver::addEarlierShots(record, sampleserver::addressOn(request, ""), *camera, minute);
    Json list = Json::array();
    list.push(std::move(record));
    return Answer::ok(std::move(list));
}

// The viewer shown from a screen of the app, over the sample city's cameras.
class ThreeShotViewerTest : public camerastest::CameraPageTest {
protected:
    // The base fixture goes first because the fetch needs its server. Two cameras are the least
    // the tests can work with, as they index cameras[0] and cameras[1]; a failed assertion here
    // keeps the test body from running.
    void SetUp() override {
        CameraPageTest::SetUp();
        cameras = testsupport::fetchList<EtyCCTV>(
            [](ListCallbacks<EtyCCTV> callbacks) { GlobalDatas::fetchAllCamera(std::move(callbacks)); });
        ASSERT_GE(cameras.size(), 2u);
        viewer = ItemCCTVNewContainerView::sharedContainer();
        ASSERT_NE(viewer, nullptr);
    }
    // The viewer and the busy sign are shared by the whole process, so both are cleared while the
    // window still exists; otherwise they would carry over into the next test.
    void TearDown() override {
        viewer->removeFromSuperview();
        ProgressHUD::dismiss();
        CameraPageTest::TearDown();
    }

    // Shows the viewer for the camera and waits until each shot has its picture or its error look.
    void showAndLoad(const std::shared_ptr<EtyCCTV>& camera) {
        // A failed ASSERT in this helper ends the helper alone and not the test that called it, so
        // the caller's checks still run after a timeout.
        ItemCCTVNewContainerView::showWithCCTV(camera);
        host->settle();
        ASSERT_TRUE(waitForMain([&] { return allShotsEnded(); }));
    }
    // The test for an empty array matters because all_of is true for no elements, which would end
    // the wait before there are shots. A shot that is not loading may simply not have started, so
    // it must also have its picture or its error look.
    bool allShotsEnded() const {
        const auto& shots = viewer->imageBigArray();
        return !shots.empty() && std::ranges::all_of(shots, [](const auto& shot) {
            return !shot->isGetting() && (shot->beenGetImage() || showsError(*shot));
        });
    }
    // The label's own hidden flag says nothing about the view it sits in, so the error counts as
    // shown when neither of the two is hidden.
    static bool showsError(const ImageUrlView& shot) {
        return !shot.proccessingBackView().isHidden() && !shot.proccessingBackView().lbError().isHidden();
    }
    // Layout has to be brought up to date first, since the point to tap is worked out from where
    // the view lies at that moment.
    void tapView(const View& view) {
        window->layoutIfNeeded();
        host->tap(testsupport::centreOnScreen(view));
        host->settle();
    }
    void choose(const std::string& choice) {
        ASSERT_TRUE(tapText(choice)) << choice;
        host->settle();
    }
    // Repeats are kept, so the size counts requests and not different pictures. The log reaches
    // back to the last clearRequests.
    std::vector<std::string> picturePathsAsked() const {
        std::vector<std::string> paths;
        for (const auto& request : server().requests()) {
            if (request.method == "GET" && request.path.starts_with("/pictures/"))
                paths.push_back(request.path);
        }
        return paths;
    }
    // Callers compare this with imageNamed by pointer, so the checks rely on one name giving the
    // same image object each time.
    std::shared_ptr<const Image> faviImage() const {
        return viewer->BtnFavi->backgroundImage(ControlStateNormal);
    }

    // Fetched anew for each test. The same objects are put into the favourites and handed to the
    // viewer, so a test can also compare them by identity.
    RecordList<EtyCCTV> cameras;
    std::shared_ptr<ItemCCTVNewContainerView> viewer;
};

TEST_F(ThreeShotViewerTest, ShowsTheThreeShotsOfTheCamerasNewestRecordOverEverything) {
    const auto& camera = cameras[0];
    showAndLoad(camera);
    EXPECT_EQ(viewer->superview(), window.get());
    EXPECT_EQ(window->subviews().back(), viewer);  // above the navigation bar and every screen
    EXPECT_DOUBLE_EQ(viewer->alpha(), 1);
    EXPECT_EQ(viewer->nameLb->text(), *camera->roadName + "--" + *camera->cctvName + "\n\n三张连拍");

    // One showing sends one record request, and that record supplies the addresses of the three
    // shots.
    const auto asked = requestsTo(kNewestShots);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].field("poiid"), camera->cctvID);
    const auto& shots = viewer->imageBigArray();
    ASSERT_EQ(shots.size(), 3u);
    for (const auto& shot : shots) EXPECT_TRUE(shot->beenGetImage());
    // One request for each shot; a picture taken from the cache would not be counted here.
    EXPECT_EQ(picturePathsAsked().size(), 3u);
    // The three shots are three different minutes of the camera.
    EXPECT_NE(shots[0]->image()->pixels(), shots[1]->image()->pixels());
    EXPECT_NE(shots[1]->image()->pixels(), shots[2]->image()->pixels());
    EXPECT_FALSE(ProgressHUD::isVisible());
    EXPECT_TRUE(host->shot(home() / "three-shots.png"));
}

TEST_F(ThreeShotViewerTest, EmptyOrMissingShotsShowTheirErrorLookAndAskNothingForMissingOnes) {
    // The address the camera list gave for this camera, which the sample server can serve, so the
    // first shot loads in both cases and the other two stand out.
    const std::string newest = *cameras[0]->cctvURL;
    struct Case {
        Json image2, image3;
        size_t
            picturesAsked;  // an empty address fails without reaching the server; an absent one is not tried
    };
    // The first case sends both fields as empty strings. In the second, Json() is absent, so
    // image2 is never set in the record, while Json::null() is set and arrives as a null. Both
    // expect one picture request, the one for the newest shot.
    const Case cases[] = {{Json(""), Json(""), 1}, {Json(), Json::null(), 1}};
    for (const Case& c : cases) {
        server().handle(kNewestShots, [&](const Request&) {
            Json record = Json::object({{"imagepathfull", newest}});
            if (!c.image2.isAbsent()) record.set("image2", c.image2);
            if (!c.image3.isAbsent()) record.set("image3", c.image3);
            Json list = Json::array();
            list.push(record);
            return Answer::ok(list);
        });
        // The second round loads the same newest picture as the first: left in the cache it could
        // load without a request, and left in the log the first round's request would be counted
        // again.
        ZelCacheImage::sharedObj().clearCache();
        server().clearRequests();
        showAndLoad(cameras[0]);
        const auto& shots = viewer->imageBigArray();
        EXPECT_TRUE(shots[0]->beenGetImage());
        EXPECT_TRUE(showsError(*shots[1]));
        EXPECT_TRUE(showsError(*shots[2]));
        EXPECT_EQ(picturePathsAsked().size(), c.picturesAsked);
    }
}

TEST_F(ThreeShotViewerTest, AFailedOrOfflineRecordLeavesTheShotsBlackWithoutAMessage) {
    // A refusal and an answer that is a web page instead of a record must end the same way.
    for (const auto fault : {sampleserver::Fault::Refused, sampleserver::Fault::HtmlPage}) {
        server().setFault(kNewestShots, fault);
        ItemCCTVNewContainerView::showWithCCTV(cameras[0]);
        // showAndLoad would time out here, because these shots get neither a picture nor an error
        // look. The end of the request is read from the busy sign instead.
        ASSERT_TRUE(waitForMain([] { return !ProgressHUD::isVisible(); }));
        host->settle();
        for (const auto& shot : viewer->imageBigArray()) {
            EXPECT_FALSE(shot->beenGetImage());
            EXPECT_FALSE(showsError(*shot));
        }
        EXPECT_FALSE(host->findText("获取失败"));
        EXPECT_TRUE(picturePathsAsked().empty());
    }
}

TEST_F(ThreeShotViewerTest, AddingAFavouriteNeedsNoQuestionAndRemovingAsksFirst) {
    const auto& camera = cameras[1];
    showAndLoad(camera);
    EXPECT_EQ(faviImage(), imageNamed("imgControllerFavi"));

    // For a camera outside the favourites one tap sends the request at once, with no choice to
    // make in between.
    tapView(*viewer->BtnFavi);
    ASSERT_TRUE(waitForMain([] { return !ProgressHUD::isVisible(); }));
    EXPECT_EQ(requestsTo("poi/likeCamera").size(), 1u);
    EXPECT_EQ(requestsTo("poi/likeCamera")[0].field("poiid"), camera->cctvID);
    EXPECT_TRUE(host->findText("收藏成功"));
    EXPECT_TRUE(viewer->currentInFavi());
    EXPECT_EQ(faviImage(), imageNamed("FrameViewFavi"));
    EXPECT_TRUE(EtyModal::checkIsInFavi(*camera));

    RunLoop::main().advance(2);  // the toast goes
    // The same button now asks first, because the camera has become a favourite.
    tapView(*viewer->BtnFavi);
    EXPECT_TRUE(host->findText("取消收藏"));
    choose("取消");
    // Waiting for quiet gives a request sent by mistake time to reach the log; checking at once
    // could miss it.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(requestsTo("poi/dislikeCamera").empty());
    EXPECT_TRUE(EtyModal::checkIsInFavi(*camera));

    // This time the removal is confirmed, and the request, the viewer's flag, the button's picture
    // and the local list must change together.
    tapView(*viewer->BtnFavi);
    choose("取消收藏");
    ASSERT_TRUE(waitForMain([] { return !ProgressHUD::isVisible(); }));
    EXPECT_EQ(requestsTo("poi/dislikeCamera").size(), 1u);
    EXPECT_TRUE(host->findText("取消收藏成功"));
    EXPECT_FALSE(viewer->currentInFavi());
    EXPECT_EQ(faviImage(), imageNamed("imgControllerFavi"));
    EXPECT_FALSE(EtyModal::checkIsInFavi(*camera));
}

TEST_F(ThreeShotViewerTest, AFavouriteCameraOpensWithItsMark) {
    // Goes straight into the local list and before the viewer opens, so the mark must come from
    // that list and not from a tap on the button.
    EtyModal::addFavicctv(cameras[0]);
    showAndLoad(cameras[0]);
    EXPECT_TRUE(viewer->currentInFavi());
    EXPECT_EQ(faviImage(), imageNamed("FrameViewFavi"));
}

TEST_F(ThreeShotViewerTest, AFavouriteRequestThatFailsChangesNothingAndSaysWhy) {
    struct Case {
        bool startsInFavi;
        const char* path;
        sampleserver::Fault fault;
        const char* told;
    };
    // A refusal and an answer that is not JSON are told as a plain failure, while a web page and a
    // server error are told as a timeout.
    const Case cases[] = {
        {false, "poi/likeCamera", sampleserver::Fault::Refused, "收藏失败"},
        {false, "poi/likeCamera", sampleserver::Fault::HtmlPage, "操作超时，收藏失败"},
        {true, "poi/dislikeCamera", sampleserver::Fault::Refused, "取消收藏失败"},
        {true, "poi/dislikeCamera", sampleserver::Fault::ServerError, "操作超时，取消收藏失败"},
        {true, "poi/dislikeCamera", sampleserver::Fault::NotJson, "取消收藏失败"},
    };
    for (const Case& c : cases) {
        // A failed removal leaves the camera in the favourites, so each round starts from an empty
        // list; otherwise the outcome of one case would be the starting state of the next.
        EtyModal::sharedModal().setFaviCCTVList(std::make_shared<EtyCCTVList>());
        if (c.startsInFavi) EtyModal::addFavicctv(cameras[0]);
        server().setFault(c.path, c.fault);
        showAndLoad(cameras[0]);
        tapView(*viewer->BtnFavi);
        // Removing opens the question and needs an answer before a request goes out; adding does
        // not.
        if (c.startsInFavi) choose("取消收藏");
        ASSERT_TRUE(waitForMain([] { return !ProgressHUD::isVisible(); })) << c.told;
        EXPECT_TRUE(host->findText(c.told)) << c.told;
        // After a failure the state must equal the state at the start, so startsInFavi serves as
        // the expected value for the flag, the list and the picture.
        EXPECT_EQ(viewer->currentInFavi(), c.startsInFavi) << c.told;
        EXPECT_EQ(EtyModal::checkIsInFavi(*cameras[0]), c.startsInFavi) << c.told;
        EXPECT_EQ(faviImage(), imageNamed(c.startsInFavi ? "FrameViewFavi" : "imgControllerFavi")) << c.told;
        // Lets the message run out, so that one left from this case cannot pass for the message of
        // the next.
        RunLoop::main().advance(2);
        server().clearFaults();
    }
}

TEST_F(ThreeShotViewerTest, SavingOnTheThirdShotPutsTheThirdPictureInTheAlbum) {
    showAndLoad(cameras[0]);
    const auto& pager = *viewer->scrollV;
    for (int page = 1; page <= 2; ++page) {
        window->layoutIfNeeded();
        const Point centre = testsupport::centreOnScreen(pager);
        // A pull of 240 points to the left in 0.2 seconds moves on by one shot. Starting from
        // index 0, two rounds end on index 2, the third shot.
        host->drag({centre.x + 120, centre.y}, {centre.x - 120, centre.y}, 0.2);
        host->settle();
        host->wait(1);
        EXPECT_EQ(viewer->currentIndex(), page);
    }
    tapView(*viewer->shareBtn);
    EXPECT_TRUE(host->findText("分享至新浪微博"));
    choose("保存到相册");
    // The name is the album's first, so this relies on nothing having been saved before.
    const auto saved = PhotoAlbum::folder() / "IMG_0001.png";
    ASSERT_TRUE(waitForMain([&] { return std::filesystem::exists(saved); }));
    const auto bytes = testsupport::readTestFile(saved);
    ASSERT_TRUE(bytes);
    const auto picture = Image::decode(*bytes);
    ASSERT_NE(picture, nullptr);
    // PNG loses nothing, so the saved file can be compared with the shot on screen pixel for
    // pixel.
    EXPECT_EQ(picture->pixels(), viewer->imageBigArray()[2]->image()->pixels());
    // The file can exist before the message is up, so the message gets a wait of its own.
    ASSERT_TRUE(waitForMain([&] { return host->findText("保存成功").has_value(); }));
}

// The pixel columns in which two pictures of one size differ, left to right.
std::vector<int> differingColumns(const Image& a, const Image& b) {
    // Both pictures are read at a's coordinates, so b must not be smaller. The inner loop stops at
    // the first difference, which lists a column once: differences at (3, 0), (3, 5) and (7, 2)
    // give {3, 7}.
    std::vector<int> columns;
    for (int x = 0; x < a.width(); ++x) {
        for (int y = 0; y < a.height(); ++y) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            columns.push_back(x);
            break;
        }
    }
    return columns;
}

// Each page of the pager shows its own shot whole and not a sliver of the shot beside it: with the other
// shots hidden the pager draws the same pixels, on every page it comes to rest on.
TEST_F(ThreeShotViewerTest, EachPageShowsItsOwnShotAndNothingOfTheShotsBesideIt) {
    showAndLoad(cameras[0]);
    const auto& pager = *viewer->scrollV;
    const auto& shots = viewer->imageBigArray();
    const auto drawn = [&] { return Renderer::snapshot(pager, HeadlessHost::kShotScale); };
    // Changes the visibility of the shots other than the given page's, which itself is left alone.
    const auto showOthers = [&](size_t page, bool shown) {
        for (size_t other = 0; other < shots.size(); ++other)
            if (other != page) shots[other]->setHidden(!shown);
    };
    for (size_t page = 0; page < shots.size(); ++page) {
        if (page > 0) {
            window->layoutIfNeeded();
            const Point centre = testsupport::centreOnScreen(pager);
            host->drag({centre.x + 120, centre.y}, {centre.x - 120, centre.y}, 0.2);
            host->settle();
            host->wait(1);
        }
        ASSERT_EQ(viewer->currentIndex(), std::int64_t(page));
        // The union equals the pager's bounds only if the shot's frame lies wholly within them; a
        // frame sticking out by one point would enlarge it.
        EXPECT_EQ(pager.bounds().unionWith(shots[page]->frame()), pager.bounds()) << "page " << page;
        const auto withOthers = drawn();
        showOthers(page, false);
        const auto alone = drawn();
        // The neighbours have to be back before the next round drags one of them into view.
        showOthers(page, true);
        ASSERT_TRUE(withOthers && alone);
        // Compared with an empty list instead of a plain yes or no, so that a failure prints the
        // columns where a neighbour shows through.
        EXPECT_EQ(differingColumns(*withOthers, *alone), std::vector<int>{}) << "page " << page;
    }
}

TEST_F(ThreeShotViewerTest, SavingAShotWithoutAPictureSavesNothing) {
    server().setFault(kNewestShots, sampleserver::Fault::Refused);
    // showAndLoad cannot be used, as a refused record leaves the shots without the picture or
    // error look it waits for.
    ItemCCTVNewContainerView::showWithCCTV(cameras[0]);
    ASSERT_TRUE(waitForMain([] { return !ProgressHUD::isVisible(); }));
    host->settle();
    tapView(*viewer->shareBtn);
    choose("保存到相册");
    // Gives a save or its message time to appear, so the checks for their absence mean something.
    RunLoop::main().advance(2);
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    // Not even the album's folder may have been made.
    EXPECT_FALSE(std::filesystem::exists(PhotoAlbum::folder()));
    EXPECT_FALSE(host->findText("保存成功"));
}

TEST_F(ThreeShotViewerTest, TheBackdropOrEscapeClosesTheViewerAndItsBusySign) {
    const std::function<bool()> ways[] = {
        [this] {
            return host->tap({160, 20});
        },  // the backdrop, above the caption
        [this] { return host->pressEscape(); },
    };
    for (const auto& close : ways) {
        // A new hold for each way of closing keeps the record from coming, so the viewer is closed
        // while its busy sign is still up.
        const auto held = holdAnswers(kNewestShots, newestRecordOf);
        ItemCCTVNewContainerView::showWithCCTV(cameras[0]);
        host->settle();
        EXPECT_TRUE(ProgressHUD::isVisible());  // the record has not come
        // Both ways report whether the tap or key was taken, so a tap that hits nothing fails
        // here.
        EXPECT_TRUE(close());
        host->settle();
        EXPECT_EQ(viewer->superview(), nullptr);
        EXPECT_FALSE(ProgressHUD::isVisible());
        // Released only after the viewer has closed, so that the record arrives with no viewer on
        // the window.
        held->release();
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        EXPECT_TRUE(picturePathsAsked().empty());  // the late record of a closed viewer is dropped
    }
}

TEST_F(ThreeShotViewerTest, TheWeiboChoiceClosesTheViewerAndSendsTheShotOnScreen) {
    ShareRegistration::registerShareWrappers();
    auto& weibo = WeiboShareClient::shared();
    weibo.setWeiboAppInstalled(true);
    const auto& camera = cameras[0];
    showAndLoad(camera);
    tapView(*viewer->shareBtn);
    choose("分享至新浪微博");
    EXPECT_EQ(viewer->superview(), nullptr);
    ASSERT_EQ(weibo.sentRequests().size(), 1u);
    EXPECT_EQ(weibo.sentRequests()[0].text, *camera->roadName + "--" + *camera->cctvName);
    ASSERT_TRUE(weibo.sentRequests()[0].imageData);
    const auto sent = Image::decode(*weibo.sentRequests()[0].imageData);
    ASSERT_NE(sent, nullptr);
    // The longer side is measured in points, pixels divided by scale: a side of 600 pixels at
    // scale 2 is 300 points and just passes.
    EXPECT_LE(std::max(sent->width(), sent->height()) / sent->scale(), 300);

    server().setFault(kNewestShots, sampleserver::Fault::Refused);  // no shot on screen: only closes
    ItemCCTVNewContainerView::showWithCCTV(camera);
    ASSERT_TRUE(waitForMain([] { return !ProgressHUD::isVisible(); }));
    host->settle();
    tapView(*viewer->shareBtn);
    choose("分享至新浪微博");
    EXPECT_EQ(viewer->superview(), nullptr);
    // Still the one request from the first half, so nothing was sent for the viewer without a
    // picture.
    EXPECT_EQ(weibo.sentRequests().size(), 1u);
}

// The first camera's record comes late, after the second camera's was refused: the second camera's
// viewer stays without pictures rather than showing the first camera's shots.
TEST_F(ThreeShotViewerTest, ReopenedForAnotherCameraItDropsTheFirstCamerasAnswers) {
    const std::string first = *cameras[0]->cctvID;
    // The last function picks the requests to hold back, here those for the first camera. The
    // second camera's request passes straight through and is refused.
    const auto held = holdAnswers(
        kNewestShots,
        [&](const Request& request) {
            return request.field("poiid") == first ? newestRecordOf(request) : Answer::refused("无此摄像机");
        },
        [&](const Request& request) { return request.field("poiid") == first; });
    ItemCCTVNewContainerView::showWithCCTV(cameras[0]);
    // The first request must be waiting at the server before the viewer is shown again, or there
    // would be no late answer to drop.
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    ItemCCTVNewContainerView::showWithCCTV(cameras[1]);
    // The count proves that the second request was sent; the hidden busy sign alone could not tell
    // that.
    ASSERT_TRUE(
        waitForMain([&] { return requestsTo(kNewestShots).size() == 2 && !ProgressHUD::isVisible(); }));
    held->release();
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    // The released record could start picture loads a little later, so some time passes and quiet
    // is awaited a second time before the checks.
    host->wait(1);
    ASSERT_TRUE(testsupport::waitUntilQuiet());

    EXPECT_EQ(viewer->attachEty(), cameras[1]);
    EXPECT_EQ(viewer->nameLb->text(), *cameras[1]->roadName + "--" + *cameras[1]->cctvName + "\n\n三张连拍");
    EXPECT_TRUE(picturePathsAsked().empty());
    for (const auto& shot : viewer->imageBigArray()) {
        // Not loaded and not loading: a shot of the first camera still on its way would fail the
        // second check.
        EXPECT_FALSE(shot->beenGetImage());
        EXPECT_FALSE(shot->isGetting());
    }
}

}  // namespace
