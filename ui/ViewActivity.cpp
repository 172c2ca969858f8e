/*
 * Hangs one spinner on a view as an associated object and finds it again by key, so callers need
 * not keep it. Starting makes the spinner when it is missing; stopping does not.
 */
#include "ui/ViewActivity.h"

#include "platform/ui/controls/ActivityIndicatorView.h"
#include "ui/ViewFrame.h"

using platform::ActivityIndicatorStyle;
using platform::ActivityIndicatorView;
using platform::View;

namespace {

const char kSpinnerKey = 0;

}  // namespace

std::shared_ptr<ActivityIndicatorView> actView(View& view) {
    auto spinner = view.associatedObject<ActivityIndicatorView>(&kSpinnerKey);
    if (!spinner) {
        spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
        spinner->setHidesWhenStopped(true);
        spinner->setAutoresizingMask(platform::AutoresizingNone);
        view.setAssociatedObject(&kSpinnerKey, spinner);
    }
    return spinner;
}

void confiActWhiteStyle(View& view) {
    actView(view)->setStyle(ActivityIndicatorStyle::White);
}

void startAct(View& view) {
    const auto spinner = actView(view);
    // Centred afresh at each start, as the spinner does not follow a resize: in a view 100 wide, a
    // spinner 20 wide gets x 40.
    setOrigin(*spinner, {(width(view) - width(*spinner)) * 0.5, (height(view) - height(*spinner)) * 0.5});
    view.addSubview(spinner);
    spinner->startAnimating();
}

void stopAct(View& view) {
    if (const auto spinner = view.associatedObject<ActivityIndicatorView>(&kSpinnerKey)) {
        spinner->stopAnimating();
        // A spinner that was moved into another view is stopped but left there.
        if (spinner->superview() == &view) spinner->removeFromSuperview();
    }
}
