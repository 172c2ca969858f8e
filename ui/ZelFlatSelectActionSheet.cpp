/*
 * Puts a button bar and a wheel into one container and hands the chosen text to a block on
 * confirm. A caller builds the sheet with a list, calls showShape() to connect the wheel to
 * wheelSource_, and then shows it. Sheets of this class share one holder, which is built without
 * views.
 */
#include "ui/ZelFlatSelectActionSheet.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/PickerView.h"
#include "ui/ZelFlatPicker.h"

using namespace platform;

namespace {

const Color kSheetBarColor = Color::fromRGBA255(85, 158, 218);
const Color kButtonColor = Color::fromRGBA255(60, 119, 212);

std::shared_ptr<Button> makeBarButton(double x, const std::string& title) {
    auto button = std::make_shared<Button>(Rect::make(x, 7, 50, 30));
    button->setTitle(title);
    button->setBackgroundColor(kButtonColor);
    button->setTitleColor({1, 1, 1, 1});
    button->setTitleFont(Font::boldSystemFont(12));
    button->layer().setCornerRadius(15);
    button->setClipsToBounds(true);
    return button;
}

}  // namespace

// Leaves pickerView_ null, so showShape() and the calls that reach the wheel need a sheet made by
// the other constructor.
ZelFlatSelectActionSheet::ZelFlatSelectActionSheet()
    : ZelSlidingSheet(kSlideDuration), wheelSource_({}, kComponentWidth) {}

ZelFlatSelectActionSheet::ZelFlatSelectActionSheet(std::vector<std::string> datas, int selectedIndex,
                                                   std::string title, const std::string& cancelTitle,
                                                   const std::string& confirmTitle)
    : ZelSlidingSheet(kSlideDuration),
      initIndex_(selectedIndex),
      wheelSource_(std::move(datas), kComponentWidth),
      mytitle_(std::move(title)) {
    containerView_ = std::make_shared<View>(Rect::make(0, 0, 320, kBarHeight + kWheelHeight));
    containerView_->setBackgroundColor(Color::clear());
    pickerView_ = std::make_shared<ZelFlatPicker>(Rect::make(0, kBarHeight, 320, kWheelHeight));
    containerView_->addSubview(pickerView_);

    auto bar = std::make_shared<View>(Rect::make(0, 0, 320, kBarHeight));
    bar->setBackgroundColor(kSheetBarColor);
    auto cancel = makeBarButton(7, cancelTitle);
    cancel->addTarget(this, ControlEventTouchUpInside, [this](Control&) { cancelTapped(); });
    auto confirm = makeBarButton(263, confirmTitle);
    confirm->addTarget(this, ControlEventTouchUpInside, [this](Control&) { confirmTapped(); });
    // The bar adds up across 320: cancel takes 7 to 57, the title 57 to 263 and confirm 263 to
    // 313, which leaves 7 at the right as at the left.
    auto titleLabel = std::make_shared<Label>(Rect::make(57, 0, 206, kBarHeight));
    titleLabel->setText(mytitle_);
    titleLabel->setTextAlignment(TextAlignment::Center);
    titleLabel->setTextColor({1, 1, 1, 1});
    titleLabel->setFont(Font::boldSystemFont(18));
    titleLabel->setBackgroundColor(Color::clear());
    bar->addSubview(cancel);
    bar->addSubview(confirm);
    bar->addSubview(titleLabel);
    containerView_->addSubview(bar);
}

std::shared_ptr<ZelFlatSelectActionSheet> ZelFlatSelectActionSheet::withSelectedObj(
    std::vector<std::string> datas, const std::string& selectedObj, std::string title,
    const std::string& cancelTitle, const std::string& confirmTitle) {
    // Looked up before the list is moved into the new sheet, since a moved-from list can no longer
    // be searched.
    const int index = ZelListWheelSource::indexOf(datas, selectedObj);
    return std::make_shared<ZelFlatSelectActionSheet>(std::move(datas), index, std::move(title), cancelTitle,
                                                      confirmTitle);
}

// Made on the first call and kept until the program ends.
const std::shared_ptr<ZelFlatSelectActionSheet>& ZelFlatSelectActionSheet::sharedEty() {
    static const auto holder = std::make_shared<ZelFlatSelectActionSheet>();
    return holder;
}

// Passes the slot of the shared holder rather than this sheet's own tempObjEty_, so all sheets of
// the class use the same one.
void ZelFlatSelectActionSheet::holdOnHolder(bool shown) {
    hold(sharedEty()->tempObjEty_, shown);
}

void ZelFlatSelectActionSheet::showShape() {
    // The source goes in before selectRow(), which needs rows to turn to. The wheel gets the
    // address of a member, so it must not ask for rows once the sheet is gone.
    pickerView_->setDataSource(&wheelSource_);
    pickerView_->setDelegate(&wheelSource_);
    pickerView_->selectRow(initIndex_, 0, false);
}

void ZelFlatSelectActionSheet::setSectionBarInnerView(std::shared_ptr<View> view) {
    pickerView_->setSectionBarInnerView(std::move(view));
}

void ZelFlatSelectActionSheet::setSectionBarInnerViewOffset(double offset) {
    pickerView_->setSectionBarInnerViewOffset(offset);
}

// Confirming an empty wheel only closes the sheet.
void ZelFlatSelectActionSheet::confirmTapped() {
    // Closing comes first, so by the time the block runs the sheet has already been told to go.
    hide();
    const std::string* chosen = wheelSource_.selectedElement(*pickerView_);
    if (chosen && confirmSelect_) confirmSelect_(*chosen);
}

// Closes before calling back, as confirming does, but leaves the wheel's row unread; the block is
// optional.
void ZelFlatSelectActionSheet::cancelTapped() {
    hide();
    if (cancelBlock_) cancelBlock_();
}
