/*
 * Lays out the name row and registers that layout under the cell's class name.
 */
#include "cameras/CreateMyRouteViewCell.h"

#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"

using namespace platform;

namespace {

// "名称" at the left, the field filling the rest of the 44-point row.
void buildCreateMyRouteViewCell(NibObjects& objects) {
    // The caption spans 15 to 75 and the field 75 to 305, which leaves 15 points free on both
    // sides. Vertically the field sits at 7 with height 30, so 7 points remain below it in the
    // 44-point row.
    auto cell = std::make_shared<CreateMyRouteViewCell>();
    cell->setFrame(Rect::make(0, 0, 320, 44));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    auto caption = std::make_shared<Label>(Rect::make(15, 0, 60, 44));
    caption->setText("名称");
    caption->setFont(Font::systemFont(16));
    caption->setTextColor(Color::white(0.35, 1));
    cell->contentView().addSubview(caption);
    cell->myRouteNameTextField = std::make_shared<TextField>(Rect::make(75, 7, 230, 30));
    cell->myRouteNameTextField->setFont(Font::systemFont(16));
    cell->myRouteNameTextField->setClearButtonMode(ClearButtonMode::WhileEditing);
    cell->myRouteNameTextField->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    cell->contentView().addSubview(cell->myRouteNameTextField);
    objects.addTopLevelObject(cell);
}

// Ties the class name to the builder; nothing here calls the builder directly.
const NibRegistration kCreateMyRouteViewCellLayout{CreateMyRouteViewCell::kClassName,
                                                   buildCreateMyRouteViewCell};

}  // namespace
