/*
 * Puts a toolbar with cancel, title and confirm on an action sheet and keeps it and a subclass's
 * wheel above the sheet's own buttons. The constructor builds the toolbar, the subclass hands over
 * its wheel through setWheel(), and showInView() restores the stacking once the sheet is up.
 * Either toolbar button dismisses the sheet first and then reports: Back() to the optional cancel
 * block, Confirm() to the subclass's confirmed().
 */
#include "ui/ZelToolbarActionSheet.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"

#include <vector>

using namespace platform;

namespace {

constexpr double kButtonWidth = 48;
constexpr double kButtonHeight = 30;
constexpr double kButtonMargin = 8;

std::shared_ptr<Button> makeToolbarButton(double x, const std::string& title, const char* background) {
    // Centred in the bar's height: (45 - 30) / 2 puts the button's top at 7.5.
    auto button = std::make_shared<Button>(Rect::make(
        x, (ZelToolbarActionSheet::kToolbarHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight));
    button->setBackgroundImage(StretchableImage(imageNamed(background), {6, 12, 6, 6}));
    button->setTitle(title);
    button->setTitleFont(Font::boldSystemFont(12));
    button->setTitleColor({1, 1, 1, 1});
    return button;
}

}  // namespace

ZelToolbarActionSheet::ZelToolbarActionSheet(std::string title, const std::string& cancelTitle,
                                             const std::string& confirmTitle)
    : ActionSheet({}, std::nullopt, std::nullopt, std::vector<std::string>(kBlankButtons)),
      mytitle_(std::move(title)) {
    setFrame(Rect::make(0, 0, 320, 160));
    auto bar = std::make_shared<ImageView>(Rect::make(0, 0, 320, kToolbarHeight));
    bar->setImage(imageNamed("ZelSheetToolbar"));
    bar->setBackgroundColor({0, 0, 0, 1});
    bar->setUserInteractionEnabled(true);
    auto back = makeToolbarButton(kButtonMargin, cancelTitle, "ZelSheetBarBack");
    back->addTarget(this, ControlEventTouchUpInside, [this](Control&) { Back(); });
    // The left edge is 320 - 8 - 48 = 264, which leaves the same 8-point margin on the right as
    // the cancel button has on the left.
    auto confirm = makeToolbarButton(320 - kButtonMargin - kButtonWidth, confirmTitle, "ZelSheetBarDone");
    confirm->addTarget(this, ControlEventTouchUpInside, [this](Control&) { Confirm(); });
    auto label = std::make_shared<Label>(Rect::make(60, 0, 200, 44));
    label->setText(mytitle_);
    label->setTextColor({1, 1, 1, 1});
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    label->setFont(Font::boldSystemFont(15));
    bar->addSubview(back);
    bar->addSubview(label);
    bar->addSubview(confirm);
    toolBar_ = bar;
    addSubview(toolBar_);
}

void ZelToolbarActionSheet::setWheel(std::shared_ptr<View> wheel) {
    wheel_ = std::move(wheel);
    addSubview(wheel_);
}

bool ZelToolbarActionSheet::showInView(View* view) {
    if (!ActionSheet::showInView(view)) return false;
    // The blank buttons are made on showing, on top: the wheel and the toolbar go back over them.
    if (wheel_) bringSubviewToFront(wheel_.get());
    // Raised after the wheel, so the toolbar ends on top where the two overlap.
    bringSubviewToFront(toolBar_.get());
    return true;
}

void ZelToolbarActionSheet::Back() {
    dismissWithClickedButtonIndex(0, true);
    if (cancelBlock_) cancelBlock_();
}

void ZelToolbarActionSheet::Confirm() {
    dismissWithClickedButtonIndex(0, true);
    confirmed();
}
