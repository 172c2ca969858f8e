/*
 * Joins a text field and a button into a search bar and turns their callbacks into calls on one
 * delegate. Edits arrive through the field's onEditingChanged, Return through the text field
 * delegate and Cancel through a touch target; each does nothing while no delegate is set. Text,
 * placeholder and focus live in the field, to which the bar forwards. The callbacks hold a raw
 * pointer to the bar, so the destructor has to unhook them.
 */
#include "platform/ui/controls/SearchBar.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TextField.h"

namespace platform {
namespace {

constexpr double kMargin = 8;
constexpr double kFieldHeight = 28;
constexpr double kCancelButtonWidth = 60;
const Color kBarColor = Color::white(0.79, 1);
const Color kCancelTitleColor = Color::fromRGBA255(0, 122, 255);

}  // namespace

SearchBar::SearchBar(Rect frame)
    : View(frame), field_(std::make_shared<TextField>()), cancelButton_(std::make_shared<Button>()) {
    setBackgroundColor(kBarColor);
    field_->setBorderStyle(TextBorderStyle::RoundedRect);
    field_->setFont(Font::systemFont(14));
    field_->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    field_->setClearButtonMode(ClearButtonMode::WhileEditing);
    field_->setDelegate(this);
    field_->onEditingChanged = [this](TextField& field) {
        if (delegate_) delegate_->searchBarTextDidChange(*this, field.text());
    };
    cancelButton_->setTitle("Cancel");
    cancelButton_->setTitleColor(kCancelTitleColor);
    cancelButton_->setHidden(true);
    // The bar itself is the target's key, by which the destructor removes it again.
    cancelButton_->addTarget(this, ControlEventTouchUpInside, [this](Control&) {
        if (delegate_) delegate_->searchBarCancelButtonClicked(*this);
    });
    addSubview(field_);
    addSubview(cancelButton_);
}

SearchBar::~SearchBar() {
    // Someone may still hold the subviews; they must not call back into a bar that is gone.
    field_->setDelegate(nullptr);
    field_->onEditingChanged = nullptr;
    cancelButton_->removeTarget(this);
}

const std::string& SearchBar::text() const {
    return field_->text();
}

void SearchBar::setText(std::string text) {
    field_->setText(std::move(text));
}

const std::string& SearchBar::placeholder() const {
    return field_->placeholder();
}

void SearchBar::setPlaceholder(std::string placeholder) {
    field_->setPlaceholder(std::move(placeholder));
}

bool SearchBar::showsCancelButton() const {
    return !cancelButton_->isHidden();
}

void SearchBar::setShowsCancelButton(bool shows) {
    cancelButton_->setHidden(!shows);
    // The field's width depends on whether the button shows, so both frames have to be worked out
    // again.
    setNeedsLayout();
}

bool SearchBar::isFirstResponder() const {
    return field_->isFirstResponder();
}

bool SearchBar::becomeFirstResponder() {
    return field_->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder() {
    return field_->resignFirstResponder();
}

void SearchBar::layoutSubviews() {
    const Rect b = bounds();
    const double cancelWidth = showsCancelButton() ? kCancelButtonWidth : 0;
    // In a 320 by 44 bar the field is 304 wide at x 8, y 8; with the cancel button it is 244 wide
    // and ends at 252, a margin short of the button at 260.
    field_->setFrame(Rect::make(b.minX() + kMargin, b.minY() + (b.height() - kFieldHeight) / 2,
                                b.width() - 2 * kMargin - cancelWidth, kFieldHeight));
    cancelButton_->setFrame(
        Rect::make(b.maxX() - kCancelButtonWidth, b.minY(), kCancelButtonWidth, b.height()));
}

bool SearchBar::textFieldShouldReturn(TextField&) {
    if (delegate_) delegate_->searchBarSearchButtonClicked(*this);
    return false;
}

}  // namespace platform
