/*
 * Lays a label carrying the prompt behind the text and switches its alpha as the text comes and
 * goes. The prompt's setters only store values and ask for a layout; layoutSubviews makes, styles
 * and sizes the label. Edits arrive through a notification, text set from code through setText,
 * and both end in textChanged.
 */
#include "ui/UIPlaceHolderTextView.h"

#include "platform/core/NotificationCenter.h"

using namespace platform;

namespace {
constexpr double kLabelInset = 8;
}

UIPlaceHolderTextView::UIPlaceHolderTextView(Rect frame) : TextView(frame) {
    NotificationCenter::defaultCenter().addObserver(this, TextViewTextDidChangeNotification,
                                                    [this](const Notification&) { textChanged(); });
}

UIPlaceHolderTextView::~UIPlaceHolderTextView() {
    // The registered block holds a raw this, so it must not outlive the view.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void UIPlaceHolderTextView::awakeFromNib() {
    TextView::awakeFromNib();
    setPlaceholder(kFeedbackPrompt);
}

void UIPlaceHolderTextView::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    setNeedsLayout();
}

void UIPlaceHolderTextView::setPlaceholderColor(Color color) {
    placeholderColor_ = color;
    setNeedsLayout();
}

void UIPlaceHolderTextView::setText(std::string text) {
    TextView::setText(std::move(text));
    textChanged();
}

void UIPlaceHolderTextView::textChanged() {
    if (placeholder_.empty()) return;
    // Before the first layout there is no label to find; layoutSubviews then sets the alpha
    // itself.
    if (View* label = viewWithTag(kPlaceholderTag)) label->setAlpha(text().empty() ? 1 : 0);
}

void UIPlaceHolderTextView::layoutSubviews() {
    TextView::layoutSubviews();
    if (placeholder_.empty()) return;
    const double width = bounds().width() - 2 * kLabelInset;
    if (!placeHolderLabel_) {
        placeHolderLabel_ = std::make_shared<Label>(Rect::make(kLabelInset, kLabelInset, width, 0));
        placeHolderLabel_->setLineBreakMode(LineBreakMode::WordWrap);
        placeHolderLabel_->setNumberOfLines(0);
        placeHolderLabel_->setBackgroundColor(Color::clear());
        // Starts unseen, since the end of this method only raises the alpha, and only when there
        // is no text.
        placeHolderLabel_->setAlpha(0);
        placeHolderLabel_->setTag(kPlaceholderTag);
        addSubview(placeHolderLabel_);
    }
    placeHolderLabel_->setFont(font());
    placeHolderLabel_->setTextColor(placeholderColor_);
    placeHolderLabel_->setText(placeholder_);
    const Size fitted = placeHolderLabel_->sizeThatFits({width, 0});
    placeHolderLabel_->setFrame(Rect::make(kLabelInset, kLabelInset, fitted.width, fitted.height));
    sendSubviewToBack(placeHolderLabel_.get());
    if (text().empty()) placeHolderLabel_->setAlpha(1);
}
