/*
 * Opens the event page and the news article page on the sample server's data and checks their
 * text, pictures, zoom layer, sharing and failure messages. The helpers build on one another: a
 * page is opened, its picture or HTML is waited for, and only then is the picture tapped open in
 * the layer. Pictures, article HTML and page scripts are answered asynchronously, so each step
 * waits for the previous one to be visible before acting. Where the order of answers matters,
 * HeldAnswers keeps one back until the test releases it.
 */
#include "events/PictureZoomLayer.h"
#include "events/TrafficAnnouncementView.h"
#include "events/TrafficEventDetailController.h"
#include "events/TrafficEventDetailView.h"
#include "events/TrafficInfoCellParts.h"
#include "events/TrafficNewsController.h"
#include "events/TrafficNewsView.h"
#include "platform/core/Bytes.h"
#include "platform/core/PendingWork.h"
#include "platform/services/Clipboard.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/controller/ActionSheet.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/LayerVisibility.h"
#include "platform/ui/view/WindowStack.h"
#include "tests/events/TrafficInfoScreenTest.h"
#include "tests/platform/services/WebPagePoints.h"
#include "tools/sample-server/PictureCanvas.h"
#include "tools/sample-server/SampleServer.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ImageUrlView.h"
#include "ui/ZelHudView.h"

#include <algorithm>

using platform::Json;

namespace {

// Served by the handler that SetUp installs. At 1000 by 500 its shape is 2 to 1, which the frame
// checks count on.
constexpr const char* kWidePicture = "/pictures/test-wide.jpg";

class TrafficDetailPagesTest : public eventstest::TrafficInfoScreenTest {
protected:
    void SetUp() override {
        TrafficInfoScreenTest::SetUp();
        server().handle(kWidePicture, [](const sampleserver::Request&) {
            const auto bytes = sampleserver::PictureCanvas(1000, 500, {0.2, 0.5, 0.8}).jpeg();
            return sampleserver::Answer::raw(200, "image/jpeg", platform::textOf(bytes));
        });
    }

    // Returns as soon as the page is up, with the picture possibly still on its way, so callers
    // that need it wait for the image. Null means the event page did not become the top screen.
    std::shared_ptr<TrafficEventDetailView> openEvent(const std::string& text, Json imagePath) {
        auto event = EtyEvent::createNewWithTime(Json(text), Json("2026-12-12 08:05:00"));
        event->remark = Json("施工");
        event->imagePath = std::move(imagePath);
        GlobalNaviAction::PushController(TrafficEventDetailController::initWithNews(event));
        host->settle();
        auto page = topController<TrafficEventDetailController>();
        return page ? page->contentV() : nullptr;
    }

    // An event page with the wide picture, the picture tapped open in the layer; null when it did not open.
    std::shared_ptr<TrafficEventDetailView> openEnlargedPicture() {
        auto page = openEvent("一行文字", Json(server().baseUrl() + kWidePicture));
        // A tap before the image is in would have nothing to enlarge.
        if (!page || !waitForMain([&] { return page->contentImage->image() != nullptr; })) return nullptr;
        host->settle();
        host->tap(testsupport::centreOnScreen(*page->contentImage));
        host->wait(0.5);  // the single tap waits out the double tap
        if (!page->overlayView->isOpen()) return nullptr;
        // The layer already counts as open while it fades in. Its opacity and the dimmed page can
        // be judged only after the fade has run.
        host->wait(PictureZoomLayer::kFadeSeconds);
        host->settle();
        return page;
    }

    // The article page of the news page's third story, its HTML in.
    std::shared_ptr<TrafficNewsController> openArticle() {
        auto screen = openInfo();
        if (!screen) return nullptr;
        // Rows count from zero, so 2 is the third story.
        tapRow(*screen->trafficAnnouncementView(), 2);
        settleAll();
        return topController<TrafficNewsController>();
    }
    [[nodiscard]] bool waitForPage(const TrafficNewsView& view) {
        // Not loading is also true of a view that has not begun, so a page must be there as well.
        const bool loaded =
            waitForMain([&] { return !view.webView->isLoading() && view.webView->hasPage(); });
        settleAll();
        return loaded;
    }
    // The page's process has answered every script and drawing asked of it.
    [[nodiscard]] static bool pageAnswered() {
        // Scripts and drawings run apart from the test, and a check made before they are answered
        // would see the state from before the tap.
        return waitForMain([] { return platform::PendingWork::count() == 0; });
    }
    // Where a finger on the screen touches the first picture of the article.
    std::optional<platform::Point> pictureOnScreen(const TrafficNewsView& view) {
        const auto point = testsupport::pointOfElement(*view.webView, "IMG");
        if (!point) return std::nullopt;
        // The script reports a point relative to the visible part of the page, while the view's
        // own coordinates run from the top of its content. A picture 200 down the visible page,
        // scrolled by 50, lies at 250 in the view.
        const platform::Point inView{point->x, point->y + view.webView->contentOffset().y};
        // Two conversions are needed: from the web view to its window, which a null target stands
        // for, and from the window to the screen, where fingers touch.
        return window->convertPointToScreen(view.webView->convertPointToView(inView, nullptr));
    }
    // The article of openArticle, its first picture tapped open in the layer; null when it did not open.
    std::shared_ptr<TrafficNewsController> openArticlePicture() {
        auto article = openArticle();
        if (!article || !waitForPage(*article->contentV())) return nullptr;
        const TrafficNewsView& view = *article->contentV();
        const auto picture = pictureOnScreen(view);
        if (!picture) return nullptr;
        host->tap(*picture);
        host->wait(0.5);  // the single tap waits out the double tap
        // The order matters. The page's script has to report what was tapped before the layer can
        // be open, and the enlarged picture arrives separately after that.
        if (!pageAnswered() || !view.overlayView->isOpen() ||
            !waitForMain([&] { return view.overlayView->imageView()->image() != nullptr; }))
            return nullptr;
        settleAll();
        return article;
    }
    // The pixels around the article's first picture, in the page's own drawing, that are not its white
    // ground.
    static int pictureInkOnThePage(const TrafficNewsView& view) {
        // The element is located first, then all outstanding work is waited out, so the snapshot
        // shows the page as it is now and not as it was before the latest change.
        const auto point = testsupport::pointOfElement(*view.webView, "IMG");
        if (!pageAnswered()) return -1;  // the page drawn again as it now stands
        const auto drawn = platform::Renderer::snapshot(*view.webView, 1);
        // Failure gives -1, which is neither zero nor positive, so a page that could not be drawn
        // passes neither for one without its picture nor for one with it.
        if (!point || !drawn) return -1;
        int ink = 0;
        // A square of 20 by 20 around the point, so the count runs from 0 to 400. The mask drops
        // the top byte, and any colour but pure white counts.
        for (int y = int(point->y) - 10; y < int(point->y) + 10; ++y)
            for (int x = int(point->x) - 10; x < int(point->x) + 10; ++x)
                ink += (drawn->pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return ink;
    }
    // Between the top of the layer and the enlarged picture the page shows through the layer's dark:
    // its text and ground at different shades, all of them dimmed.
    void expectThePageDimmedAbove(const PictureZoomLayer& layer) const {
        // Both areas are taken in screen coordinates, the layer for the top of the strip and the
        // picture for its bottom.
        const auto shown = platform::areaOnScreen(layer.layer(), layer.bounds());
        const auto picture = platform::areaOnScreen(layer.imageView()->layer(), layer.imageView()->bounds());
        ASSERT_TRUE(shown && picture);
        const auto drawn = platform::Renderer::snapshot(*window, 1);
        ASSERT_NE(drawn, nullptr);
        int darkest = 255, lightest = 0;
        // One pixel is left out at either edge to keep their blending out. With the layer at 0 and
        // the picture at 160, rows 1 to 158 are read.
        for (int y = int(shown->minY()) + 1; y < int(picture->minY()) - 1; ++y) {
            for (int x = 0; x < drawn->width(); ++x) {
                // The middle byte alone serves as the brightness: 0x406080 gives 0x60, or 96.
                const int green = int((drawn->pixel(x, y) >> 8) & 0xFF);
                darkest = std::min(darkest, green);
                lightest = std::max(lightest, green);
            }
        }
        // An undimmed white ground would read 255 here, and a flat cover would make the difference
        // below 0. A strip with no rows fails too, as 0 less 255 is far under 40.
        EXPECT_LE(lightest, 100) << "everything dimmed";
        EXPECT_GE(lightest - darkest, 40) << "the page's text shows on its ground, not one flat shade";
    }
    // The gap of 0.1 seconds is well inside the half second for which a single tap is held back,
    // so the two taps count as one gesture.
    void doubleTap(platform::Point at) {
        host->tap(at);
        host->wait(0.1);
        host->tap(at);
        host->settle();
    }
    // The action sheet showing in any window; null when none is.
    static platform::ActionSheet* sheetOnTop() {
        // The sheet need not lie in the test's own window, so every window on the stack is
        // searched. The pointer is borrowed from the view tree and is good only while the sheet
        // stays there.
        for (platform::Window* shown : platform::WindowStack::shared().windows())
            if (auto* sheet = testsupport::subviewOfType<platform::ActionSheet>(*shown)) return sheet;
        return nullptr;
    }
};

TEST_F(TrafficDetailPagesTest, TheEventPageScrollsTextPlusRoomAndFramesThePictureAtItsShape) {
    std::string longText;
    // Twelve repeats make a text that wraps over many lines, so the height formula is tried on
    // more than a single line.
    for (int i = 0; i < 12; ++i) longText += "建设路东向西方向发生两车追尾事故，占用一条车道。";
    const struct { std::string text; } texts[] = {{"一行文字"}, {longText}};
    for (const auto& each : texts) {
        auto page = openEvent(each.text, Json(server().baseUrl() + kWidePicture));
        ASSERT_NE(page, nullptr);
        const double height = TrafficInfoCellParts::textHeight(each.text, 280);
        // The scrolled height follows the text measured at a width of 280, plus a fixed 277, and
        // is already right before the picture has arrived.
        EXPECT_DOUBLE_EQ(page->scrollView->contentSize().height, height + 277) << each.text;
        EXPECT_EQ(page->titleLabel->text(), "施工");
        EXPECT_EQ(page->contentLabel->frame().height(), height);
        ASSERT_TRUE(waitForMain([&] { return page->contentImage->image() != nullptr; }));
        host->settle();
        // Half the served size each way, which keeps the shape at 2 to 1.
        EXPECT_EQ(page->contentImage->image()->width(), 500);
        EXPECT_EQ(page->contentImage->image()->height(), 250);
        // The frame takes the picture's shape: a frame 280 wide would be 140 high.
        EXPECT_DOUBLE_EQ(page->imgBackView->frame().height(), page->imgBackView->frame().width() / 2);
        EXPECT_FALSE(page->imgBackView->isHidden());
        navigation->popToRootViewController(false);
        settleAll();
    }
}

// While the layer shows the picture, the page's own copy does not show dimmed beside it.
TEST_F(TrafficDetailPagesTest, TheEventPictureOpensInTheLayerInPlaceOfThePagesAndADoubleTapZoomsToTwice) {
    auto page = openEnlargedPicture();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->overlayView->alpha(), 1);
    // Tested as what is really on the screen, which also covers a copy hidden through one of its
    // parents.
    EXPECT_FALSE(platform::isLayerOnScreen(page->imgBackView->layer()));
    auto& zoom = *page->overlayView->scrollView();
    // The layer opens at its smallest scale, the one that fits the picture, and the second double
    // tap has to come back to exactly this.
    const double fitted = zoom.minimumZoomScale();
    EXPECT_EQ(zoom.zoomScale(), fitted);
    const platform::Point middle = testsupport::centreOnScreen(*page->overlayView);
    doubleTap(middle);
    EXPECT_EQ(zoom.zoomScale(), 2.0);
    doubleTap(middle);
    EXPECT_EQ(zoom.zoomScale(), fitted);
    host->tap(middle);
    // A single tap closes the layer, but only once no second tap has followed, and then the fade
    // has to run out. Checking earlier would find it open.
    host->wait(0.5);
    host->wait(PictureZoomLayer::kFadeSeconds);
    host->settle();
    EXPECT_FALSE(page->overlayView->isOpen());
    EXPECT_TRUE(platform::isLayerOnScreen(page->imgBackView->layer()));
}

// Behind the enlarged picture the page it came from shows dimmed, on either height: the article's as the
// event's, each without its own copy of the picture.
TEST_F(TrafficDetailPagesTest, BehindTheEnlargedPictureItsPageShowsDimmed) {
    for (const double height : {568.0, 480.0}) {
        SCOPED_TRACE(height);
        // The height is set before the page opens, so that the page is laid out for it from the
        // start.
        useScreenHeight(height);
        const std::string tall = std::to_string(int(height));
        const auto event = openEnlargedPicture();
        ASSERT_NE(event, nullptr);
        expectThePageDimmedAbove(*event->overlayView);
        EXPECT_TRUE(host->shot(shotPath("enlarged-event-picture-" + tall)));
        // The event page is left before the news page is opened, so what shows through the next
        // layer is the article alone.
        navigation->popToRootViewController(false);
        settleAll();

        const auto article = openArticlePicture();
        ASSERT_NE(article, nullptr);
        expectThePageDimmedAbove(*article->contentV()->overlayView);
        // Counted in the web view's own drawing, because in the window the enlarged picture could
        // cover the page's copy and hide that it is still there.
        EXPECT_EQ(pictureInkOnThePage(*article->contentV()), 0);
        EXPECT_TRUE(host->shot(shotPath("enlarged-article-picture-" + tall)));
        navigation->popToRootViewController(false);
        settleAll();
    }
}

TEST_F(TrafficDetailPagesTest, EscapeClosesTheEnlargedPictureAndLeavesThePageOpen) {
    auto page = openEnlargedPicture();
    ASSERT_NE(page, nullptr);
    // The key has to be taken by the layer. Were it to reach the page as well, the event page
    // would be closed, which the last check rules out by finding the same content view still on
    // top.
    ASSERT_TRUE(host->pressEscape());
    host->wait(0.5);
    host->wait(PictureZoomLayer::kFadeSeconds);
    host->settle();
    EXPECT_FALSE(page->overlayView->isOpen());
    const auto controller = topController<TrafficEventDetailController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->contentV(), page);
}

TEST_F(TrafficDetailPagesTest, GoingBackBeforeThePictureArrivesLeavesThePageAsItWas) {
    // The hold has to be in place before the page opens, or the picture could be served before the
    // test gets to go back.
    auto held = testsupport::HeldAnswers::holdAsServed(server(), kWidePicture);
    auto page = openEvent("一行文字", Json(server().baseUrl() + kWidePicture));
    ASSERT_NE(page, nullptr);
    // Going back is worth testing only with the request already at the server, so that an answer
    // is really owed to the page being left.
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    const double contentHeight = page->scrollView->contentSize().height;
    const platform::Rect frame = page->imgBackView->frame();
    topController<TrafficEventDetailController>()->backAction();
    host->settle();
    // The test's own pointer keeps the view alive after its controller is gone, so its fields can
    // still be read once the late answer is through.
    EXPECT_TRUE(page->beenExit());
    held->release();
    settleAll();
    // The picture is dropped, and with it the changes it would bring: the frame keeps its size and
    // stays hidden, and the scrolled height does not move.
    EXPECT_EQ(page->contentImage->image(), nullptr);
    EXPECT_EQ(page->scrollView->contentSize().height, contentHeight);
    EXPECT_EQ(page->imgBackView->frame(), frame);
    EXPECT_TRUE(page->imgBackView->isHidden());
}

// While the layer shows the picture, the article shows on under it, but not its own copy of the picture.
TEST_F(TrafficDetailPagesTest, APictureTapFoundByThePageScriptOpensTheZoomLayer) {
    auto article = openArticle();
    ASSERT_NE(article, nullptr);
    auto& view = *article->contentV();
    ASSERT_TRUE(waitForPage(view));
    ASSERT_TRUE(view.getHTMLContent());
    EXPECT_FALSE(view.actV->isAnimating());
    // Kept as the measure for the end of the test, where closing the layer must bring back exactly
    // as many coloured pixels.
    const int pictureInk = pictureInkOnThePage(view);
    EXPECT_GT(pictureInk, 0);

    // Text: nothing opens.
    host->tap(window->convertPointToScreen(view.webView->convertPointToView({160, 12}, nullptr)));
    host->wait(0.5);
    // Whether a tap hit a picture is decided by a script in the page. Without its answer, a closed
    // layer would only mean that nothing had been decided yet.
    ASSERT_TRUE(pageAnswered());
    EXPECT_FALSE(view.overlayView->isOpen());

    const auto picture = pictureOnScreen(view);
    ASSERT_TRUE(picture);
    host->tap(*picture);
    host->wait(0.5);  // the single tap waits out the double tap
    ASSERT_TRUE(pageAnswered());
    ASSERT_TRUE(view.overlayView->isOpen());
    ASSERT_TRUE(waitForMain([&] { return view.overlayView->imageView()->image() != nullptr; }));
    settleAll();
    EXPECT_EQ(view.overlayView->alpha(), 1);
    EXPECT_TRUE(platform::isLayerOnScreen(view.webView->layer()));
    EXPECT_EQ(pictureInkOnThePage(view), 0) << "nor the page's copy under the layer";
    auto& zoom = *view.overlayView->scrollView();
    const double fitted = zoom.minimumZoomScale();
    EXPECT_LT(fitted, 1.0);
    EXPECT_EQ(zoom.zoomScale(), fitted);
    const platform::Point middle = testsupport::centreOnScreen(*view.overlayView);
    doubleTap(middle);
    // The double tap goes to the picture's full scale of 1.0 here, where the event page's picture
    // goes to 2.0.
    EXPECT_EQ(zoom.zoomScale(), 1.0);
    doubleTap(middle);
    EXPECT_EQ(zoom.zoomScale(), fitted);
    host->tap(middle);
    host->wait(1);
    host->settle();
    EXPECT_FALSE(view.overlayView->isOpen());
    EXPECT_EQ(pictureInkOnThePage(view), pictureInk) << "the page's picture is back";
}

TEST_F(TrafficDetailPagesTest, SwitchingArticleClearsTheHtmlAndDropsTheOlderAnswer) {
    auto article = openArticle();
    ASSERT_NE(article, nullptr);
    auto& view = *article->contentV();
    ASSERT_TRUE(waitForPage(view));
    const auto stories = view.attachAllList();
    // Stories 3 and 4 are used below, so the list must hold at least five.
    ASSERT_GE(stories.size(), 5u);

    const std::string slowStory = GlobalFunction::getSaveString(stories[3]->newsID);
    // Only requests for the fourth story are held. The fifth is answered at once, which makes the
    // older answer the later one to arrive.
    auto held = testsupport::HeldAnswers::holdAsServed(
        server(), "message/fetchNewsContentByID",
        [slowStory](const sampleserver::Request& request) { return request.field("newsid") == slowStory; });
    host->tap(testsupport::centreOnScreen(*view.moreInfoV));
    settleAll();
    ASSERT_NE(view.vTBContainer->superview(), nullptr);
    view.switchToNews(stories[3]);  // the row of the fourth story, as the list's tap does
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    host->settle();
    // The old article's HTML goes as soon as the switch begins, not when the new one arrives, so
    // nothing can be shared under the wrong story. The list of further stories closes with it.
    EXPECT_FALSE(view.getHTMLContent());
    EXPECT_EQ(view.vTBContainer->superview(), nullptr);
    article->naviRightButtonClick();  // the share sheet waits for the HTML
    host->settle();
    EXPECT_EQ(sheetOnTop(), nullptr);
    // Another switch while the first still loads: the first story's late answer is dropped.
    view.switchToNews(stories[4]);
    // The fifth story must be in before the held answer is released, or the test would not show
    // that a late answer fails to overwrite a newer article.
    ASSERT_TRUE(waitForMain([&] { return view.getHTMLContent().has_value(); }));
    held->release();
    settleAll();
    ASSERT_TRUE(waitForPage(view));
    EXPECT_EQ(view.attachNews(), stories[4]);
    // The article's HTML carries its story's number, as the next check confirms, so the absence of
    // the older number shows that its answer was not taken.
    EXPECT_EQ(view.getHTMLContent()->find(slowStory), std::string::npos);
    EXPECT_NE(view.getHTMLContent()->find(GlobalFunction::getSaveString(stories[4]->newsID)),
              std::string::npos);
}

TEST_F(TrafficDetailPagesTest, CopyingTheArticlePutsItsTextAndTheAppNameOnThePasteboard) {
    auto article = openArticle();
    ASSERT_NE(article, nullptr);
    ASSERT_TRUE(waitForPage(*article->contentV()));
    article->naviRightButtonClick();
    host->settle();
    platform::ActionSheet* sheet = sheetOnTop();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->buttonTitleAtIndex(3), "复制内容");
    EXPECT_EQ(sheet->buttonTitleAtIndex(4), "取消");
    // The third index is the copy entry, as checked above by its title. Should the sheet's order
    // change, the title check fails before a wrong button's effect can mislead.
    host->tap(testsupport::centreOnScreen(testsupport::require(sheet->buttonAtIndex(3), "the copy button")));
    host->settle();
    const auto& copied = platform::Clipboard::general().string();
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->ends_with("[畅行交警]")) << *copied;
    // No angle bracket may be left: what is copied is the article's text with its tags taken out.
    EXPECT_EQ(copied->find('<'), std::string::npos) << *copied;
    EXPECT_EQ(ZelHudView::sharedView()->stringLabel().text(), "已复制到粘贴板");
}

// A refused article reads as refused, no answer as a network failure, and a page too costly to show as
// one that cannot be shown.
TEST_F(TrafficDetailPagesTest, AnArticleTheServerRefusesReadsAsRefusedNotAsANetworkFailure) {
    struct Case {
        sampleserver::Answer answer;
        const char* shown;
    };
    // Grown by whole phrases until it reaches 2 << 20, or 2097152 bytes. The size counts UTF-8
    // bytes, so a Chinese character adds three. The server answers this case properly, and it is
    // the page's size that keeps it from being shown.
    std::string tooLong = "<p>";
    while (tooLong.size() < (std::size_t{2} << 20)) tooLong += "交通管制 traffic control ";
    const Case cases[] = {
        {sampleserver::Answer::refused("没有这篇新闻"), "获取失败"},
        {sampleserver::Answer::raw(500, "text/html", ""), "网络连接失败"},
        {sampleserver::Answer::ok(Json::array({Json::object({{"newsid", 2}, {"newscontent", tooLong}})})),
         "页面无法显示"}};
    auto article = openArticle();
    ASSERT_NE(article, nullptr);
    auto& view = *article->contentV();
    // The first article loads through the server's normal handler, so the failures below come only
    // from the switches.
    ASSERT_TRUE(waitForPage(view));
    const auto stories = view.attachAllList();
    ASSERT_GE(stories.size(), 2u);
    for (const auto& [answer, shown] : cases) {
        server().handle("message/fetchNewsContentByID",
                        [answer](const sampleserver::Request&) { return answer; });
        // Clears the previous round's message, which would otherwise still be there to read.
        ZelHudView::dismiss();
        view.switchToNews(stories[1]);
        // The busy sign is waited for, not the HTML, because none of these cases ends with an
        // article on the page.
        ASSERT_TRUE(waitForMain([&] { return !view.actV->isAnimating(); })) << shown;
        host->settle();
        EXPECT_EQ(ZelHudView::sharedView()->stringLabel().text(), shown);
    }
}

}  // namespace
