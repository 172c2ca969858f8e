/*
 * Builds a menu row in code, registers it as a layout, and fills in its text when a cell is asked
 * for.
 */
#include "events/ItemCarManageMenuCell.h"

#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildItemCarManageMenuCell(NibObjects& objects) {
    auto cell = std::make_shared<ItemCarManageMenuCell>();
    cell->setFrame(Rect::make(0, 0, 300, ItemCarManageMenuCell::kHeight));
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    // The label ends at x = 14 + 250 = 264 in the 300-point row, which leaves 36 points for the
    // arrow.
    cell->lbTitle = std::make_shared<Label>(Rect::make(14, 0, 250, ItemCarManageMenuCell::kHeight));
    cell->lbTitle->setFont(Font::systemFont(16));
    cell->lbTitle->setTextColor(Color::fromRGBA255(40, 48, 58));
    cell->lbTitle->setBackgroundColor(Color::clear());
    cell->contentView().addSubview(cell->lbTitle);
    objects.addTopLevelObject(cell);
}

const NibRegistration kItemCarManageMenuCellLayout{ItemCarManageMenuCell::kClassName,
                                                   buildItemCarManageMenuCell};

}  // namespace

std::shared_ptr<ItemCarManageMenuCell> ItemCarManageMenuCell::initCellWithString(const Json& text) {
    auto cell = inits<ItemCarManageMenuCell>();
    // The text is passed on as JSON so that giveValueToLabel deals with an absent or null value; a
    // cell that could not be made is returned as null.
    if (cell) GlobalFunction::giveValueToLabel(*cell->lbTitle, text);
    return cell;
}
