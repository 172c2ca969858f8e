/*
 * Builds the event row without a picture in code and registers that layout under the class name,
 * so that initCell can get it through inits. The row starts folded, and its texts are left to the
 * code that takes it.
 */
#include "events/TrafficInfoNoImgWithTimeCell.h"

#include "events/EventRowParts.h"
#include "events/TrafficInfoCellParts.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildTrafficInfoNoImgWithTimeCell(NibObjects& objects) {
    constexpr double kHeight = TrafficInfoNoImgWithTimeCell::kHeight;
    auto cell = std::make_shared<TrafficInfoNoImgWithTimeCell>();
    // The title ends at 10 + 150 = 160, exactly where the time begins, so widening one means
    // narrowing the other.
    cell->titleLabel = TrafficInfoCellParts::titleLabel(Rect::make(10, 6, 150, 20));
    cell->timeLabel = TrafficInfoCellParts::timeLabel(Rect::make(160, 6, 150, 20));
    cell->contentLabel = TrafficInfoCellParts::contentLabel(
        Rect::make(10, 30, 300, TrafficInfoCellParts::kFoldedContentHeight));
    EventRowParts::fillRow(*cell, {cell->titleLabel, cell->timeLabel, cell->contentLabel}, kHeight);
    objects.addTopLevelObject(cell);
}

const NibRegistration kTrafficInfoNoImgWithTimeCellLayout{TrafficInfoNoImgWithTimeCell::kClassName,
                                                          buildTrafficInfoNoImgWithTimeCell};

}  // namespace

std::shared_ptr<TrafficInfoNoImgWithTimeCell> TrafficInfoNoImgWithTimeCell::initCell() {
    return inits<TrafficInfoNoImgWithTimeCell>();
}
