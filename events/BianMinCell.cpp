/*
 * Builds and fills a table row with two text lines and a map button. The registered layout creates
 * the views, initCellWithEty takes a cell from inits, and attach wires the button and stores the
 * record, which fillData reads back through place(). The layout and button helpers are static so
 * that a taller row can reuse them.
 */
#include "events/BianMinCell.h"

#include "model/EtyBianmin.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/ButtonCategory.h"
#include "ui/Inits.h"
#include "ui/Palette.h"

using namespace platform;

namespace {

const Color kInk{0.10, 0.16, 0.22, 1};
const Color kMuted = Palette::hint();

const NibRegistration kBianMinCellLayout{BianMinCell::kClassName, [](NibObjects& objects) {
                                             auto cell = std::make_shared<BianMinCell>();
                                             BianMinCell::layOutRow(*cell, BianMinCell::kHeight);
                                             objects.addTopLevelObject(cell);
                                         }};

}  // namespace

// Only the cell's own height varies; the parts keep fixed places. The labels end at 12 + 232 =
// 244, ten points before the button, which ends at 310 of the 320 points.
void BianMinCell::layOutRow(BianMinCell& cell, double height) {
    cell.setFrame(Rect::make(0, 0, 320, height));
    cell.setSelectionStyle(TableViewCellSelectionStyle::None);
    cell.lbName = std::make_shared<Label>(Rect::make(12, 8, 232, 22));
    cell.lbName->setFont(Font::boldSystemFont(16));
    cell.lbName->setTextColor(kInk);
    cell.lbAddress = std::make_shared<Label>(Rect::make(12, 32, 232, 24));
    cell.lbAddress->setFont(Font::systemFont(13));
    cell.lbAddress->setTextColor(kMuted);
    cell.btnMap = rowButton(Rect::make(254, 14, 56, 34), "ic_map", "地图");
    for (const std::shared_ptr<View>& part :
         std::initializer_list<std::shared_ptr<View>>{cell.lbName, cell.lbAddress, cell.btnMap})
        cell.contentView().addSubview(part);
}

std::shared_ptr<Button> BianMinCell::rowButton(Rect frame, const char* image, const char* word) {
    auto button = std::make_shared<Button>(frame);
    button->layer().setCornerRadius(4);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(Color{0.0, 118 / 255.0, 191 / 255.0, 1});
    proccessWithBtn(*button, imageNamed(image));
    // The word starts at 26, right of the picture, and stops 2 points before the edge: a 56-point
    // button leaves it 56 - 28 = 28 points.
    auto label = std::make_shared<Label>(Rect::make(26, 0, frame.width() - 28, frame.height()));
    label->setText(word);
    label->setFont(Font::systemFont(13));
    label->setTextColor(Color{0.0, 118 / 255.0, 191 / 255.0, 1});
    // Touches on the word must fall through to the button beneath it; the picture is set the same
    // way.
    label->setUserInteractionEnabled(false);
    button->addSubview(label);
    return button;
}

std::shared_ptr<BianMinCell> BianMinCell::initCellWithEty(std::shared_ptr<EtyBianmin> place) {
    auto cell = inits<BianMinCell>();
    if (cell) cell->attach(std::move(place));
    return cell;
}

void BianMinCell::proccessWithBtn(Button& button, std::shared_ptr<const Image> image) {
    auto picture = std::make_shared<ImageView>(std::move(image));
    // The size has to be settled before it is read for centring: a picture 16 points high in a
    // 34-point button gets y = (34 - 16) / 2 = 9.
    picture->sizeToFit();
    const Size size = picture->bounds().size;
    picture->setFrame(Rect::make(6, (button.bounds().height() - size.height) / 2, size.width, size.height));
    picture->setUserInteractionEnabled(false);
    button.addSubview(picture);
}

// Needs btnMap to exist already. The handler looks at mapClick only when tapped, so the owner may
// set it after the cell is made, and a tap without one does nothing.
void BianMinCell::attach(std::shared_ptr<EtyBianmin> place) {
    setClickAction(*btnMap, [this] {
        if (mapClick) mapClick();
    });
    setAttachObj(ZelRowObject(std::move(place)));
}

std::shared_ptr<EtyBianmin> BianMinCell::place() const {
    return attachObj().as<EtyBianmin>();
}

void BianMinCell::fillData() {
    const auto shown = place();
    // Without a record the labels are still given an empty value, so they are written on every
    // call.
    GlobalFunction::giveValueToLabel(*lbName, shown ? shown->name : Json());
    GlobalFunction::giveValueToLabel(*lbAddress, shown ? shown->address : Json());
}
