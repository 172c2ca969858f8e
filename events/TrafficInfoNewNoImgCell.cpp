/*
 * Builds a broadcast row in code and registers that layout under the class name, which is how
 * initCell gets its row through inits. The row starts folded, and nothing here unfolds it or fills
 * it in.
 */
#include "events/TrafficInfoNewNoImgCell.h"

#include "events/EventRowParts.h"
#include "events/TrafficInfoCellParts.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildTrafficInfoNewNoImgCell(NibObjects& objects) {
    constexpr double kHeight = TrafficInfoNewNoImgCell::kHeight;
    auto cell = std::make_shared<TrafficInfoNewNoImgCell>();
    cell->typeImageView = EventRowParts::icon(Rect::make(10, 8, 59.4, 16.2));
    // The badge ends at 10 + 59.4 = 69.4, so the time starts clear of it at 80. Time and text
    // share the right edge 310.
    cell->timeLabel = TrafficInfoCellParts::timeLabel(Rect::make(80, 6, 230, 20));
    cell->contentLabel = TrafficInfoCellParts::contentLabel(
        Rect::make(10, 30, 300, TrafficInfoCellParts::kFoldedContentHeight));
    EventRowParts::fillRow(*cell, {cell->typeImageView, cell->timeLabel, cell->contentLabel}, kHeight);
    objects.addTopLevelObject(cell);
}

const NibRegistration kTrafficInfoNewNoImgCellLayout{TrafficInfoNewNoImgCell::kClassName,
                                                     buildTrafficInfoNewNoImgCell};

}  // namespace

std::shared_ptr<TrafficInfoNewNoImgCell> TrafficInfoNewNoImgCell::initCell() {
    return inits<TrafficInfoNewNoImgCell>();
}
