/*
 * Builds the lead row of the news list in code and registers that layout under the class name, so
 * that initCell can get a finished row through inits. No story is set here: the code that takes
 * the row fills in the picture and the title.
 */
#include "events/TrafficInfoFirstNewsCell.h"

#include "events/EventRowParts.h"
#include "events/TrafficInfoCellParts.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildTrafficInfoFirstNewsCell(NibObjects& objects) {
    constexpr double kHeight = TrafficInfoFirstNewsCell::kHeight;
    auto cell = std::make_shared<TrafficInfoFirstNewsCell>();
    cell->contentImage = EventRowParts::picture(Rect::make(0, 0, 320, 176));
    // The title box ends at 180 + 38 = 218, 4 points short of the 222-point row, so a taller title
    // needs a larger kHeight as well.
    cell->titleLabel =
        EventRowParts::label(Rect::make(12, 180, 296, 38), Font::boldSystemFont(15), EventRowParts::kInk);
    cell->titleLabel->setNumberOfLines(2);
    EventRowParts::fillRow(*cell, {cell->contentImage, cell->titleLabel}, kHeight);
    objects.addTopLevelObject(cell);
}

const NibRegistration kTrafficInfoFirstNewsCellLayout{TrafficInfoFirstNewsCell::kClassName,
                                                      buildTrafficInfoFirstNewsCell};

}  // namespace

std::shared_ptr<TrafficInfoFirstNewsCell> TrafficInfoFirstNewsCell::initCell() {
    return inits<TrafficInfoFirstNewsCell>();
}
