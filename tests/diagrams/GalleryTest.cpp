/*
 * Checks the gallery of road diagrams and the pager that opens from it. The gallery fetches the
 * list of diagrams and then each picture; the pager first asks for a diagram's newest address and
 * then loads the picture found there. Both work on the same diagram records, so a picture the
 * pager loads appears in the gallery's attachList as tempGetImg. Failures are brought about
 * through the sample server's faults or a replaced answer, and its request log shows what was
 * fetched. Clear that log just before the step whose requests are to be counted.
 */
#include "cameras/VerticalScreenfulGrid.h"
#include "diagrams/ItemGetServiceSimPicPopView.h"
#include "diagrams/ItemGetServiceSimPicView.h"
#include "model/ZelCacheImage.h"
#include "platform/services/share/QQShareClient.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "share/ShareRegistration.h"
#include "tests/diagrams/SignScreenFixture.h"
#include "tools/sample-server/CityDiagrams.h"
#include "ui/PageScrollView.h"
#include "ui/ZelPushRefreshHelper.h"
#include "ui/ZelUrlImageCropperView.h"

namespace {

class GalleryTest : public testsupport::SignScreenTest {
protected:
    std::shared_ptr<ItemGetServiceSimPicView> openGallery() {
        auto screen = openRegistered<ItemGetServiceSimPicView>();
        if (screen) {
            EXPECT_TRUE(waitUntilLoaded(screen->grid->tilesInView()));
        }
        return screen;
    }
    // Sorted, so that a comparison with galleryRequests() does not depend on the order in which
    // the city lists its diagrams.
    static Strings allDiagramIds() {
        Strings ids;
        for (const auto& diagram : sampleserver::cityDiagrams()) ids.push_back(diagram.id);
        std::ranges::sort(ids);
        return ids;
    }
    // The tiles to wait for are read only after settling, because a successful refresh replaces
    // them and the old ones would say nothing about the new pictures.
    void refreshAndSettle(ItemGetServiceSimPicView& screen) {
        screen.refresher->triggerRefresh();
        settleAll();
        EXPECT_TRUE(waitUntilLoaded(screen.grid->tilesInView()));
    }
};

TEST_F(GalleryTest, ShowsEveryDiagramNamedAndFetchesThePicturesAgainOnEveryOpening) {
    const auto screen = openGallery();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleString(), "路况简图");
    EXPECT_EQ(apiRequests(), Strings{"simpleimage/fetchAllSJGTSimpleImage"});
    ASSERT_EQ(screen->attachList.size(), sampleserver::cityDiagrams().size());
    EXPECT_EQ(galleryRequests(), allDiagramIds());  // one tall screenful holds them all
    const auto& caption = dynamic_cast<platform::Label&>(*screen->grid->tileView(0)->subviews().back());
    EXPECT_EQ(caption.text(), screen->attachList[0]->imagename.value_or(""));
    EXPECT_EQ(screen->sc->contentSize().height, screen->sc->frame().height() + 1);
    for (size_t i = 0; i < screen->attachList.size(); ++i)
        EXPECT_EQ(screen->attachList[i]->tempGetImg, screen->grid->tileView(int(i))->image()) << i;

    // The pictures are never taken from the picture cache.
    navigation->popViewController(false);
    host->wait(1);
    // Emptied after the first gallery has been left, so the ids compared below can only come from
    // the second opening.
    server().clearRequests();
    ASSERT_NE(openGallery(), nullptr);
    EXPECT_EQ(galleryRequests(), allDiagramIds());
}

TEST_F(GalleryTest, ARefreshThatFailsKeepsThePicturesAndSaysWhy) {
    const auto screen = openGallery();
    ASSERT_NE(screen, nullptr);
    // The tiles themselves are kept for comparison, not their pictures. Equal lists after a
    // failure mean that the grid was left alone; a good refresh has to give different ones.
    const auto shownBefore = screen->grid->tilesInView();
    struct Case {
        sampleserver::Fault fault;
        const char* message;
    };
    // A refusal by the server and a page of HTML in place of data are reported with different
    // messages, so each fault is paired with its own.
    for (const Case c : {Case{sampleserver::Fault::Refused, "获取失败"},
                         Case{sampleserver::Fault::HtmlPage, "网络连接失败"}}) {
        server().setFault("simpleimage/fetchAllSJGTSimpleImage", c.fault);
        refreshAndSettle(*screen);
        EXPECT_TRUE(shows(c.message)) << c.message;
        EXPECT_EQ(screen->grid->tilesInView(), shownBefore) << c.message;
        // A failed refresh must also end the waiting state: a spinner still turning or a scroll
        // view still disabled would leave the kept pictures on a screen that cannot be used.
        EXPECT_FALSE(screen->actV->isAnimating());
        EXPECT_TRUE(screen->sc->isUserInteractionEnabled());
        EXPECT_EQ(screen->sc->contentInset().top, 0) << c.message;  // the header has closed
        closeMessage();
    }
    server().clearFaults();
    server().clearRequests();
    refreshAndSettle(*screen);  // a good answer rebuilds the grid with new pictures
    EXPECT_NE(screen->grid->tilesInView(), shownBefore);
    EXPECT_EQ(galleryRequests(), allDiagramIds());
}

TEST_F(GalleryTest, AFailedPictureShowsThePlaceholderAndOpensThePagerWhichAsksForTheNewestAddress) {
    // Index 1 is used for the city's diagram, the tile and the record alike. That holds because
    // the handler below answers in the order of cityDiagrams().
    const auto& diagram = sampleserver::cityDiagrams()[1];
    const std::string gone = server().baseUrl() + "/pictures/gone.jpg";
    // Every record gets the same address without a picture, so the pager can only succeed by
    // asking for the newest one. The lambda holds its own copy of the address, as it runs later,
    // when a request comes in.
    server().handle("simpleimage/fetchAllSJGTSimpleImage", [gone](const sampleserver::Request&) {
        platform::Json records = platform::Json::array();
        for (const auto& each : sampleserver::cityDiagrams())
            records.push(platform::Json::object({{"imageid", each.id},
                                                 {"imagename", each.name},
                                                 {"imagepath", gone},
                                                 {"modified", "2026-12-13 08:00:00"}}));
        return sampleserver::Answer::ok(std::move(records));
    });
    const auto screen = openGallery();
    ASSERT_NE(screen, nullptr);
    const auto& failed = screen->grid->tileView(1);
    EXPECT_EQ(failed->image(), EtyModal::getErrImg());
    // A failed diagram still takes taps, unlike a failed board among the favourite signs: the
    // pager may find a picture at a newer address.
    ASSERT_TRUE(failed->isUserInteractionEnabled());
    // Drops the list request and the failed picture requests of the grid, leaving the pager's own
    // to be counted.
    server().clearRequests();
    tapView(*failed);
    const auto pop = popOver<ItemGetServiceSimPicPopView>(*screen);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->btnLike->isHidden());
    EXPECT_EQ(pop->lbTitle->text(), diagram.name);
    EXPECT_EQ(pop->lbTime->text(), "2026-12-13 08:00:00");
    EXPECT_TRUE(waitForMain([&] { return screen->attachList[1]->tempGetImg != nullptr; }));
    settleAll();
    // First the newest address of the diagram, then the picture there.
    const auto requests = server().requests();
    // Exactly two requests also show that the neighbouring pages have not loaded anything. The
    // assert guards the indexing that follows.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "simpleimage/fetchSJGTLatestURLByID");
    EXPECT_EQ(requests[0].field("imageid"), diagram.id);
    EXPECT_EQ(galleryRequests(), Strings{diagram.id});
    EXPECT_NE(screen->attachList[1]->imagepath, gone);
    EXPECT_EQ(pop->pictureViewOf(1)->getInnerImg(), screen->attachList[1]->tempGetImg);
}

TEST_F(GalleryTest, TheDiagramPagerShowsThePlaceholderWhenTheNewestAddressFailsAndSharesAtMost300Points) {
    ShareRegistration::registerShareWrappers();
    auto diagrams = testsupport::fetchList<EtyServiceSimPic>(GlobalDatas::getServiceSimPic);
    ASSERT_GE(diagrams.size(), 2u);
    // A copy, so it still holds the first address if the record is changed later.
    const auto oldAddress = diagrams[0]->imagepath;
    server().setFault("simpleimage/fetchSJGTLatestURLByID", sampleserver::Fault::Refused);
    const auto pop = ItemGetServiceSimPicPopView::showOver(*root, diagrams, diagrams[0]);
    ASSERT_NE(pop, nullptr);
    settleAll();
    // The placeholder goes only into the page's view. The record keeps its address and has no
    // tempGetImg, which is why sharing is refused below instead of sending the placeholder.
    EXPECT_EQ(pop->pictureViewOf(0)->getInnerImg(), EtyModal::getErrImg());
    EXPECT_EQ(diagrams[0]->imagepath, oldAddress);
    EXPECT_EQ(diagrams[0]->tempGetImg, nullptr);
    tapView(*pop->btnShare);
    EXPECT_TRUE(shows("尚未加载图片成功"));
    closeMessage();

    server().clearFaults();
    tapView(*pop->btnRefresh);
    ASSERT_TRUE(waitForMain([&] { return diagrams[0]->tempGetImg != nullptr; }));
    settleAll();
    EXPECT_EQ(pop->pictureViewOf(0)->getInnerImg(), diagrams[0]->tempGetImg);

    auto& qq = platform::QQShareClient::shared();
    qq.setQQInstalled(true);
    // Wide pictures are shrunk to 300 points and narrow ones keep their size: 800 by 600 becomes
    // 300 by 225, while 200 by 120 stays as it is.
    for (const auto& [width, height, sharedWidth] : {std::tuple{800, 600, 300}, std::tuple{200, 120, 200}}) {
        // Sharing takes the picture from the record, so a blank one placed there sets the size
        // without another download.
        diagrams[0]->tempGetImg = platform::Image::blank(width, height);
        tapView(*pop->btnShare);
        const auto row = host->findText("QQ");
        ASSERT_TRUE(row.has_value());
        host->tap(*row);
        host->settle();
        ASSERT_FALSE(qq.sentRequests().empty());
        // Sent requests pile up over the two rounds, so the last one belongs to this round. The
        // size is read from the bytes actually handed over.
        const auto picture = platform::Image::decode(qq.sentRequests().back().imageData);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width() / picture->scale(), sharedWidth) << width;
        // Cross-multiplied to compare the proportions in whole numbers: 225 * 800 equals 600 *
        // 300. The picture's scale cancels out.
        EXPECT_EQ(picture->height() * width, height * picture->width()) << width;  // the same shape
    }
}

// The diagram pager offers no favourite: its two buttons share the bar, a quarter in from each side.
// Its panel stands on black from above the name to below the buttons, so no caption of the gallery
// under the see-through backdrop reads beside the page dots or the buttons.
TEST_F(GalleryTest, TheDiagramPagersTwoButtonsShareTheBarAndItsPanelStandsOnBlack) {
    auto diagrams = testsupport::fetchList<EtyServiceSimPic>(GlobalDatas::getServiceSimPic);
    ASSERT_GE(diagrams.size(), 2u);
    // A light screen under the see-through backdrop: only the panel's own black reads black.
    root->setBackgroundColor(platform::Color::white(1, 1));
    const auto pop = ItemGetServiceSimPicPopView::showOver(*root, diagrams, diagrams[0]);
    ASSERT_NE(pop, nullptr);
    settleAll();
    ASSERT_TRUE(pop->btnLike->isHidden());
    // On a bar 320 points wide the quarters lie at 320 / 4 = 80 and 320 * 3 / 4 = 240.
    EXPECT_EQ(testsupport::centreOnScreen(*pop->btnRefresh).x, 80);
    EXPECT_EQ(testsupport::centreOnScreen(*pop->btnShare).x, 240);

    // At scale 1 a pixel is a point, so window coordinates can index the picture directly.
    const auto shot = platform::Renderer::snapshot(*window, 1);
    ASSERT_NE(shot, nullptr);
    const auto& panel = *pop->midOutContainerV;
    const platform::Rect onScreen = panel.convertRectToView(panel.bounds(), nullptr);
    const auto& pages = *pop->pageContainerV;
    const double underPages = pages.convertRectToView(pages.bounds(), nullptr).maxY() + 4;
    // Beside the name, beside the page dots and beside the buttons, clear of what they draw.
    for (const platform::Point point :
         {platform::Point{4, onScreen.minY() + 2}, platform::Point{4, underPages},
          platform::Point{4, onScreen.maxY() - 4}}) {
        // The mask drops the alpha byte and leaves the three colour bytes, which are all zero for
        // black.
        const std::uint32_t pixel = shot->pixel(int(point.x), int(point.y));
        EXPECT_EQ(pixel & 0xFFFFFF, 0u) << point.y;
    }
}

}  // namespace
