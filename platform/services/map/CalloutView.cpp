/*
 * Builds and draws the bubble above a selected marker. standard() measures the texts, lays them in
 * a row with the accessories and hands that row to the constructor, which sizes the bubble through
 * fitToContent(). The bounds then hold the padded box with the pointer's height below it, and
 * drawContent() and pointerTip() work back from those bounds. Content that changes size later
 * needs fitToContent() called again.
 */
#include "platform/services/map/CalloutView.h"

#include "platform/ui/controls/Label.h"
#include "platform/ui/text/Font.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kAccessoryGap = 6;
constexpr double kMinimumWidth = 40;
const Color kBubbleEdge = Color::fromRGBA255(0, 0, 0, 50);

std::shared_ptr<Label> calloutLabel(const std::string& text, Font font, Color color) {
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    // Sizes are rounded up so that no fraction of a point is cut from the text; a text 300 wide is
    // held to 220.
    const Size fits = label->sizeThatFits({});
    label->setFrame(Rect::make(0, 0, std::min(std::ceil(fits.width), CalloutView::kMaximumTextWidth),
                               std::ceil(fits.height)));
    return label;
}

// The bubble's outline: the rounded box and the pointer below it, in one path.
void appendBubble(cairo_t* context, const Rect& box) {
    constexpr double pi = std::numbers::pi;
    // At most half the shorter side, so that neighbouring corners never overlap: a box 60 by 12
    // gets a radius of 6, not 8.
    const double r = std::min(CalloutView::kCornerRadius, std::min(box.width(), box.height()) / 2);
    const double middle = box.midX();
    // The pointer's base must fit the straight part of the bottom edge: a box 30 wide with a
    // radius of 8 leaves 7 on each side of the middle, so the base is narrowed from 9 to 7.
    const double half = std::min(CalloutView::kPointerHalfWidth, box.width() / 2 - r);
    cairo_new_path(context);
    // cairo_arc draws a straight line from the current point to the start of its arc, which makes
    // the box's edges, so the corners must follow one another around the box.
    cairo_arc(context, box.minX() + r, box.minY() + r, r, pi, 1.5 * pi);
    cairo_arc(context, box.maxX() - r, box.minY() + r, r, 1.5 * pi, 2 * pi);
    cairo_arc(context, box.maxX() - r, box.maxY() - r, r, 0, 0.5 * pi);
    cairo_line_to(context, middle + half, box.maxY());
    cairo_line_to(context, middle, box.maxY() + CalloutView::kPointerHeight);
    cairo_line_to(context, middle - half, box.maxY());
    cairo_arc(context, box.minX() + r, box.maxY() - r, r, 0.5 * pi, pi);
    cairo_close_path(context);
}

}  // namespace

CalloutView::CalloutView(std::shared_ptr<View> contentView) : contentView_(std::move(contentView)) {
    layer().setShadowOpacity(0.3);
    layer().setShadowRadius(4);
    layer().setShadowOffset({0, 2});
    if (contentView_) addSubview(contentView_);
    fitToContent();
}

std::shared_ptr<CalloutView> CalloutView::standard(const std::string& title, const std::string& subtitle,
                                                   std::shared_ptr<View> leftAccessory,
                                                   std::shared_ptr<View> rightAccessory) {
    auto content = std::make_shared<View>();
    auto titleLabel = calloutLabel(title, Font::boldSystemFont(16), Color::white(0, 1));
    std::shared_ptr<Label> subtitleLabel;
    if (!subtitle.empty()) subtitleLabel = calloutLabel(subtitle, Font::systemFont(12), Color::white(0.4, 1));
    const double textWidth =
        std::max(titleLabel->frame().width(), subtitleLabel ? subtitleLabel->frame().width() : 0.0);
    const double textHeight =
        titleLabel->frame().height() + (subtitleLabel ? subtitleLabel->frame().height() : 0);
    double height = textHeight;
    // The tallest of the text block and the accessories sets the row's height and the others are
    // centred in it: text 36 high beside an accessory 44 high starts at 4.
    for (const auto& accessory : {leftAccessory, rightAccessory}) {
        if (accessory) height = std::max(height, accessory->frame().height());
    }
    double x = 0;
    if (leftAccessory) {
        leftAccessory->setFrame(Rect::make(0, (height - leftAccessory->frame().height()) / 2,
                                           leftAccessory->frame().width(), leftAccessory->frame().height()));
        content->addSubview(leftAccessory);
        x = leftAccessory->frame().maxX() + kAccessoryGap;
    }
    const double textTop = (height - textHeight) / 2;
    titleLabel->setFrame(Rect::make(x, textTop, textWidth, titleLabel->frame().height()));
    content->addSubview(titleLabel);
    if (subtitleLabel) {
        subtitleLabel->setFrame(
            Rect::make(x, titleLabel->frame().maxY(), textWidth, subtitleLabel->frame().height()));
        content->addSubview(subtitleLabel);
    }
    x += textWidth;
    if (rightAccessory) {
        x += kAccessoryGap;
        rightAccessory->setFrame(Rect::make(x, (height - rightAccessory->frame().height()) / 2,
                                            rightAccessory->frame().width(),
                                            rightAccessory->frame().height()));
        content->addSubview(rightAccessory);
        x = rightAccessory->frame().maxX();
    }
    // At least 40 of content makes a box 56 wide, which leaves 20 on each side of the middle past
    // the corners, enough for the pointer's full half width of 9.
    content->setFrame(Rect::make(0, 0, std::max(x, kMinimumWidth), height));
    return std::make_shared<CalloutView>(std::move(content));
}

void CalloutView::fitToContent() {
    const Size content = contentView_ ? contentView_->frame().size : Size{};
    // Content of 100 by 36 gives a box of 116 by 52 and bounds of 116 by 62.
    const Rect box = Rect::make(0, 0, content.width + 2 * kPadding, content.height + 2 * kPadding);
    setBounds(Rect::make(0, 0, box.width(), box.height() + kPointerHeight));
    layer().setShadowPath(ShadowPath{box, kCornerRadius});
    // Only the content's origin changes here; its size is the one read above.
    if (contentView_) contentView_->setFrame(Rect{{kPadding, kPadding}, content});
}

Point CalloutView::pointerTip() const {
    const Rect b = bounds();
    return {b.midX(), b.maxY()};
}

void CalloutView::drawContent(cairo_t* context) const {
    const Rect b = bounds();
    const Rect box = Rect::make(b.minX(), b.minY(), b.width(), b.height() - kPointerHeight);
    if (box.isEmpty()) return;
    appendBubble(context, box);
    cairo_set_source_rgb(context, 1, 1, 1);
    // The path is kept for the stroke below; a plain cairo_fill would clear it and leave the
    // bubble without an edge.
    cairo_fill_preserve(context);
    cairo_set_source_rgba(context, kBubbleEdge.red, kBubbleEdge.green, kBubbleEdge.blue, kBubbleEdge.alpha);
    cairo_set_line_width(context, 1);
    cairo_stroke(context);
}

}  // namespace platform
