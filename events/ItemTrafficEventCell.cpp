/*
 * Builds a 66-point event row and fills it from an event. The registered layout makes the views;
 * initCellWithEty then sets the text and time and passes the picture view to EventPicture. The
 * icon is left to the caller, who sets it through confiImg once the row exists.
 */
#include "events/ItemTrafficEventCell.h"

#include "events/EventPicture.h"
#include "events/EventRowParts.h"
#include "events/EventTimeText.h"
#include "model/EtyEvent.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildItemTrafficEventCell(NibObjects& objects) {
    constexpr double height = ItemTrafficEventCell::kHeight;
    auto cell = std::make_shared<ItemTrafficEventCell>();
    cell->imgV = EventRowParts::icon(Rect::make(10, 9, 22, 22));
    // 66 - 28 = 38 points high, from 6 to 44, for at most two lines.
    cell->lbContent =
        EventRowParts::label(Rect::make(40, 6, 270, height - 28), Font::systemFont(14), EventRowParts::kInk);
    cell->lbContent->setNumberOfLines(2);
    cell->lbContent->setAutoresizingMask(AutoresizingFlexibleHeight);
    cell->lbTime = EventRowParts::timeLabel(40, height);
    // Text and picture both end at x = 310, so the picture lies over the text's last 88 points;
    // attachToRow is given both views.
    cell->imgContent = EventRowParts::picture(Rect::make(222, 8, 88, height - 16));
    EventRowParts::fillRow(*cell, {cell->imgV, cell->lbContent, cell->lbTime, cell->imgContent}, height);
    objects.addTopLevelObject(cell);
}

const NibRegistration kItemTrafficEventCellLayout{ItemTrafficEventCell::kClassName,
                                                  buildItemTrafficEventCell};

}  // namespace

std::shared_ptr<ItemTrafficEventCell> ItemTrafficEventCell::initCellWithEty(std::shared_ptr<EtyEvent> event) {
    auto cell = inits<ItemTrafficEventCell>();
    // Without an event the row comes back unfilled, with attachObj null; without a layout the
    // result is null.
    if (!cell || !event) return cell;
    cell->attachObj = event;
    cell->lbContent->setText(EventRowParts::rowText(GlobalFunction::getSaveString(event->content)));
    cell->lbTime->setText(eventTimeText(event->eventTime));
    EventPicture::attachToRow(cell->imgContent, *cell->lbContent, event);
    return cell;
}

void ItemTrafficEventCell::confiImg(std::shared_ptr<const Image> icon) {
    imgV->setImage(std::move(icon));
}
