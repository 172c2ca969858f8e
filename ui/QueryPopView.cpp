/*
 * Builds a message panel whose height follows from its text, and passes button presses on to the
 * owner's blocks. The constructor measures the message first, since the button positions and the
 * panel's frame depend on it, then puts buttons and lines in a clipped container beneath the
 * label. Each press goes through leftClick or rightClick, which ask the alert's presenter whether
 * the panel is already being dismissed before they run a block.
 */
#include "ui/QueryPopView.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "ui/CustomizedAlertAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using platform::Color;
using platform::Rect;
using platform::View;

namespace {

constexpr double kCornerRadius = 6;
constexpr double kTextMargin = 20;
// 280 less a margin of 20 on both sides leaves 240 points.
constexpr double kTextWidth = QueryPopView::kWidth - 2 * kTextMargin;
constexpr double kTextToButtons = 20;    // between the message and the buttons
constexpr double kTextStartHeight = 40;  // before the label fits its text
constexpr double kFontSize = 19;
const Color kInk = Color::white(0.05, 1);
const Color kLine = Color::white(0.8, 1);

// The renderer's pixel: alpha in the top byte, the colour premultiplied by it.
std::uint32_t premultipliedPixel(Color color) {
    // Clamps to 0 to 1 and rounds to the nearest of 0 to 255, so no channel can spill into its
    // neighbour's bits.
    const auto byte = [](double value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    const double alpha = std::clamp(color.alpha, 0.0, 1.0);
    // Half-transparent red (1, 0, 0, 0.5) becomes 0x80800000: 0.5 * 255 rounds to 128 for alpha,
    // and red is scaled by alpha to the same value.
    return byte(alpha) << 24 | byte(color.red * alpha) << 16 | byte(color.green * alpha) << 8 |
           byte(color.blue * alpha);
}

void addLine(View& container, Rect frame) {
    auto line = std::make_shared<View>(frame);
    line->setBackgroundColor(kLine);
    // The lines lie over the buttons' edges, so they must let touches through to them.
    line->setUserInteractionEnabled(false);
    line->setAutoresizingMask(platform::AutoresizingFlexibleTopMargin);
    container.addSubview(std::move(line));
}

}  // namespace

std::shared_ptr<QueryPopView> QueryPopView::initViewWithContent(const std::string& content,
                                                                const std::string& confirmTitle,
                                                                const std::string& cancelTitle) {
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<QueryPopView>(new QueryPopView(content, confirmTitle, cancelTitle));
}

std::shared_ptr<QueryPopView> QueryPopView::initViewWithContent(const std::string& content,
                                                                const std::string& cancelTitle) {
    return std::shared_ptr<QueryPopView>(new QueryPopView(content, std::nullopt, cancelTitle));
}

// The message sets the height: buttons 20 points below it, the panel ending with them.
QueryPopView::QueryPopView(const std::string& content, const std::optional<std::string>& confirmTitle,
                           const std::string& cancelTitle) {
    setBackgroundColor({1, 1, 1, 1});
    layer().setCornerRadius(kCornerRadius);
    layer().setBorderColor(kLine);
    layer().setBorderWidth(0);
    // A message 46 points high puts the buttons at 20 + 46 + 20 = 86 and makes the panel 86 + 45 =
    // 131 high.
    const double buttonsTop = kTextMargin + layoutContent(content) + kTextToButtons;
    setFrame(Rect::make(0, 0, kWidth, buttonsTop + kButtonHeight));

    // Takes the panel's bounds, so it has to follow setFrame. Clipping here rounds the outer
    // corners of the square button images.
    auto container = std::make_shared<View>(bounds());
    container->setClipsToBounds(true);
    container->layer().setCornerRadius(kCornerRadius);
    container->setBackgroundColor(Color::clear());
    const double half = kWidth / 2;
    if (confirmTitle) {
        addButton(*container, cancelTitle, Rect::make(0, buttonsTop, half, kButtonHeight),
                  platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin,
                  &QueryPopView::leftClick);
        addButton(*container, *confirmTitle, Rect::make(half, buttonsTop, half, kButtonHeight),
                  platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleTopMargin,
                  &QueryPopView::rightClick);
    } else {
        addButton(*container, cancelTitle, Rect::make(0, buttonsTop, kWidth, kButtonHeight),
                  platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin,
                  &QueryPopView::leftClick);
    }
    // Added after the buttons, whose opaque backgrounds would otherwise cover the lines.
    addLine(*container, Rect::make(0, buttonsTop, kWidth, 1));
    if (confirmTitle) addLine(*container, Rect::make(half, buttonsTop, 1, kButtonHeight));
    // layoutContent has already added the label; index 0 puts the container behind it.
    insertSubviewAtIndex(std::move(container), 0);
}

// Wrapped at the text width, centred across the panel; the height the message takes.
double QueryPopView::layoutContent(const std::string& content) {
    lbContent_ =
        std::make_shared<platform::Label>(Rect::make(kTextMargin, kTextMargin, kTextWidth, kTextStartHeight));
    // Zero means no limit on lines, so a long message wraps and is not cut off.
    lbContent_->setNumberOfLines(0);
    lbContent_->setTextAlignment(platform::TextAlignment::Center);
    lbContent_->setFont(platform::Font::boldSystemFont(kFontSize));
    lbContent_->setTextColor(kInk);
    lbContent_->setBackgroundColor(Color::clear());
    lbContent_->setText(content);
    // Fits the label to its wrapped text, which can make it narrower than the 240 points it
    // started with.
    lbContent_->sizeToFit();
    const Rect fitted = lbContent_->frame();
    // Centres the fitted label again: a width of 200 gives a left edge of (280 - 200) * 0.5 = 40.
    lbContent_->setFrame(
        Rect::make((kWidth - fitted.width()) * 0.5, kTextMargin, fitted.width(), fitted.height()));
    addSubview(lbContent_);
    return fitted.height();
}

void QueryPopView::addButton(View& container, const std::string& title, Rect frame, unsigned autoresizing,
                             void (QueryPopView::*click)()) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setBackgroundImage(imageValueByColor({1, 1, 1, 1}));
    button->setBackgroundImage(imageValueByColor(Color::white(0.9, 1)), platform::ControlStateHighlighted);
    button->setTitle(title);
    button->setTitleColor(kInk);  // pressed too
    button->setAutoresizingMask(autoresizing);
    button->addTarget(this, platform::ControlEventTouchUpInside,
                      [this, click](platform::Control&) { (this->*click)(); });
    // True for the button wired to leftClick, which includes the only button of the one-button
    // form.
    button->setBackTarget(click == &QueryPopView::leftClick);  // the cancelling button
    container.addSubview(std::move(button));
}

bool QueryPopView::isGoingAway() const {
    const auto presenter = CustomizedAlertAnimation::presenterOf(*this);
    // Without a presenter the panel counts as staying, so its buttons work.
    return presenter && presenter->isDismissing();
}

void QueryPopView::leftClick() {
    if (isGoingAway()) return;
    // Runs a copy, so the block stays alive while it runs even if it replaces the stored one or
    // releases the panel.
    if (const auto block = cancelClick_) block();
}

void QueryPopView::rightClick() {
    if (isGoingAway()) return;
    if (const auto block = confirmClick_) block();
}

std::shared_ptr<platform::Image> QueryPopView::imageValueByColor(Color color) {
    return platform::Image::fromPixels(1, 1, std::vector<std::uint32_t>{premultipliedPixel(color)});
}
