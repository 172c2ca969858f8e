/*
 * Builds a sheet from a rounded panel, holding a title and one button per text, with a separate
 * cancel button below. The constructor lays everything out once; a tapped row then carries its
 * index through its tag to rowTapped, which closes the sheet and passes the row's text to the
 * confirm block. One shared instance provides the slot through which shown sheets are held.
 */
#include "ui/ZelCustomActionSheet.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/view/View.h"

using namespace platform;

namespace {

const Color kRowColor = Color::white(0.95, 0.95);
const Color kPressedRowColor = Color::white(0.8, 0.8);
const Color kSeparatorColor = Color::white(0.8, 0.95);
const Color kRowTextColor = Color::fromRGBA255(0, 159, 255);
const Color kTitleTextColor = Color::white(0.67, 1);
const Color kCancelTextColor = Color::white(0.5, 1);
constexpr double kSheetCornerRadius = 5;
constexpr double kTitleFontSize = 14;
constexpr double kRowFontSize = 18;

std::shared_ptr<Button> makeRowButton(Rect frame, const std::string& title, double fontSize,
                                      Color titleColor) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title);
    button->setTitleFont(Font::systemFont(fontSize));
    button->setTitleColor(titleColor);
    button->setBackgroundImage(ZelSlidingSheet::imageValueByColor(kRowColor));
    button->setBackgroundImage(ZelSlidingSheet::imageValueByColor(kPressedRowColor), ControlStateHighlighted);
    return button;
}

}  // namespace

// Builds no container or rows; sharedEty() creates its holder this way.
ZelCustomActionSheet::ZelCustomActionSheet() : ZelSlidingSheet(kSlideDuration) {}

ZelCustomActionSheet::ZelCustomActionSheet(std::vector<std::string> dataList, const std::string& cancelTitle,
                                           const std::string& title)
    : ZelSlidingSheet(kSlideDuration), attachTitleList_(std::move(dataList)) {
    const double rows = double(attachTitleList_.size());
    const double panelWidth = kWidth - 2 * kMargin;
    // With an empty list the panel is just the title's height.
    const double panelHeight = rows * kRowHeight + kTitleHeight;
    containerView_ = std::make_shared<View>(Rect::make(0, 0, kWidth, rows * kRowHeight + 74));
    containerView_->setBackgroundColor(Color::clear());

    auto panel = std::make_shared<View>(Rect::make(kMargin, 0, panelWidth, panelHeight));
    panel->layer().setCornerRadius(kSheetCornerRadius);
    // Clipping makes the square row backgrounds follow the panel's rounded corners.
    panel->setClipsToBounds(true);
    containerView_->addSubview(panel);

    auto titleRow =
        makeRowButton(Rect::make(0, 0, panelWidth, kTitleHeight), title, kTitleFontSize, kTitleTextColor);
    // The title is built as a button for its looks only, so it must not react to touches.
    titleRow->setUserInteractionEnabled(false);
    panel->addSubview(titleRow);
    for (size_t i = 0; i < attachTitleList_.size(); ++i) {
        // Rows stack under the title: the third, i = 2, starts two row heights below the title's
        // bottom edge.
        auto row = makeRowButton(Rect::make(0, kTitleHeight + double(i) * kRowHeight, panelWidth, kRowHeight),
                                 attachTitleList_[i], kRowFontSize, kRowTextColor);
        // The tag is the index into attachTitleList_ that rowTapped receives.
        row->setTag(int(i));
        row->addTarget(this, ControlEventTouchUpInside, [this](Control& button) { rowTapped(button.tag()); });
        panel->addSubview(row);
    }
    // The separators go over the rows: each row's top edge, under the title and between rows.
    for (size_t i = 0; i < attachTitleList_.size(); ++i) {
        auto separator =
            std::make_shared<View>(Rect::make(0, kTitleHeight + double(i) * kRowHeight, panelWidth, 1));
        separator->setBackgroundColor(kSeparatorColor);
        // A separator covers the top of its row, so touches there must pass through to the button.
        separator->setUserInteractionEnabled(false);
        panel->addSubview(separator);
    }

    // Cancel sits outside the panel, one margin below it, and therefore needs its own corners and
    // clipping.
    auto cancel = makeRowButton(Rect::make(kMargin, panelHeight + kMargin, panelWidth, kRowHeight),
                                cancelTitle, kRowFontSize, kCancelTextColor);
    cancel->layer().setCornerRadius(kSheetCornerRadius);
    cancel->setClipsToBounds(true);
    // Cancelling only hides the sheet; confirmBlock_ is not called.
    cancel->addTarget(this, ControlEventTouchUpInside, [this](Control&) { hide(); });
    containerView_->addSubview(cancel);
}

const std::shared_ptr<ZelCustomActionSheet>& ZelCustomActionSheet::sharedEty() {
    // Created on the first call and then kept until the program ends.
    static const auto holder = std::make_shared<ZelCustomActionSheet>();
    return holder;
}

void ZelCustomActionSheet::holdOnHolder(bool shown) {
    // Every sheet goes through the holder's single tempObjEty_, not a field of its own.
    hold(sharedEty()->tempObjEty_, shown);
}

void ZelCustomActionSheet::rowTapped(int index) {
    // Hiding comes before the checks, so the sheet closes even when the index has no text.
    hide();
    // The list may have been replaced since the rows were built; a row past its end has no text.
    if (index < 0 || size_t(index) >= attachTitleList_.size()) return;
    // The block gets the text, not the index, so two rows with equal titles look the same to it.
    if (confirmBlock_) confirmBlock_(attachTitleList_[size_t(index)]);
}
