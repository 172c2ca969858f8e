/*
 * Lays out a road list row in code, registers the builder under the class's kClassName, and fills
 * the row from the attached road. The layout gives the row an image and a label, but the first
 * fill with a road removes the image for good.
 */
#include "diagrams/CellEtyRoadSearchSelected.h"

#include "model/EtyRoad.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Autoresizing.h"

using namespace platform;

namespace {

void buildCellEtyRoadSearchSelected(NibObjects& objects) {
    auto cell = std::make_shared<CellEtyRoadSearchSelected>();
    cell->setFrame(Rect::make(0, 0, 160, 41.6));
    cell->contentView().setFrame(cell->bounds());
    cell->imgVHead = std::make_shared<ImageView>(Rect::make(6, 12, 18, 18));
    // The label starts at 10 while the image spans 6 to 24, so the two overlap until fillData
    // removes the image.
    cell->lbContent = std::make_shared<Label>(Rect::make(10, 0, 146, 41.6));
    cell->lbContent->setFont(Font::systemFont(14));
    cell->lbContent->setTextColor(Color::fromRGBA255(40, 48, 58));
    cell->lbContent->setBackgroundColor(Color::clear());
    cell->lbContent->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    cell->contentView().addSubview(cell->imgVHead);
    cell->contentView().addSubview(cell->lbContent);
    objects.addTopLevelObject(cell);
}

const NibRegistration kCellEtyRoadSearchSelectedLayout{CellEtyRoadSearchSelected::kClassName,
                                                       buildCellEtyRoadSearchSelected};

}  // namespace

void CellEtyRoadSearchSelected::awakeFromNib() {
    CustomBaseCell::awakeFromNib();
    lbContent->setText("");
}

void CellEtyRoadSearchSelected::fillData() {
    const auto road = attachObj().as<EtyRoad>();
    // Without a road the row keeps the text it had.
    if (!road) return;
    // Filling may happen repeatedly; after the first time the pointer is null and this is skipped.
    if (imgVHead) {
        imgVHead->removeFromSuperview();
        imgVHead.reset();
    }
    // Name "A1" with number "12" gives "A1 [12]"; a missing number still leaves the empty
    // brackets.
    lbContent->setText(road->roadName.value_or("") + " [" + road->cctvNum.value_or("") + "]");
}
