/*
 * Builds the event row with a picture in code and registers that layout under the class name, so
 * that initCell can get it through inits. The row starts folded, and its picture and texts are
 * left to the code that takes it.
 */
#include "events/TrafficInfoWithImgWithTimeCell.h"

#include "events/EventRowParts.h"
#include "events/TrafficInfoCellParts.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildTrafficInfoWithImgWithTimeCell(NibObjects& objects) {
    constexpr double kHeight = TrafficInfoWithImgWithTimeCell::kHeight;
    auto cell = std::make_shared<TrafficInfoWithImgWithTimeCell>();
    cell->imgBackView = TrafficInfoCellParts::pictureFrame(Rect::make(8, 10, 60, 60));
    // The picture's place is worked out from the frame view, so that view has to be made first.
    cell->contentImage = TrafficInfoCellParts::framedPicture(cell->imgBackView->frame());
    // The frame ends at 8 + 60 = 68 and the texts start at 76. Title and time meet at 196; time
    // and content both end at 310.
    cell->titleLabel = TrafficInfoCellParts::titleLabel(Rect::make(76, 6, 120, 20));
    cell->timeLabel = TrafficInfoCellParts::timeLabel(Rect::make(196, 6, 114, 20));
    cell->contentLabel = TrafficInfoCellParts::contentLabel(
        Rect::make(76, 30, 234, TrafficInfoCellParts::kFoldedContentHeight));
    EventRowParts::fillRow(
        *cell, {cell->imgBackView, cell->contentImage, cell->titleLabel, cell->timeLabel, cell->contentLabel},
        kHeight);
    objects.addTopLevelObject(cell);
}

const NibRegistration kTrafficInfoWithImgWithTimeCellLayout{TrafficInfoWithImgWithTimeCell::kClassName,
                                                            buildTrafficInfoWithImgWithTimeCell};

}  // namespace

std::shared_ptr<TrafficInfoWithImgWithTimeCell> TrafficInfoWithImgWithTimeCell::initCell() {
    return inits<TrafficInfoWithImgWithTimeCell>();
}
