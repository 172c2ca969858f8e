/*
 * Extends the shared convenience row with a phone line and a call button. The builder runs the
 * base layout at this row's height and adds its two views below; initCellWithEty wires the call
 * button and leaves the map button and the record to the base attach.
 */
#include "events/BianMinCell2.h"

#include "model/EtyBianmin.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "ui/ButtonCategory.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildBianMinCell2(NibObjects& objects) {
    auto cell = std::make_shared<BianMinCell2>();
    BianMinCell::layOutRow(*cell, BianMinCell2::kHeight);
    // The address ends at 32 + 24 = 56 and the map button at 14 + 34 = 48, so the phone line at 58
    // and the call button at 52 clear them.
    cell->lbPhone = std::make_shared<Label>(Rect::make(12, 58, 232, 22));
    cell->lbPhone->setFont(Font::systemFont(14));
    cell->lbPhone->setTextColor(Color{0, 150 / 255.0, 250 / 255.0, 1});
    cell->btnCall = BianMinCell::rowButton(Rect::make(254, 52, 56, 30), "ic_phone", "拨打");
    cell->contentView().addSubview(cell->lbPhone);
    cell->contentView().addSubview(cell->btnCall);
    objects.addTopLevelObject(cell);
}

const NibRegistration kBianMinCell2Layout{BianMinCell2::kClassName, buildBianMinCell2};

}  // namespace

std::shared_ptr<BianMinCell2> BianMinCell2::initCellWithEty(std::shared_ptr<EtyBianmin> place) {
    auto cell = inits<BianMinCell2>();
    if (!cell) return nullptr;
    // The handler keeps a bare pointer, so the cell's own button does not own the cell.
    setClickAction(*cell->btnCall, [raw = cell.get()] { raw->callAction(); });
    cell->attach(std::move(place));
    return cell;
}

void BianMinCell2::fillData() {
    BianMinCell::fillData();
    const auto shown = place();
    GlobalFunction::giveValueToLabel(*lbPhone, shown ? shown->phone : Json());
}

// The server's phone text may hold several numbers and anything between them; each number offered is
// trimmed and only its digits are dialled.
void BianMinCell2::callAction() {
    // The record is read at the time of the tap; with none attached nothing is dialled.
    if (const auto shown = place())
        EtyModal::proccessPhoneWithNum(GlobalFunction::getSaveString(shown->phone));
}
