/*
 * Lays out a road row in code and registers that builder under the class's kClassName. A row is
 * obtained through initWithEty, which fills in the name and starts it unchosen; confiSelectState
 * then marks it, and no method here takes the mark away again.
 */
#include "cameras/createMyRouteSelectCell.h"

#include "model/EtyRoad.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildCreateMyRouteSelectCell(NibObjects& objects) {
    auto cell = std::make_shared<createMyRouteSelectCell>();
    cell->setFrame(Rect::make(0, 0, 300, 44));
    cell->lbName = std::make_shared<Label>(Rect::make(15, 0, 240, 44));
    cell->lbName->setFont(Font::systemFont(16));
    cell->contentView().addSubview(cell->lbName);
    cell->imgV = std::make_shared<ImageView>(Rect::make(266, 12, 20, 20));
    cell->imgV->setImage(imageNamed("MyRouteChooseTick"));
    cell->contentView().addSubview(cell->imgV);
    objects.addTopLevelObject(cell);
}

// Nothing refers to this object by name; it exists for the registration its construction makes.
const NibRegistration kCreateMyRouteSelectCellLayout{createMyRouteSelectCell::kClassName,
                                                     buildCreateMyRouteSelectCell};

}  // namespace

std::shared_ptr<createMyRouteSelectCell> createMyRouteSelectCell::initWithEty(const EtyRoad& road) {
    auto cell = inits<createMyRouteSelectCell>();
    cell->lbName->setText(road.roadName.value_or(""));
    // The layout leaves the tick visible, so each new row has to hide it.
    cell->imgV->setHidden(true);
    return cell;
}

void createMyRouteSelectCell::confiSelectState() {
    imgV->setHidden(false);
}
