/*
 * Builds the story row in code, under a registration made at static initialization, and fills it
 * for one story at a time. initWithEty hands back an unmarked row, and confiSelect is a separate
 * call on that finished row. Neither method takes the mark off again.
 */
#include "events/TrafficNewsViewSelectCell.h"

#include "events/EventRowParts.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildTrafficNewsViewSelectCell(NibObjects& objects) {
    auto cell = std::make_shared<TrafficNewsViewSelectCell>();
    // Centred in the row: 12 above, 16 of icon and 12 below make the 40 of kHeight.
    cell->imgV = EventRowParts::icon(Rect::make(10, 12, 16, 16));
    cell->imgV->setImage(imageNamed("cellSelectBlue"));
    cell->lbTitle = EventRowParts::label(Rect::make(32, 0, 278, TrafficNewsViewSelectCell::kHeight),
                                         Font::systemFont(15), EventRowParts::kInk);
    EventRowParts::fillRow(*cell, {cell->imgV, cell->lbTitle}, TrafficNewsViewSelectCell::kHeight);
    objects.addTopLevelObject(cell);
}

const NibRegistration kTrafficNewsViewSelectCellLayout{TrafficNewsViewSelectCell::kClassName,
                                                       buildTrafficNewsViewSelectCell};

}  // namespace

std::shared_ptr<TrafficNewsViewSelectCell> TrafficNewsViewSelectCell::initWithEty(
    const std::shared_ptr<EtyNews>& news) {
    auto cell = inits<TrafficNewsViewSelectCell>();
    if (!cell) return nullptr;
    cell->imgV->setHidden(true);
    // Without a story the row is still returned, its title left as built.
    if (news) GlobalFunction::giveValueToLabel(*cell->lbTitle, news->title);
    return cell;
}

void TrafficNewsViewSelectCell::confiSelect() {
    imgV->setHidden(false);
    lbTitle->setTextColor(EventRowParts::kAccent);
}
