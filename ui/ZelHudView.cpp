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

std::optional<Rect> areaOf(const platform::View& view) {
    return platform::areaOnScreen(view.layer(), view.bounds());
}

// Page dots showing under `view`, with the pages each counts: the view they stand in.
void collectPageDots(const platform::View& view, std::vector<Rect>& found) {
    if (view.isHidden()) return;
    if (dynamic_cast<const platform::PageControl*>(&view)) {
        for (const platform::View* part : {&view, static_cast<const platform::View*>(view.superview())})
            if (const auto area = part ? areaOf(*part) : std::nullopt) found.push_back(*area);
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
// below, clear of it, of the field being edited and of a pager beside it (its pages and page dots), so
// that it hides neither what was touched nor what it tells about nor which page is shown. Where there
// is no such room beside the control, it stands below or above the panel that holds the control and the
// pager. Without such a control on the screen, or without room beside it, it stands at 0.45 of the
// height above the keyboard, the status bar counted twice while a keyboard is up.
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
    const PagerBeside pager = pagerBeside(control);
    const auto fits = [&](double y) {
        const Rect placed = Rect::make(x - box.width / 2, y - box.height / 2, box.width, box.height);
        const auto clearOf = [&](const std::optional<Rect>& area) {
            return !area || !placed.intersects(area->insetBy(-kClearance, -kClearance));
        };
        const bool inRoom = placed.minY() >= room.minY() && placed.maxY() <= room.maxY();
        return inRoom && clearOf(control) && clearOf(field) && std::ranges::all_of(pager.parts, clearOf);
    };
    // Whole points, rounded away from what the box stands beside, so it never ends a hair inside the
    // clearance.
    std::vector<double> places;
    for (const std::optional<Rect>& beside : {control, pager.panel}) {
        if (!beside) continue;
        places.push_back(std::ceil(beside->maxY() + kClearance + box.height / 2));
        places.push_back(std::floor(beside->minY() - kClearance - box.height / 2));
    }
    const auto place = std::ranges::find_if(places, fits);
    moveToPoint({x, place == places.end() ? middle : *place}, 0);
}

// The control the last finger came down on, on the screen now; none when it is gone, hidden or too big
// to stand beside (a list, a page's background).
std::optional<Rect> ZelHudView::answeredControl() {
    const auto touched = platform::TouchDispatcher::shared().lastTouchedView();
    if (!touched) return std::nullopt;
    const auto area = areaOf(*touched);
    if (!area || area->height() > platform::Screen::mainBounds().height() * kLargestControlShare)
        return std::nullopt;
    return area;
}

// The page dots nearest the answered control, those of the closest view around it that holds any, with
// the pages they count. The dots tell which page is shown and the pages are what the control acts on
// (a sign's text, a camera's picture): a toast on them hides what it tells about. Dots of a screen
// further out, under a pager lying over it, do not count. The view holding them is the panel of control
// and pager, where it is a part of the view it lies in rather than all of it (a whole page).
ZelHudView::PagerBeside ZelHudView::pagerBeside(const std::optional<Rect>& control) {
    PagerBeside found;
    if (!control) return found;
    const auto touched = platform::TouchDispatcher::shared().lastTouchedView();
    for (const platform::View* around = touched ? touched->superview() : nullptr; around;
         around = around->superview()) {
        collectPageDots(*around, found.parts);
        if (found.parts.empty()) continue;
        const platform::View* outer = around->superview();
        if (outer && around->frame().height() < outer->bounds().height()) found.panel = areaOf(*around);
        break;
    }
    return found;
}

std::optional<Rect> ZelHudView::editedField() {
    const platform::TextInputView* field = platform::FirstResponder::current();
    if (!field) return std::nullopt;
    return areaOf(*field);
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
