#include "ui/ZelHudView.h"

#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/text/FirstResponder.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/TextInputView.h"
#include "platform/ui/touch/TouchDispatcher.h"
#include "platform/ui/view/LayerVisibility.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/StatusBar.h"
#include "platform/ui/view/Window.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::Color;
using platform::Rect;
using platform::ViewAnimation;

namespace {

// Over everything, the progress HUD's window included: the toast never takes touches, so nothing it
// covers stops working.
constexpr double kToastWindowLevel = platform::WindowLevelAlert + 2;
constexpr double kHudCornerRadius = 6;
constexpr double kFontSize = 14;
constexpr double kVerticalPlace = 0.45;  // of the height left above the keyboard
constexpr double kClearance = 6;         // between the box and what it keeps clear of
// A touched view taller than this share of the screen is a list or a background, not a control.
constexpr double kLargestControlShare = 0.25;

void collectPageDots(const platform::View& view, std::vector<Rect>& found) {
    if (view.isHidden()) return;
    if (dynamic_cast<const platform::PageControl*>(&view)) {
        if (const auto area = platform::areaOnScreen(view.layer(), view.bounds())) found.push_back(*area);
        return;
    }
    for (const auto& child : view.subviews()) collectPageDots(*child, found);
}

}  // namespace

std::shared_ptr<ZelHudView> ZelHudView::sharedView() {
    static const std::shared_ptr<ZelHudView> shared(new ZelHudView(platform::Screen::mainBounds()));
    return shared;
}

void ZelHudView::showWithStatus(std::string status) {
    sharedView()->setStatus(std::move(status));
}

void ZelHudView::dismiss() {
    sharedView()->fadeOut();
}

void ZelHudView::setStatus(std::string status) {
    auto self = std::static_pointer_cast<ZelHudView>(shared_from_this());
    platform::dispatchMain([self, status = std::move(status)] { self->show(status); });
}

void ZelHudView::show(const std::string& status) {
    if (!superview()) overlayWindow().addSubview(shared_from_this());
    allowRemoveFlag_ = false;
    fadeIn();
    sizeBoxToText(status);
    positionHUD();
    overlayWindow().setHidden(false);
    hudView().setTransform(hudView().transform().scaled(kScale, kScale));
    scheduleDismiss();
}

void ZelHudView::fadeIn() {
    ViewAnimation::beginAnimations("show");
    ViewAnimation::setAnimationDuration(kFadeInSeconds);
    ViewAnimation::setAnimationCurve(platform::AnimationCurve::EaseInOut);
    overlayWindow().setAlpha(1);
    ViewAnimation::commitAnimations();
}

// The box hugs the text on one line. A text that would show wider than kWrapWidth once the box is scaled
// up wraps at that width instead of running off the screen, and the box grows in height.
void ZelHudView::sizeBoxToText(const std::string& status) {
    platform::Label& label = stringLabel();
    label.setText(status);
    const double wrapWidth = kWrapWidth / kScale;
    platform::Size size = label.sizeThatFits({});
    if (size.width > wrapWidth) size = label.sizeThatFits({wrapWidth, 0});
    hudView().setBounds(Rect::make(0, 0, size.width + kPadding, size.height + kPadding));
    label.setHidden(false);
    label.setFrame(hudView().bounds());
}

// A newer text gets its full time: the pending dismissal goes and a new one is set.
void ZelHudView::scheduleDismiss() {
    const platform::DelayKey key{this, "dismiss", {}};
    platform::RunLoop::main().cancelPerform(key);
    platform::RunLoop::main().performAfterDelay(key, kShowSeconds, [this] { fadeOut(); });
}

void ZelHudView::fadeOut() {
    allowRemoveFlag_ = true;
    if (!overlayWindow_) return;  // nothing on the screen
    ViewAnimation::animate(
        kFadeOutSeconds, 0, platform::AnimationOptionAllowUserInteraction,
        [this] { overlayWindow_->setAlpha(0); },
        [this](bool) {
            if (allowRemoveFlag_) takeOffScreen();
        });
}

// Box and window go and are made again by the next text; the label stays.
void ZelHudView::takeOffScreen() {
    if (!overlayWindow_) return;
    if (stringLabel_) stringLabel_->setText("");
    if (hudView_) hudView_->removeFromSuperview();
    hudView_.reset();
    removeFromSuperview();
    overlayWindow_->setHidden(true);
    overlayWindow_.reset();
}

// The app runs in portrait only, so the box stays upright and centred across the screen. A toast answers
// the control touched last: it stands just below that control, or just above it where there is no room
// below, clear of it, of the field being edited and of the page dots showing, so that it hides neither
// what was touched nor what it tells about nor which page is shown. Without such a control on the
// screen, or without room beside it, it stands at 0.45 of the height above the keyboard, the status bar
// counted twice while a keyboard is up.
void ZelHudView::positionHUD() {
    const Rect screen = platform::Screen::mainBounds();
    const double keyboard = visibleKeyboardHeight();
    const double statusBar = platform::StatusBar::frame().height();
    const double middle =
        std::floor(kVerticalPlace * (screen.height() + (keyboard > 0 ? 2 * statusBar : 0) - keyboard));
    const double x = screen.width() * 0.5;
    const platform::Size box{hudView().bounds().width() * kScale, hudView().bounds().height() * kScale};
    const Rect room = Rect::make(0, statusBar, screen.width(), screen.height() - keyboard - statusBar);
    const std::optional<Rect> control = answeredControl();
    const std::optional<Rect> field = editedField();
    const std::vector<Rect> dots = pageDotsBeside(control);
    const auto fits = [&](double y) {
        const Rect placed = Rect::make(x - box.width / 2, y - box.height / 2, box.width, box.height);
        const auto clearOf = [&](const std::optional<Rect>& area) {
            return !area || !placed.intersects(area->insetBy(-kClearance, -kClearance));
        };
        const bool inRoom = placed.minY() >= room.minY() && placed.maxY() <= room.maxY();
        return inRoom && clearOf(control) && clearOf(field) && std::ranges::all_of(dots, clearOf);
    };
    double y = middle;
    if (control) {
        // Whole points, rounded away from the control, so the box never ends a hair inside the clearance.
        for (const double beside : {std::ceil(control->maxY() + kClearance + box.height / 2),
                                    std::floor(control->minY() - kClearance - box.height / 2)}) {
            if (fits(beside)) {
                y = beside;
                break;
            }
        }
    }
    moveToPoint({x, y}, 0);
}

// The control the last finger came down on, on the screen now; none when it is gone, hidden or too big
// to stand beside (a list, a page's background).
std::optional<Rect> ZelHudView::answeredControl() {
    const auto touched = platform::TouchDispatcher::shared().lastTouchedView();
    if (!touched) return std::nullopt;
    const auto area = platform::areaOnScreen(touched->layer(), touched->bounds());
    if (!area || area->height() > platform::Screen::mainBounds().height() * kLargestControlShare)
        return std::nullopt;
    return area;
}

// The page dots nearest the answered control: those of the closest view around it that holds any. They
// tell which page is shown, and a toast on them hides the current one; dots of a screen further out,
// under a pager lying over it, do not count.
std::vector<Rect> ZelHudView::pageDotsBeside(const std::optional<Rect>& control) {
    std::vector<Rect> found;
    if (!control) return found;
    const auto touched = platform::TouchDispatcher::shared().lastTouchedView();
    for (const platform::View* around = touched ? touched->superview() : nullptr; around && found.empty();
         around = around->superview())
        collectPageDots(*around, found);
    return found;
}

std::optional<Rect> ZelHudView::editedField() {
    const platform::TextInputView* field = platform::FirstResponder::current();
    if (!field) return std::nullopt;
    return platform::areaOnScreen(field->layer(), field->bounds());
}

void ZelHudView::moveToPoint(platform::Point point, double rotateAngle) {
    hudView().setTransform(platform::AffineTransform::makeRotation(rotateAngle));
    hudView().setCenter(point);
}

double ZelHudView::visibleKeyboardHeight() {
    const double height = platform::Keyboard::shared().visibleHeight();
    return height > kMinimumKeyboardHeight ? height : 0;
}

platform::Window& ZelHudView::overlayWindow() {
    if (!overlayWindow_) {
        overlayWindow_ = std::make_shared<platform::Window>(platform::Screen::mainBounds());
        overlayWindow_->setAutoresizingMask(platform::AutoresizingFlexibleWidth |
                                            platform::AutoresizingFlexibleHeight);
        overlayWindow_->setBackgroundColor(Color::clear());
        overlayWindow_->setUserInteractionEnabled(false);
        overlayWindow_->setWindowLevel(kToastWindowLevel);
        overlayWindow_->setAlpha(0);
        overlayWindow_->setHidden(false);
    }
    return *overlayWindow_;
}

platform::View& ZelHudView::hudView() {
    if (!hudView_) {
        hudView_ = std::make_shared<platform::View>();
        hudView_->layer().setCornerRadius(kHudCornerRadius);
        hudView_->setBackgroundColor({0, 0, 0, 0.8});
        hudView_->setAutoresizingMask(
            platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleRightMargin |
            platform::AutoresizingFlexibleTopMargin | platform::AutoresizingFlexibleBottomMargin);
        addSubview(hudView_);
    }
    return *hudView_;
}

platform::Label& ZelHudView::stringLabel() {
    if (!stringLabel_) {
        stringLabel_ = std::make_shared<platform::Label>();
        stringLabel_->setTextColor({1, 1, 1, 1});
        stringLabel_->setBackgroundColor(Color::clear());
        stringLabel_->setFont(platform::Font::boldSystemFont(kFontSize));
        stringLabel_->setShadowColor(Color{0, 0, 0, 1});
        stringLabel_->setShadowOffset({0, -1});
        stringLabel_->setTextAlignment(platform::TextAlignment::Center);
        stringLabel_->setNumberOfLines(0);
        stringLabel_->setAdjustsFontSizeToFitWidth(true);
    }
    if (!stringLabel_->superview()) hudView().addSubview(stringLabel_);
    return *stringLabel_;
}
