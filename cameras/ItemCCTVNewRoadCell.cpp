/*
 * Builds the road row in code and registers that layout under the class name, from which fresh
 * cells are made. Both factories start from freshCell, which hides the arrow, and then fill the
 * two labels for a camera road or a sign road. A list that wants a row marked as chosen calls the
 * matching confi method on the finished cell. No method here takes the chosen look off again, so
 * an unmarked row needs a new cell.
 */
#include "cameras/ItemCCTVNewRoadCell.h"

#include "model/EtyRoad.h"
#include "model/EtyVMSRoad.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Autoresizing.h"
#include "platform/ui/view/ContentMode.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/StringCategory.h"

using namespace platform;

namespace {

const Color kInk = Color::fromRGBA255(40, 48, 58);
const Color kCount = Palette::hint();

// Only the height is flexible, so a label grows with the row while its left edge and width stay as
// given.
std::shared_ptr<Label> rowLabel(Rect frame, double fontSize, Color colour, TextAlignment alignment) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Color::clear());
    label->setAutoresizingMask(AutoresizingFlexibleHeight);
    return label;
}

// The name on the left, the count right-aligned before the arrow, the arrow at the right edge; all
// keep to the row's middle whatever height the list gives it.
void buildItemCCTVNewRoadCell(NibObjects& objects) {
    auto cell = std::make_shared<ItemCCTVNewRoadCell>();
    cell->setFrame(Rect::make(0, 0, 320, ItemCCTVNewRoadCell::kHeight));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // The parts follow the content view's height, so it starts at the row's size, not at nothing.
    cell->contentView().setFrame(cell->bounds());
    cell->lbTitle = rowLabel(Rect::make(15, 0, 205, 44), 15, kInk, TextAlignment::Left);
    cell->lbNum = rowLabel(Rect::make(222, 0, 60, 44), 13, kCount, TextAlignment::Right);
    // Across the 320 points the title ends at 220, the count runs from 222 to 282 and the arrow
    // from 290 to 306. Down the 44-point row the arrow has 14 points above and 14 below, and the
    // two flexible margins share out any change in height.
    cell->imgVArrow = std::make_shared<ImageView>(Rect::make(290, 14, 16, 16));
    cell->imgVArrow->setImage(imageValue("cctvRoadArrow"));
    cell->imgVArrow->setContentMode(ContentMode::ScaleAspectFit);
    cell->imgVArrow->setAutoresizingMask(AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    // The casts give the braced list a single element type; pointers to Label and ImageView side
    // by side would not compile.
    for (const auto& part :
         {std::static_pointer_cast<View>(cell->lbTitle), std::static_pointer_cast<View>(cell->lbNum),
          std::static_pointer_cast<View>(cell->imgVArrow)})
        cell->contentView().addSubview(part);
    objects.addTopLevelObject(cell);
}

// A namespace-scope constant, so the layout is registered during static initialisation and not by
// a call from the cell's own methods.
const NibRegistration kItemCCTVNewRoadCellLayout{ItemCCTVNewRoadCell::kClassName, buildItemCCTVNewRoadCell};

std::shared_ptr<ItemCCTVNewRoadCell> freshCell() {
    auto cell = inits<ItemCCTVNewRoadCell>();
    cell->imgVArrow->setHidden(true);
    return cell;
}

}  // namespace

std::shared_ptr<ItemCCTVNewRoadCell> ItemCCTVNewRoadCell::initCellWithEty(const EtyRoad& road) {
    auto cell = freshCell();
    cell->lbTitle->setText(road.roadName.value_or(""));
    cell->changeNumString(road.cctvNum);
    return cell;
}

// A road named "A1" with board number "3" reads "A1(3)". A missing part becomes empty text and the
// brackets stay.
std::shared_ptr<ItemCCTVNewRoadCell> ItemCCTVNewRoadCell::initCellWithVMSRoadEty(const EtyVMSRoad& road) {
    auto cell = freshCell();
    cell->lbTitle->setText(road.roadname.value_or("") + "(" + road.boardnum.value_or("") + ")");
    cell->lbNum->setText("");
    return cell;
}

void ItemCCTVNewRoadCell::changeNumString(const std::optional<std::string>& text) {
    lbNum->setText(text.value_or(""));
}

// The background takes the cell's bounds at the moment of the call, so the cell should have its
// size by then. The arrow keeps the image from the layout and is only made visible.
void ItemCCTVNewRoadCell::confiSelectState() {
    auto back = std::make_shared<ImageView>(bounds());
    back->setImage(imageValue("btnCellBack2"));
    setBackgroundView(back);
    imgVArrow->setHidden(false);
    const Color blue = GlobalFunction::getColorFromR(27, 177, 233);
    lbTitle->setTextColor(blue);
    lbNum->setTextColor(blue);
}

// Unlike confiSelectState, this swaps the arrow's image and leaves the background and the text
// colours alone.
void ItemCCTVNewRoadCell::confiSelectVMSState() {
    imgVArrow->setImage(imageValue("cellSelectBlue"));
    imgVArrow->setContentMode(ContentMode::ScaleAspectFit);
    imgVArrow->setHidden(false);
}
