#include "platform/ui/controls/Label.h"

#include "platform/ui/text/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kShrinkStep = 0.5;
constexpr double kSmallestSize = 4;  // where a minimum scale of 0 stops: smaller is unreadable anyway

TextMetrics measure(const TextBlock& block) {
    return TextMeasurer::shared().measure(block);
}

}  // namespace

// Touches go through a label to what lies under it unless the app turns them on, as on the phone.
Label::Label(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void Label::setMinimumScaleFactor(double factor) {
    minimumScaleFactor_ = std::isfinite(factor) ? std::clamp(factor, 0.0, 1.0) : 0.0;
    setNeedsDisplay();
}

bool Label::fitsBounds(const Font& font) const {
    if (numberOfLines_ == 1)
        return measure({text_, font, {}, LineBreakMode::WordWrap, 1}).size.width <= bounds().width();
    const TextMetrics all = measure({text_, font, {bounds().width(), 0}, LineBreakMode::WordWrap, 0});
    return all.size.height <= bounds().height() && (numberOfLines_ == 0 || all.lineCount <= numberOfLines_);
}

Font Label::displayedFont() const {
    if (!adjustsFontSizeToFitWidth_ || text_.empty()) return font_;
    const double size = font_.usableSize();
    const double smallest = std::max(size * minimumScaleFactor_, std::min(size, kSmallestSize));
    for (double candidate = size; candidate > smallest; candidate -= kShrinkStep)
        if (fitsBounds(font_.withSize(candidate))) return font_.withSize(candidate);
    return font_.withSize(smallest);
}

TextBlock Label::blockInBounds() const {
    return {text_, displayedFont(), bounds().size, lineBreakMode_, numberOfLines_};
}

Size Label::sizeThatFits(Size size) const {
    return measure({text_, font_, {size.width, 0}, lineBreakMode_, numberOfLines_}).size;
}

Rect Label::textRect() const {
    const Size text = measure(blockInBounds()).size;
    const double slack = bounds().width() - text.width;
    const double x = textAlignment_ == TextAlignment::Left     ? 0
                     : textAlignment_ == TextAlignment::Center ? slack / 2
                                                               : slack;
    return Rect::make(x, (bounds().height() - text.height) / 2, text.width, text.height);
}

void Label::drawText(cairo_t* context, Point origin) const {
    const TextBlock block = blockInBounds();
    // Lines are aligned across the whole width by the layout; only the vertical centring is ours.
    const Point top{origin.x, origin.y + textRect().minY()};
    if (shadowColor_)
        platform::drawText(context, block, textAlignment_,
                           {top.x + shadowOffset_.width, top.y + shadowOffset_.height}, *shadowColor_);
    platform::drawText(context, block, textAlignment_, top, textColor_);
}

// The text and its shadow where drawText puts them, in bounds coordinates.
std::optional<Rect> Label::contentExtent(double /*deviceScale*/) const {
    if (text_.empty()) return std::nullopt;
    const Rect text = textRect().offsetBy(bounds().minX(), bounds().minY());
    const Rect inked =
        shadowColor_ ? text.unionWith(text.offsetBy(shadowOffset_.width, shadowOffset_.height)) : text;
    const double overhang = font_.usableSize() / 2 + 1;
    return inked.unionWith(bounds()).insetBy(-overhang, -overhang);
}

Rect Label::inkedArea() const {
    return contentExtent(1).value_or(bounds());
}

}  // namespace platform
