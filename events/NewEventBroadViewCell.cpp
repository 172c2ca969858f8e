/*
 * Builds an 88-point broadcast row with room for an icon and a picture. initCellWithEty keeps the
 * broadcast in attachObj and passes the picture view, with the text label, to EventPicture. It
 * sets no text, time or icon itself.
 */
#include "events/NewEventBroadViewCell.h"

#include "events/BroadcastRowStyle.h"
#include "events/EventPicture.h"
#include "events/EventRowParts.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildNewEventBroadViewCell(NibObjects& objects) {
    constexpr double height = NewEventBroadViewCell::kHeight;
    auto cell = std::make_shared<NewEventBroadViewCell>();
    cell->typeImgV = EventRowParts::icon(Rect::make(10, 9, 22, 22));
    cell->contentLb =
        EventRowParts::label(Rect::make(40, 8, BroadcastRowStyle::kFlagTextWidth, 20),
                             Font::systemFont(BroadcastRowStyle::kFontSize), EventRowParts::kInk);
    // Zero means no limit on lines; the 20-point height above is only a starting frame.
    cell->contentLb->setNumberOfLines(0);
    cell->lbTime = EventRowParts::timeLabel(40, height);
    // 88 - 16 = 72 points high, which leaves 8 points above and below.
    cell->imgV = EventRowParts::picture(Rect::make(222, 8, 88, height - 16));
    EventRowParts::fillRow(*cell, {cell->typeImgV, cell->contentLb, cell->lbTime, cell->imgV}, height);
    objects.addTopLevelObject(cell);
}

const NibRegistration kNewEventBroadViewCellLayout{NewEventBroadViewCell::kClassName,
                                                   buildNewEventBroadViewCell};

}  // namespace

std::shared_ptr<NewEventBroadViewCell> NewEventBroadViewCell::initCellWithEty(
    std::shared_ptr<EtyEvent> broadcast) {
    auto cell = inits<NewEventBroadViewCell>();
    // A null broadcast gives an unfilled row, so the caller cannot count on attachObj being set.
    if (!cell || !broadcast) return cell;
    cell->attachObj = broadcast;
    EventPicture::attachToRow(cell->imgV, *cell->contentLb, broadcast);
    return cell;
}
