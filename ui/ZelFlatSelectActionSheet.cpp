#include "ui/ZelFlatSelectActionSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/ZelFlatPicker.h"

#include <algorithm>

using namespace platform;

namespace {

const Color kBarColor = Color::fromRGBA255(85, 158, 218);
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

std::shared_ptr<View> defaultRowView(const std::string& element) {
    auto label = std::make_shared<Label>(Rect::make(0, 0, 288, ZelFlatSelectActionSheet::kRowHeight));
    label->setText(element);
    label->setFont(Font::boldSystemFont(16));
    label->setTextColor({0, 0, 0, 1});
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    return label;
}

}  // namespace

ZelFlatSelectActionSheet::ZelFlatSelectActionSheet() : ZelSlidingSheet(kSlideDuration) {}

ZelFlatSelectActionSheet::ZelFlatSelectActionSheet(std::vector<std::string> datas, int selectedIndex,
                                                   std::string title, const std::string& cancelTitle,
                                                   const std::string& confirmTitle)
    : ZelSlidingSheet(kSlideDuration),
      initIndex_(selectedIndex),
      proccessViewBlock_(defaultRowView),
      datas_(std::move(datas)),
      mytitle_(std::move(title)) {
    containerView_ = std::make_shared<View>(Rect::make(0, 0, 320, kBarHeight + kWheelHeight));
    containerView_->setBackgroundColor(Color::clear());
    pickerView_ = std::make_shared<ZelFlatPicker>(Rect::make(0, kBarHeight, 320, kWheelHeight));
    containerView_->addSubview(pickerView_);

    auto bar = std::make_shared<View>(Rect::make(0, 0, 320, kBarHeight));
    bar->setBackgroundColor(kBarColor);
    auto cancel = makeBarButton(7, cancelTitle);
    cancel->addTarget(this, ControlEventTouchUpInside, [this](Control&) { cancelTapped(); });
    auto confirm = makeBarButton(263, confirmTitle);
    confirm->addTarget(this, ControlEventTouchUpInside, [this](Control&) { confirmTapped(); });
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
    const auto found = std::find(datas.begin(), datas.end(), selectedObj);
    const int index = found == datas.end() ? 0 : int(found - datas.begin());
    return std::make_shared<ZelFlatSelectActionSheet>(std::move(datas), index, std::move(title), cancelTitle,
                                                      confirmTitle);
}

const std::shared_ptr<ZelFlatSelectActionSheet>& ZelFlatSelectActionSheet::sharedEty() {
    static const auto holder = std::make_shared<ZelFlatSelectActionSheet>();
    return holder;
}

void ZelFlatSelectActionSheet::holdOnHolder(bool shown) {
    hold(sharedEty()->tempObjEty_, shown);
}

void ZelFlatSelectActionSheet::showShape() {
    pickerView_->setDataSource(this);
    pickerView_->setDelegate(this);
    pickerView_->selectRow(initIndex_, 0, false);
}

void ZelFlatSelectActionSheet::setSectionBarInnerView(std::shared_ptr<View> view) {
    pickerView_->setSectionBarInnerView(std::move(view));
}

void ZelFlatSelectActionSheet::setSectionBarInnerViewOffset(double offset) {
    pickerView_->setSectionBarInnerViewOffset(offset);
}

std::shared_ptr<View> ZelFlatSelectActionSheet::viewForRow(PickerView&, int row, int, std::shared_ptr<View>) {
    if (!proccessViewBlock_ || row < 0 || size_t(row) >= datas_.size()) return nullptr;
    return proccessViewBlock_(datas_[size_t(row)]);
}

// An empty wheel has no row to hand back, so confirming it only closes the sheet.
void ZelFlatSelectActionSheet::confirmTapped() {
    hide();
    const int row = pickerView_->selectedRowInComponent(0);
    if (row < 0 || size_t(row) >= datas_.size()) return;
    if (confirmSelect_) confirmSelect_(datas_[size_t(row)]);
}

void ZelFlatSelectActionSheet::cancelTapped() {
    hide();
    if (cancelBlock_) cancelBlock_();
}
