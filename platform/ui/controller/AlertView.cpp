/*
 * Queues alerts and shows the front one, centred in a dimmed window that they share. show() builds
 * the panel and appends the alert to the line; showFront() puts the front alert in the window, or
 * drops the window once the line is empty. A tap goes through buttonTapped to the delegate and
 * then to dismissWithClickedButtonIndex, which removes the alert, reports the dismissal and brings
 * up the next. The line is the single record of what is showing, so isVisible and visibleAlert
 * read it rather than the views.
 */
#include "platform/ui/controller/AlertView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"

#include <algorithm>
#include <deque>

namespace platform {

namespace {

constexpr double kAlertMargin = 16;
const Color kButtonBlue{0, 0.48, 1, 1};

// The alerts shown and waiting, the front one on screen, and the dimmed window they show in while any is
// up.
struct AlertLine {
    // The window stack must outlive the alert window at exit, so it is made first.
    AlertLine() { WindowStack::shared(); }
    std::deque<std::shared_ptr<AlertView>> alerts;
    std::shared_ptr<Window> window;
};

AlertLine& line() {
    static AlertLine shared;
    return shared;
}

Window& alertWindow() {
    // Made on first need and kept while alerts follow one another; showFront() resets it when the
    // line runs empty, so the next alert gets a new window.
    auto& window = line().window;
    if (!window) {
        window = std::make_shared<Window>();
        window->setWindowLevel(WindowLevelAlert);
        window->setBackgroundColor(Color::white(0, 0.4));
    }
    return *window;
}

// A centred label of the panel's width, as high as its text; the height it took.
double addTextLabel(View& panel, const std::string& text, Font font, double y) {
    // Empty text adds no label and takes no height, which lets buildPanel leave out the gap under
    // a missing title.
    if (text.empty()) return 0;
    auto label =
        std::make_shared<Label>(Rect::make(kAlertMargin, y, AlertView::kWidth - 2 * kAlertMargin, 0));
    label->setText(text);
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    // The width is fixed at 270 - 32 = 238 points, so only the height is open: the text is
    // measured at that width first, and the frame then gets the result.
    const double height = label->sizeThatFits({label->bounds().width(), 0}).height;
    label->setFrame(Rect::make(kAlertMargin, y, AlertView::kWidth - 2 * kAlertMargin, height));
    panel.addSubview(label);
    return height;
}

void showFront() {
    auto& alerts = line().alerts;
    if (alerts.empty()) {
        line().window.reset();  // a window lives only while an alert is up
        return;
    }
    Window& window = alertWindow();
    const auto& front = alerts.front();
    front->setCenter(window.bounds().center());
    window.addSubview(front);
    window.setHidden(false);
}

}  // namespace

AlertView::AlertView(std::string title, std::string message, AlertViewDelegate* delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(delegate) {
    if (cancelButtonTitle) cancelButtonIndex_ = addButtonWithTitle(std::move(*cancelButtonTitle));
    for (auto& other : otherButtonTitles) addButtonWithTitle(std::move(other));
    setBackgroundColor({1, 1, 1, 1});
    layer().setCornerRadius(8);
    setClipsToBounds(true);
}

int AlertView::addButtonWithTitle(std::string title) {
    buttonTitles_.push_back(std::move(title));
    return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttonTitles_[size_t(index)] : std::string();
}

Button* AlertView::buttonAtIndex(int index) const {
    return index >= 0 && size_t(index) < buttons_.size() ? buttons_[size_t(index)].get() : nullptr;
}

void AlertView::show() {
    auto& alerts = line().alerts;
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    if (std::find(alerts.begin(), alerts.end(), self) != alerts.end()) return;
    if (buttons_.empty()) buildPanel();
    alerts.push_back(std::move(self));
    // Only an alert that finds the line empty goes on screen here. The others wait until a
    // dismissal calls showFront() for them.
    if (alerts.size() == 1) showFront();
}

bool AlertView::isVisible() const {
    const auto& alerts = line().alerts;
    return !alerts.empty() && alerts.front().get() == this;
}

std::shared_ptr<AlertView> AlertView::visibleAlert() {
    const auto& alerts = line().alerts;
    return alerts.empty() ? nullptr : alerts.front();
}

void AlertView::dismissWithClickedButtonIndex(int index, bool /*animated*/) {
    auto& alerts = line().alerts;
    const auto found =
        std::find_if(alerts.begin(), alerts.end(), [this](const auto& alert) { return alert.get() == this; });
    if (found == alerts.end()) return;
    // The tap that got here may still be running in one of our buttons: the alert outlives it.
    auto self = *found;
    // The local self ends with this call; the posted task carries a second reference into the main
    // loop, past the end of the tap's handler.
    RunLoop::main().post([self] {});
    const bool wasVisible = found == alerts.begin();
    alerts.erase(found);
    // An alert still waiting just leaves the line: the front one stays on screen, and the delegate
    // hears nothing.
    if (!wasVisible) return;
    removeFromSuperview();
    // The alert is out of the line before the delegate hears of it, so it may be shown again from
    // here. Alerts already waiting come up only after this message returns.
    if (delegate_) delegate_->alertViewDidDismissWithButtonIndex(*this, index);
    showFront();
}

void AlertView::buttonTapped(int index) {
    // The delegate may dismiss the alert in this message. The dismissal below then no longer finds
    // it in the line and returns, so the delegate is not told twice.
    if (delegate_) delegate_->alertViewClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index);
}

// Title and message stacked in the middle, then the buttons: two side by side, any other number in a
// column in index order.
void AlertView::buildPanel() {
    double y = kAlertMargin;
    const double titleHeight = addTextLabel(*this, title_, Font::boldSystemFont(17), y);
    y += titleHeight + (titleHeight > 0 ? 6 : 0);
    const double messageHeight = addTextLabel(*this, message_, Font::systemFont(14), y);
    y += messageHeight + kAlertMargin;
    const bool sideBySide = buttonTitles_.size() == 2;
    const double buttonWidth = sideBySide ? kWidth / 2 : kWidth;
    for (int index = 0; index < numberOfButtons(); ++index) {
        const double x = sideBySide ? index * buttonWidth : 0;
        const double top = sideBySide ? y : y + index * kButtonHeight;
        auto button = std::make_shared<Button>(Rect::make(x, top, buttonWidth, kButtonHeight));
        button->setTitle(buttonTitles_[size_t(index)]);
        button->setTitleColor(kButtonBlue);
        button->setTitleColor(Color::white(0.7, 1), ControlStateHighlighted);
        button->setTitleFont(Font::systemFont(index == cancelButtonIndex_ ? 17 : 16));
        button->setBackTarget(index == cancelButtonIndex_);  // Escape cancels
        button->addTarget(this, ControlEventTouchUpInside, [this, index](Control&) { buttonTapped(index); });
        addSubview(button);
        buttons_.push_back(std::move(button));
    }
    const double buttonsHeight = sideBySide ? kButtonHeight : kButtonHeight * double(buttons_.size());
    // With a 20-point title and a 34-point message the buttons start at 16 + 20 + 6 + 34 + 16 =
    // 92. Two buttons sit at x 0 and 135 and make the panel 136 high; three have their tops at 92,
    // 136 and 180 and make it 224.
    setFrame(Rect::make(0, 0, kWidth, y + buttonsHeight));
}

}  // namespace platform
