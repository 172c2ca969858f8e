/*
 * Builds a table cell in code as a nib named "BottomLineCell"; inits() loads it, and
 * awakeFromNib() then adds the bottom line.
 */
#include "ui/BottomLineCell.h"

#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "ui/ViewFrame.h"
#include "ui/WidgetNib.h"

namespace {

void buildBottomLineCell(platform::NibObjects& objects) {
    auto cell = std::make_shared<BottomLineCell>();
    cell->setFrame(platform::Rect::make(0, 0, 320, 44));
    objects.addTopLevelObject(cell);
}

}  // namespace

std::shared_ptr<BottomLineCell> BottomLineCell::inits() {
    return loadWidgetNib<BottomLineCell>("BottomLineCell", buildBottomLineCell);
}

void BottomLineCell::awakeFromNib() {
    const platform::Rect cell = bounds();
    // In the 44-point-high cell built above, the line sits at y = 43 and is 1 point high.
    auto line =
        std::make_shared<platform::View>(platform::Rect::make(0, cell.size.height - 1, cell.size.width, 1));
    // A 1-point border on a 1-point-high view fills it completely, so no background colour is
    // needed.
    line->layer().setBorderWidth(1);
    line->layer().setBorderColor(EtyModal::getLineColor());
    setVerticalAlignMode(*line, 1);
    setHorizontalAdjustMode(*line, 1);
    addSubview(line);
}

void BottomLineCell::confiNormalSelectedView() {
    auto selected = std::make_shared<platform::View>(bounds());
    selected->setBackgroundColor(GlobalFunction::getColorFromR(126, 194, 232));
    setSelectedBackgroundView(selected);
}
