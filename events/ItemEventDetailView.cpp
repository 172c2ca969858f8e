/*
 * Shows one event as a scrolling column of title, time, text and picture. The builder creates the
 * parts with provisional frames; fillEvent then sets the texts, measures the content and moves the
 * picture below it. The picture comes from the event's tempImage or from EventPicture::fetch, and
 * both ways end in confiContentImage, which sets its height and extends the scroll area. That
 * method relies on the picture's top already being placed.
 */
#include "events/ItemEventDetailView.h"

#include "events/EventPicture.h"
#include "events/EventRowParts.h"
#include "model/EtyEvent.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"

using namespace platform;

namespace {

constexpr double kMargin = 10;
// With kMargin on both sides this fills the 320-point layout width: 10 + 300 + 10.
constexpr double kTextWidth = 300;
constexpr double kPictureGap = 10;  // between the text and the picture

void buildItemEventDetailView(NibObjects& objects) {
    auto view = std::make_shared<ItemEventDetailView>();
    view->setBackgroundColor(Palette::formGround());
    view->outScroll = std::make_shared<ScrollView>(view->bounds());
    setFullAdjust(*view->outScroll);
    view->lbTitle = EventRowParts::label(Rect::make(kMargin, 12, kTextWidth, 24), Font::boldSystemFont(18),
                                         EventRowParts::kAccent);
    view->lbtime = EventRowParts::label(Rect::make(kMargin, 40, kTextWidth, 18), Font::systemFont(13),
                                        EventRowParts::kMuted);
    view->lbContent = EventRowParts::label(Rect::make(kMargin, 66, kTextWidth, 20), Font::systemFont(16),
                                           EventRowParts::kInk);
    view->lbContent->setNumberOfLines(0);
    view->lbContent->setLineBreakMode(LineBreakMode::WordWrap);
    view->imgV = std::make_shared<ImageView>();
    // The height stays 0 until a picture arrives, so an event without one shows no gap for it. The
    // top, 96, is the content's provisional bottom, 66 + 20, plus kPictureGap.
    view->imgV->setFrame(Rect::make(kMargin, 96, kTextWidth, 0));
    view->imgV->setContentMode(ContentMode::ScaleAspectFit);
    for (const std::shared_ptr<View>& part : std::initializer_list<std::shared_ptr<View>>{
             view->lbTitle, view->lbtime, view->lbContent, view->imgV})
        view->outScroll->addSubview(part);
    view->addSubview(view->outScroll);
    objects.addTopLevelObject(view);
}

const NibRegistration kItemEventDetailViewLayout{ItemEventDetailView::kClassName, buildItemEventDetailView};

}  // namespace

std::shared_ptr<ItemEventDetailView> ItemEventDetailView::initViewWithEvent(std::shared_ptr<EtyEvent> event) {
    auto view = inits<ItemEventDetailView>();
    // With a null event the view is returned bare, without title or texts, and attachObj stays
    // null; fillEvent reads attachObj unchecked and must not run then.
    if (!view || !event) return view;
    view->attachObj = std::move(event);
    view->setTitleString("事件详情");
    view->fillEvent();
    return view;
}

void ItemEventDetailView::fillEvent() {
    GlobalFunction::giveValueToLabel(*lbTitle, attachObj->remark);
    GlobalFunction::giveValueToLabel(*lbtime, attachObj->eventTime);
    GlobalFunction::giveValueToLabel(*lbContent, attachObj->content);
    // Measured after the text is set. A text 100 high ends at 66 + 100 = 166, which puts the
    // picture's top at 176 and, with no picture yet, the scroll height at 186.
    lbContent->setFrame(Rect::make(kMargin, lbContent->frame().minY(), kTextWidth,
                                   lbContent->sizeThatFits({kTextWidth, 20000}).height));
    Rect picture = imgV->frame();
    picture.origin.y = lbContent->frame().maxY() + kPictureGap;
    imgV->setFrame(picture);
    outScroll->setContentSize({bounds().width(), picture.maxY() + kMargin});
    if (attachObj->tempImage) {
        confiContentImage(attachObj->tempImage);
    } else {
        // Comes last, so the frame is in place however soon the picture arrives. The weak
        // reference lets the view go away during the fetch.
        EventPicture::fetch(attachObj, [weak = weakOf(*this)](std::shared_ptr<Image> image) {
            if (auto self = weak.lock()) self->confiContentImage(std::move(image));
        });
    }
}

// The whole picture across the text's width, as tall as its shape asks.
void ItemEventDetailView::confiContentImage(std::shared_ptr<const Image> image) {
    // A zero width would divide by zero below; such an image leaves the layout as fillEvent made
    // it.
    if (!image || image->width() <= 0) return;
    Rect frame = imgV->frame();
    // A 600 by 400 picture becomes 300 * 400 / 600 = 200 high; with its top at 176 the scroll
    // height grows to 386.
    frame.size.height = kTextWidth * image->height() / image->width();
    imgV->setFrame(frame);
    imgV->setImage(std::move(image));
    outScroll->setContentSize({bounds().width(), frame.maxY() + kMargin});
}
