#include "cameras/CameraSnapshotPage.h"
#include "cameras/HorizontalTilePager.h"
#include "cameras/ItemCCTVNew.h"
#include "cameras/ItemCCTVNewContainerView.h"
#include "cameras/ItemGetServiceCCTVPopView.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "diagrams/ItemGetServiceSimPicPopView.h"
#include "diagrams/ItemGetServiceSimPicView.h"
#include "diagrams/ItemGetServiceVMSPopView.h"
#include "diagrams/ItemVMSDataView2.h"
#include "events/ItemNearEventView.h"
#include "events/PictureZoomLayer.h"
#include "events/TrafficEventDetailController.h"
#include "events/TrafficEventDetailView.h"
#include "events/TrafficInfoRowPicture.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "tests/app/ShellScreenTest.h"
#include "tests/support/EdgeContrast.h"
#include "ui/ImageUrlView.h"
#include "ui/StringCategory.h"
#include "ui/ZelUrlImageCropperView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A picture open in a view a person zooms or pages through, its loads settled.
struct Shown {
    const ImageView* view = nullptr;
    std::string source;  // the address of the server's picture it shows
};

// Every picture in a zoomable or paging view, opened as a person opens it (from a screen whose tiles show
// the same pictures small, and have put them in the picture cache), is drawn from the pixels the screen
// shows: at scale 2 the middle of it has the edge contrast of the server's picture drawn straight into the
// same box. A picture kept at a tile's size and stretched over the box has 0.75 to 0.9 of it.
class ZoomablePicturesTest : public testsupport::ShellScreenTest {
protected:
    static constexpr double kScale = 2;
    static constexpr double kLeastShare = 0.97;

    // Waits until the screen's list has come and the tile shows its picture, kept in the picture cache
    // too, then taps it; false when the tile never showed a picture.
    [[nodiscard]] bool tapLoadedTile(const std::function<std::shared_ptr<ImageUrlView>()>& tile) {
        const bool loaded = waitForMain([&] {
            const auto shown = tile();
            return shown && shown->beenGetImage() && shown->image();
        });
        settleNavigation();
        if (!loaded || !host->finishBackgroundWork()) return false;
        tapView(*tile());
        settleNavigation();
        return true;
    }
    [[nodiscard]] bool waitForPicture(const std::function<bool()>& shown) {
        const bool arrived = waitForMain(shown);
        settleNavigation();
        return arrived;
    }
    template <class Pager>
    Shown pageOf(const View& screen, size_t index, std::string source) {
        auto* pop = testsupport::subviewOfType<Pager>(screen);
        const auto shown = pop ? pop->pictureViewOf(index) : nullptr;
        if (!shown) return {};
        const auto& page = *shown;
        if (!waitForPicture([&] { return page.beenGetImage() && page.getInnerImg(); })) return {};
        return {page.getInnerImgV(), std::move(source)};
    }

    Shown diagramPager() {
        open(ItemGetServiceSimPicView::kClassName);
        auto* gallery = topScreenAs<ItemGetServiceSimPicView>();
        if (!gallery || !waitForMain([&] { return !gallery->attachList.empty(); })) return {};
        const auto named = std::ranges::find(gallery->attachList, std::optional<std::string>("老城区路网"),
                                             &EtyServiceSimPic::imagename);
        if (named == gallery->attachList.end()) return {};
        const auto index = size_t(named - gallery->attachList.begin());
        if (!tapLoadedTile([&] { return gallery->grid->tileView(int(index)); })) return {};
        return pageOf<ItemGetServiceSimPicPopView>(*gallery, index, (*named)->imagepath.value_or(""));
    }
    Shown signPager() {
        open(ItemVMSDataView2::kClassName);
        auto* signs = topScreenAs<ItemVMSDataView2>();
        if (!signs || !tapLoadedTile([&] { return signs->pager->tileView(0); })) return {};
        return pageOf<ItemGetServiceVMSPopView>(*signs, 0, signs->attachVMSs[0]->imagepathfull.value_or(""));
    }
    Shown cameraPager() {
        open(ItemCCTVNew::kClassName);
        auto* cameras = topScreenAs<ItemCCTVNew>();
        if (!cameras || !tapLoadedTile([&] { return cameras->pager->tileView(0); })) return {};
        return pageOf<ItemGetServiceCCTVPopView>(*cameras, 0, cameras->attachCCTVS[0]->cctvURL.value_or(""));
    }
    Shown threeShotViewer() {
        open("NearRoadCCTVView");  // once the roads have come
        CameraSnapshotPage* page = nullptr;
        if (!waitForMain([&] {
                page = topScreen() ? testsupport::subviewOfType<CameraSnapshotPage>(*topScreen()) : nullptr;
                return page != nullptr;
            }))
            return {};
        settleNavigation();
        if (!tapLoadedTile([&]() -> std::shared_ptr<ImageUrlView> {
                const auto shown = page->currentImgUrlList();
                return shown.empty() ? nullptr : shown.front();
            }))
            return {};
        const auto viewer = ItemCCTVNewContainerView::sharedContainer();
        const auto shown = [&] {
            const auto& shots = viewer->imageBigArray();
            return !shots.empty() && shots[0]->beenGetImage() && shots[0]->image();
        };
        if (!waitForPicture(shown)) return {};
        return {viewer->imageBigArray()[0].get(), page->attachList()[0]->cctvURL.value_or("")};
    }
    // The first event with a picture among the near-by ones, its row the first with a picture.
    Shown enlargedEventPicture() {
        open("ItemNearElementView");
        if (!tapText("附近事件")) return {};
        std::shared_ptr<EtyEvent> event;
        const bool listed = waitForMain([&] {
            auto* events =
                topScreen() ? testsupport::subviewOfType<ItemNearEventView>(*topScreen()) : nullptr;
            if (!events) return false;
            const auto found = std::ranges::find_if(events->attachEventList, [](const auto& each) {
                return TrafficInfoRowPicture::hasPicture(each->imagePath);
            });
            if (found != events->attachEventList.end()) event = *found;
            return event && host->findView("TrafficInfoWithImgWithTimeCell").has_value();
        });
        if (!listed) return {};
        host->tap(*host->findView("TrafficInfoWithImgWithTimeCell"));
        settleNavigation();
        auto* detail = dynamic_cast<TrafficEventDetailController*>(top());
        if (!detail) return {};
        const auto& page = *detail->contentV();
        if (!waitForPicture([&] { return page.contentImage->image() != nullptr; })) return {};
        EXPECT_EQ(page.titleLabel->text(), GlobalFunction::getSaveString(event->remark));
        tapView(*page.contentImage);
        host->wait(PictureZoomLayer::kFadeSeconds);
        settleNavigation();
        if (!page.overlayView->isOpen()) return {};
        return {page.overlayView->imageView(), GlobalFunction::getSaveString(event->imagePath)};
    }

    // The server's picture drawn straight over a box of pixels, with the filter the screen draws with.
    static std::shared_ptr<Image> drawnStraight(std::shared_ptr<const Image> source, int width, int height) {
        ImageView view(Rect::make(0, 0, width, height));
        view.setImage(std::move(source));
        return Renderer::snapshot(view, 1);
    }

    // The edge contrast of the middle of the shown picture on the screen at scale 2, as a share of that
    // of the server's picture drawn straight into the same pixels.
    double sharpnessShare(const Shown& shown) {
        const auto source = pictureAt(urlValue(shown.source).value_or(shown.source));
        const auto screen = Renderer::snapshot(*GlobalObjEty::sharedWin(), kScale);
        if (!source || !screen) return 0;
        const Rect box = shown.view->convertRectToView(shown.view->imageRect(), nullptr);
        const int width = int(std::lround(box.width() * kScale)),
                  height = int(std::lround(box.height() * kScale));
        const auto straight = drawnStraight(source, width, height);
        if (!straight) return 0;
        const Rect middle = Rect::make(width / 4.0, height / 4.0, width / 2.0, height / 2.0);
        const double reference = testsupport::edgeContrast(*straight, middle);
        const Rect onScreen =
            middle.offsetBy(std::round(box.minX() * kScale), std::round(box.minY() * kScale));
        return reference > 0 ? testsupport::edgeContrast(*screen, onScreen) / reference : 0;
    }

    void closeAll() {
        ItemCCTVNewContainerView::dismiss();
        navigation->popToRootViewController(false);
        settleNavigation();
    }
};

TEST_F(ZoomablePicturesTest, EachIsDrawnFromThePixelsTheScreenShows) {
    struct Case {
        const char* view;
        const char* name;  // of its picture for a person to look at
        std::function<Shown()> open;
    };
    const Case cases[] = {
        {"diagram pager", "diagram-pager", [this] { return diagramPager(); }},
        {"sign pager", "sign-pager", [this] { return signPager(); }},
        {"camera pager", "camera-pager", [this] { return cameraPager(); }},
        {"three-shot viewer", "three-shots", [this] { return threeShotViewer(); }},
        {"enlarged event picture", "event-picture", [this] { return enlargedEventPicture(); }},
    };
    for (const Case& c : cases) {
        const Shown shown = c.open();
        ASSERT_NE(shown.view, nullptr) << c.view;
        const double share = sharpnessShare(shown);
        EXPECT_GE(share, kLeastShare) << c.view;
        shotIfAsked(std::string("zoomable-") + c.name);
        closeAll();
    }
}

}  // namespace
