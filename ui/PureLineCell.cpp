/*
 * Makes the separator row by handing the nib loader a function that builds the cell in code, 320
 * points wide and not selectable.
 */
#include "ui/PureLineCell.h"

#include "ui/WidgetNib.h"

namespace {

void buildPureLineCell(platform::NibObjects& objects) {
    auto cell = std::make_shared<PureLineCell>();
    cell->setFrame(platform::Rect::make(0, 0, 320, PureLineCell::kHeight));
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    objects.addTopLevelObject(cell);
}

}  // namespace

std::shared_ptr<PureLineCell> PureLineCell::initCell() {
    auto cell = loadWidgetNib<PureLineCell>("PureLineCell", buildPureLineCell);
    // A null from the loader goes on to the caller.
    if (cell) cell->setClipsToBounds(false);
    return cell;
}
