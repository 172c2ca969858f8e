/*
 * Lays out a one-label row and fills it from a road. The registered layout makes the bare cell,
 * initCellWithVMSRoad gives it its text, and confiSelectState is called afterwards by the chooser
 * on the row of the chosen road.
 */
#include "diagrams/ItemVMSChooseRoadCell.h"

#include "model/EtyVMSRoad.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Autoresizing.h"
#include "ui/Inits.h"
#include "ui/StringCategory.h"

using namespace platform;

namespace {

// The name fills the row, a little in from the left; it keeps to the middle at any row height.
void buildItemVMSChooseRoadCell(NibObjects& objects) {
    auto cell = std::make_shared<ItemVMSChooseRoadCell>();
    cell->setFrame(Rect::make(0, 0, 230, 40));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->contentView().setFrame(cell->bounds());
    cell->lbName = std::make_shared<Label>(Rect::make(12, 0, 210, 40));
    cell->lbName->setFont(Font::systemFont(14));
    cell->lbName->setTextColor(Color::fromRGBA255(40, 48, 58));
    cell->lbName->setBackgroundColor(Color::clear());
    cell->lbName->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    cell->contentView().addSubview(cell->lbName);
    objects.addTopLevelObject(cell);
}

const NibRegistration kItemVMSChooseRoadCellLayout{ItemVMSChooseRoadCell::kClassName,
                                                   buildItemVMSChooseRoadCell};

}  // namespace

std::shared_ptr<ItemVMSChooseRoadCell> ItemVMSChooseRoadCell::initCellWithVMSRoad(const EtyVMSRoad& road) {
    auto cell = inits<ItemVMSChooseRoadCell>();
    if (!cell) return nullptr;
    cell->setBackgroundColor(Color::white(1, 1));
    // A road named "A" with the count "3" reads "A(3)"; a missing value becomes empty text, so the
    // brackets stay even without a count.
    cell->lbName->setText(road.roadname.value_or("") + "(" + road.boardnum.value_or("") + ")");
    return cell;
}

// Nothing here takes the highlight off again: the chooser asks for a new cell per row, so a reload
// after another choice leaves the old row plain.
void ItemVMSChooseRoadCell::confiSelectState() {
    auto back = std::make_shared<ImageView>(imageValue("btnCellBack2"));
    setBackgroundView(back);
    lbName->setTextColor(Color::fromRGBA255(27, 177, 233));
}
