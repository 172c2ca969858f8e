/*
 * Builds the event page in code, fills it from an event and fits the picture in when its fetch
 * ends. The text is measured first and moves the picture frame below it; the picture then resizes
 * that frame and adds its growth to the scroll height, so the content size has to be set before
 * the fetch starts. The fetch callback holds the view weakly, and a flag set by clear() drops
 * whatever arrives later.
 */
#include "events/TrafficEventDetailView.h"

#include "events/EventRowParts.h"
#include "events/PictureZoomLayer.h"
#include "events/TrafficInfoCellParts.h"
#include "events/TrafficInfoRowPicture.h"
#include "events/TrafficInfoTimeText.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/Inits.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"

#include <cmath>

using namespace platform;

namespace {

void buildTrafficEventDetailView(NibObjects& objects) {
    auto page = std::make_shared<TrafficEventDetailView>();
    page->setFrame(Rect::make(0, 0, 320, 504));
    page->setBackgroundColor(Color{1, 1, 1, 1});
    page->scrollView = std::make_shared<ScrollView>(page->bounds());
    setFullAdjust(*page->scrollView);
    page->addSubview(page->scrollView);
    page->timeLabel =
        EventRowParts::label(Rect::make(20, 14, 280, 18), Font::systemFont(13), EventRowParts::kMuted);
    page->titleLabel =
        EventRowParts::label(Rect::make(20, 36, 280, 24), Font::boldSystemFont(18), EventRowParts::kAccent);
    page->contentLabel =
        TrafficInfoCellParts::contentLabel(Rect::make(20, 70, TrafficEventDetailView::kTextWidth, 20));
    page->imgBackView = TrafficInfoCellParts::pictureFrame(Rect::make(20, 106, 280, 180));
    page->imgBackView->setHidden(true);
    // One point in from each side of the 280 by 180 frame, which leaves the frame's border
    // uncovered.
    page->contentImage = std::make_shared<ImageView>(Rect::make(1, 1, 278, 178));
    page->contentImage->setContentMode(ContentMode::ScaleAspectFit);
    page->contentImage->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    page->imgBackView->addSubview(page->contentImage);
    for (const auto& part :
         {std::static_pointer_cast<View>(page->timeLabel), std::static_pointer_cast<View>(page->titleLabel),
          std::static_pointer_cast<View>(page->contentLabel), page->imgBackView})
        page->scrollView->addSubview(part);
    objects.addTopLevelObject(page);
}

const NibRegistration kTrafficEventDetailViewLayout{TrafficEventDetailView::kClassName,
                                                    buildTrafficEventDetailView};

}  // namespace

std::shared_ptr<TrafficEventDetailView> TrafficEventDetailView::inits() {
    // The leading :: is needed because the member function of the same name hides the global
    // template here.
    auto page = ::inits<TrafficEventDetailView>();
    if (page) page->overlayView = PictureZoomLayer::addTo(*page);
    return page;
}

void TrafficEventDetailView::fillDataWithEty(const std::shared_ptr<EtyEvent>& event) {
    if (!event) return;
    timeLabel->setText(TrafficInfoTimeText::transferTime(event->eventTime));
    titleLabel->setText(GlobalFunction::getSaveString(event->remark));
    const std::string text = GlobalFunction::getSaveString(event->content);
    const double height = TrafficInfoCellParts::textHeight(text, kTextWidth);
    // The label is laid out 20 high, so a text 60 high gives 40 and the picture frame moves from y
    // 106 to 146. Its bottom is then at 326, and the content height of 60 + 277 = 337 leaves 11
    // points under it.
    const double moved = height - contentLabel->frame().height();
    setHeight(*contentLabel, height);
    setTop(*imgBackView, imgBackView->frame().origin.y + moved);
    scrollView->setContentSize({scrollView->bounds().width(), height + kRoomBesideText});
    contentLabel->setText(text);
    TrafficInfoRowPicture::fetch(event->imagePath, [weak = weakOf(*this)](std::shared_ptr<Image> picture) {
        if (auto self = weak.lock()) self->pictureArrived(std::move(picture));
    });
}

void TrafficEventDetailView::pictureArrived(std::shared_ptr<Image> picture) {
    if (beenExit_ || !picture) return;
    auto shown = GlobalFunction::LitmitImgSize(kPictureSideLimit, *picture);
    if (!shown) return;
    contentImage->setImage(shown);
    // A width of zero makes this infinite or NaN, and the resizing below is then skipped. For a
    // shown picture of 400 by 300 it is 0.75: the frame becomes 210 high, the image view 208.5,
    // and the scroll height grows by 208.5 - 178 = 30.5.
    const double ratio = double(shown->height()) / double(shown->width());
    if (std::isfinite(ratio)) {
        // Read before the frame changes, since the image view's flexible height lets it follow its
        // parent.
        const double oldHeight = contentImage->frame().height();
        setHeight(*imgBackView, ratio * imgBackView->frame().width());
        setHeight(*contentImage, ratio * contentImage->frame().width());
        const double grown = contentImage->frame().height() - oldHeight;
        scrollView->setContentSize({scrollView->bounds().width(), scrollView->contentSize().height + grown});
    }
    // Attached only once an image is set, because open() passes the view's current image to the
    // zoom layer.
    setTapActionDirect(*contentImage, [weak = weakOf(*this)] {
        if (auto self = weak.lock()) self->open();
    });
    imgBackView->setHidden(false);
}

void TrafficEventDetailView::open() {
    overlayView->openImage(contentImage->image(), kPictureZoom, PictureZoomLayer::originalView(imgBackView));
}

void TrafficEventDetailView::clear() {
    beenExit_ = true;
}
