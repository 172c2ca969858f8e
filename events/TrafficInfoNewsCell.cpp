/*
 * Builds a news row with a picture in code and registers that layout under the class name, so that
 * initCell can get it through inits. A row for a story without a picture starts from the same
 * layout and is then changed by confiNoImgState.
 */
#include "events/TrafficInfoNewsCell.h"

#include "events/EventRowParts.h"
#include "events/TrafficInfoCellParts.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildTrafficInfoNewsCell(NibObjects& objects) {
    constexpr double kHeight = TrafficInfoNewsCell::kHeight;
    auto cell = std::make_shared<TrafficInfoNewsCell>();
    cell->imgBackView = TrafficInfoCellParts::pictureFrame(Rect::make(10, 8, 78, 59));
    cell->contentImage = TrafficInfoCellParts::framedPicture(cell->imgBackView->frame());
    cell->titleLabel =
        EventRowParts::label(Rect::make(98, 8, 212, 40), Font::systemFont(15), EventRowParts::kInk);
    cell->titleLabel->setNumberOfLines(2);
    cell->timeLabel =
        EventRowParts::label(Rect::make(98, 50, 212, 16), Font::systemFont(12), EventRowParts::kMuted);
    EventRowParts::fillRow(*cell, {cell->imgBackView, cell->contentImage, cell->titleLabel, cell->timeLabel},
                           kHeight);
    objects.addTopLevelObject(cell);
}

const NibRegistration kTrafficInfoNewsCellLayout{TrafficInfoNewsCell::kClassName, buildTrafficInfoNewsCell};

}  // namespace

std::shared_ptr<TrafficInfoNewsCell> TrafficInfoNewsCell::initCell() {
    return inits<TrafficInfoNewsCell>();
}

void TrafficInfoNewsCell::confiNoImgState() {
    Rect title = titleLabel->frame();
    // With the picture's left edge at 12, for example, the title moves 98 - 12 = 86 to the left
    // and widens from 212 to 298, so its right edge stays at 310. A second call finds a difference
    // of 0 and moves nothing.
    const double moved = title.origin.x - contentImage->frame().origin.x;
    title.origin.x -= moved;
    title.size.width += moved;
    titleLabel->setFrame(title);
    Rect time = timeLabel->frame();
    // The time only moves; its width stays as laid out.
    time.origin.x = title.origin.x;
    timeLabel->setFrame(time);
    contentImage->removeFromSuperview();
    imgBackView->removeFromSuperview();
}
