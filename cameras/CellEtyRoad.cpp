/*
 * Builds a road row and offers small switches that adapt its look to the list showing it. The
 * builder places the parts, awakeFromNib takes the edit button out again, and changeEditBtn puts
 * it back on demand. fillData writes only the title text, so a colour, background or image set by
 * the change methods outlasts a refill.
 */
#include "cameras/CellEtyRoad.h"

#include "model/EtyRoad.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Autoresizing.h"
#include "ui/Inits.h"
#include "ui/StringCategory.h"

using namespace platform;

namespace {

constexpr double kArrowWidth = 10;
constexpr double kEditWidth = 44;

// The title fills the row up to the arrow on the right; the edit button stands left of the arrow.
// Everything on the right follows the right edge, so the row fits the narrow road list as well.
void buildCellEtyRoad(NibObjects& objects) {
    auto cell = std::make_shared<CellEtyRoad>();
    const double w = 320, h = CellEtyRoad::kHeight;
    cell->setFrame(Rect::make(0, 0, w, h));
    cell->layoutIfNeeded();  // the content view takes the row's size, from which the parts below resize
    // At 320 by 40 the arrow starts at x 298 and y 13, which leaves 12 points to the right edge.
    cell->imgV = std::make_shared<ImageView>(Rect::make(w - 12 - kArrowWidth, (h - 14) / 2, kArrowWidth, 14));
    cell->imgV->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    cell->lbTitle = std::make_shared<Label>(Rect::make(12, 0, w - 40, h));
    cell->lbTitle->setFont(Font::systemFont(15));
    cell->lbTitle->setTextColor(Color::fromRGBA255(40, 40, 40));
    cell->lbTitle->setBackgroundColor(Color::clear());
    cell->lbTitle->setAutoresizingMask(AutoresizingFlexibleWidth);
    // Spans x 246 to 290, 8 points short of the arrow, and so lies over the end of the title,
    // which runs to 292.
    cell->btnEdit = std::make_shared<Button>(Rect::make(w - 30 - kEditWidth, (h - 26) / 2, kEditWidth, 26));
    cell->btnEdit->setTitle("编辑");
    cell->btnEdit->setTitleFont(Font::systemFont(13));
    cell->btnEdit->setBackgroundColor(Color::fromRGBA255(27, 150, 220));
    cell->btnEdit->layer().setCornerRadius(4);
    cell->btnEdit->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    // The button comes after the title because the two overlap and the later view is drawn on top.
    for (const auto& view :
         std::initializer_list<std::shared_ptr<View>>{cell->lbTitle, cell->imgV, cell->btnEdit})
        cell->contentView().addSubview(view);
    objects.setOutlet("imgV", cell->imgV);
    objects.setOutlet("lbTitle", cell->lbTitle);
    objects.setOutlet("btnEdit", cell->btnEdit);
    objects.addTopLevelObject(cell);
}

const NibRegistration kCellEtyRoadLayout{CellEtyRoad::kClassName, buildCellEtyRoad};

}  // namespace

std::shared_ptr<CellEtyRoad> CellEtyRoad::inits() {
    return ::inits<CellEtyRoad>();
}

void CellEtyRoad::awakeFromNib() {
    // The btnEdit member keeps the button alive while it is out of the row.
    btnEdit->removeFromSuperview();
    btnEdit->addTarget(this, ControlEventTouchUpInside, [this](Control&) {
        // Looked up at tap time, so the list may set or replace the action after the cell is made.
        if (editClickAction) editClickAction();
    });
    CustomBaseCell::awakeFromNib();
}

void CellEtyRoad::fillData() {
    const auto road = attachObj().as<EtyRoad>();
    lbTitle->setText(road ? road->roadName.value_or("") : "");
}

void CellEtyRoad::changeSelectState() {
    setBackgroundView(std::make_shared<ImageView>(imageValue("btnCellBack2")));
}

void CellEtyRoad::changeEditBtn() {
    contentView().addSubview(btnEdit);
}

// Call it after fillData, which would otherwise write the road's name over this text.
void CellEtyRoad::changeAddMyRouteState() {
    lbTitle->setTextColor(Color::fromRGBA255(170, 170, 170));
    lbTitle->setText("创建我的路线");
}

void CellEtyRoad::changePlayModeStyle() {
    imgV->setImage(imageValue("btnCellArrow"));
}
