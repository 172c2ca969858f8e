/*
 * Builds one picture-and-title button from a layout registered under the class name.
 * initViewWithImg gets the view through inits, fills in the picture and title, and routes the
 * button's tap to whatever block enterActionBlock_ holds at that moment.
 */
#include "app/HomeBtnItemView.h"

#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "ui/ButtonCategory.h"
#include "ui/Inits.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace {

constexpr double kImageSide = 57;
// The picture ends at 57, so the title starts 4 points below it and, being 18 high, ends at 79 of
// the 84-point item.
constexpr double kLabelTop = 61;
constexpr double kShortScreenLift = 2;  // the label sits closer to its picture on a 480-point screen

void buildHomeBtnItemView(NibObjects& objects) {
    auto item = std::make_shared<HomeBtnItemView>();
    // Centres the picture: (76 - 57) / 2 leaves 9.5 points on either side.
    item->btn = std::make_shared<Button>(
        Rect::make((HomeBtnItemView::kWidth - kImageSide) / 2, 0, kImageSide, kImageSide));
    item->lb = std::make_shared<Label>(Rect::make(0, kLabelTop, HomeBtnItemView::kWidth, 18));
    item->lb->setFont(Font::systemFont(13));
    item->lb->setTextColor(Color::fromRGBA255(40, 52, 66));
    item->lb->setTextAlignment(TextAlignment::Center);
    item->addSubview(item->btn);
    item->addSubview(item->lb);
    objects.addTopLevelObject(item);
}

const NibRegistration kHomeBtnItemViewLayout{HomeBtnItemView::kClassName, buildHomeBtnItemView};

}  // namespace

HomeBtnItemView::HomeBtnItemView() : View(Rect::make(0, 0, kWidth, kHeight)) {}

std::shared_ptr<HomeBtnItemView> HomeBtnItemView::initViewWithImg(std::shared_ptr<const Image> image,
                                                                  const std::string& title) {
    auto item = inits<HomeBtnItemView>();
    if (!item) return nullptr;
    clearColor(*item);
    item->btn->setImage(std::move(image));
    GlobalFunction::giveValueToLabel(*item->lb, Json(title));
    // The item owns the button, so a strong capture in the button's action would keep both alive
    // for good. The block is looked up at tap time, so it may be set later, and a tap without one
    // does nothing.
    setClickAction(*item->btn, [weak = std::weak_ptr(item)] {
        if (auto self = weak.lock(); self && self->enterActionBlock_) self->enterActionBlock_();
    });
    if (!GlobalFunction::checkIsIPhone5State()) setTop(*item->lb, top(*item->lb) - kShortScreenLift);
    return item;
}
