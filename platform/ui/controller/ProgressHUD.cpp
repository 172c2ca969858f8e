/*
 * Puts up the app's busy sign through a single Hud object, built on first use and kept until exit.
 * The show calls differ only in the sign they pass on, and they reuse a window already up or make
 * a new one. A success or error also leaves a delayed hide() on the main run loop, under a key
 * that the next show or hide cancels. The HUD counts as visible exactly while its window exists.
 */
#include "platform/ui/controller/ProgressHUD.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"

#include <algorithm>
#include <memory>

namespace platform {

namespace {

constexpr double kBoxSide = 100;
constexpr double kMaxBoxWidth = 260;
constexpr double kPadding = 12;

enum class Sign { Spinner, Success, Error };

// The HUD's views, made on first use and kept, and its window, which lives only while the HUD is up.
struct Hud {
    std::shared_ptr<Window> window;
    std::shared_ptr<View> box;
    std::shared_ptr<ActivityIndicatorView> spinner;
    std::shared_ptr<Label> mark;  // the tick or the cross
    std::shared_ptr<Label> status;
    ProgressHUDMask mask = ProgressHUDMask::None;

    // The window stack must outlive a window still up at exit, so it is made first.
    Hud() : box(std::make_shared<View>()) {
        WindowStack::shared();
        box->setBackgroundColor(Color::white(0, 0.8));
        box->layer().setCornerRadius(10);
        box->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                                 AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
        spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
        mark = makeLabel(Font::boldSystemFont(32));
        status = makeLabel(Font::boldSystemFont(16));
        status->setNumberOfLines(0);
        for (const std::shared_ptr<View>& view :
             {std::shared_ptr<View>(spinner), std::shared_ptr<View>(mark), std::shared_ptr<View>(status)}) {
            box->addSubview(view);
        }
    }

    static std::shared_ptr<Label> makeLabel(Font font) {
        auto label = std::make_shared<Label>();
        label->setFont(font);
        label->setTextColor({1, 1, 1, 1});
        label->setTextAlignment(TextAlignment::Center);
        label->setBackgroundColor(Color::clear());
        return label;
    }

    void show(const std::string& text, ProgressHUDMask newMask, Sign sign) {
        // An earlier success or error may still have its hide() waiting. Left alone, it would fire
        // up to 1.5 seconds later and take down the sign shown now.
        RunLoop::main().cancelPerform(dismissKey());
        mask = newMask;
        if (!window) {
            window = std::make_shared<Window>();
            window->setWindowLevel(WindowLevelAlert + 1);
            window->addSubview(box);
        }
        // Without a mask the HUD takes no touch at all; with one, its window swallows every touch.
        window->setUserInteractionEnabled(mask != ProgressHUDMask::None);
        window->setBackgroundColor(mask == ProgressHUDMask::Black ? Color::white(0, 0.5) : Color::clear());
        status->setText(text);
        mark->setText(sign == Sign::Success ? "✓" : sign == Sign::Error ? "✕" : "");
        mark->setHidden(sign == Sign::Spinner);
        // Starting a spinner that already runs keeps its phase, so repeated status changes do not
        // make it jump. Stopping it also hides it, because hidesWhenStopped is on by default, and
        // that leaves the place to the mark.
        if (sign == Sign::Spinner) {
            spinner->startAnimating();
        } else {
            spinner->stopAnimating();
        }
        layOut();
        window->setHidden(false);
        if (sign != Sign::Spinner) {
            RunLoop::main().performAfterDelay(dismissKey(), ProgressHUD::kResultDuration, [this] { hide(); });
        }
    }

    // The sign on top, the text under it; the box grows with the text up to its widest.
    void layOut() {
        // 260 less 12 on either side leaves the text 236 to wrap in.
        const double textWidth = kMaxBoxWidth - 2 * kPadding;
        const Size text = status->text().empty() ? Size{} : status->sizeThatFits({textWidth, 0});
        const double width = std::clamp(text.width + 2 * kPadding, kBoxSide, kMaxBoxWidth);
        const double signSide = spinner->bounds().height();
        // With text this adds up to the rows placed below: 18 above the sign, 37 for the sign, a
        // gap of 6, the text, and 12 under it. A text 40 high gives a box of 113; one 20 high
        // needs only 93 and gets the minimum of 100.
        const double height = std::max(kBoxSide, signSide + text.height + 3 * kPadding);
        box->setFrame(Rect::make(0, 0, width, height));
        box->setCenter(window->bounds().center());
        // Without text the sign sits in the middle: in a box 100 high it starts at 31.5.
        const double signTop = text.height > 0 ? kPadding * 1.5 : (height - signSide) / 2;
        spinner->setCenter({width / 2, signTop + signSide / 2});
        mark->setFrame(Rect::make(0, signTop, width, signSide));
        status->setFrame(
            Rect::make(kPadding, signTop + signSide + kPadding / 2, width - 2 * kPadding, text.height));
    }

    void hide() {
        RunLoop::main().cancelPerform(dismissKey());
        spinner->stopAnimating();
        // status() reads this label directly, so clearing it is what makes the status empty once
        // the HUD is hidden.
        status->setText({});
        // The box outlives the window, so it is detached here and the next show adds it to a fresh
        // one.
        box->removeFromSuperview();
        window.reset();
    }

    // Scheduling and cancelling must use the same key, or a cancel would miss the waiting call.
    DelayKey dismissKey() const { return {this, "dismiss", {}}; }
};

Hud& hud() {
    static Hud shared;
    return shared;
}

}  // namespace

void ProgressHUD::showWithStatus(std::string status, ProgressHUDMask mask) {
    hud().show(status, mask, Sign::Spinner);
}

void ProgressHUD::showSuccessWithStatus(std::string status, ProgressHUDMask mask) {
    hud().show(status, mask, Sign::Success);
}

void ProgressHUD::showErrorWithStatus(std::string status, ProgressHUDMask mask) {
    hud().show(status, mask, Sign::Error);
}

void ProgressHUD::dismiss() {
    hud().hide();
}

bool ProgressHUD::isVisible() {
    return hud().window != nullptr;
}

std::string ProgressHUD::status() {
    return hud().status->text();
}

ProgressHUDMask ProgressHUD::mask() {
    return hud().mask;
}

}  // namespace platform
