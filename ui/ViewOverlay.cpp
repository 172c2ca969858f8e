/*
 * Keeps one black shade per view, stored with its alpha as an object associated with that view.
 * Showing creates the shade if needed and adds it on top; hiding only detaches it, so the record
 * stays for the next showing.
 */
#include "ui/ViewOverlay.h"

#include "platform/ui/view/View.h"
#include "ui/ViewFrame.h"

using platform::View;

namespace {

constexpr float kCreatedAlpha = 0.8f;

struct Overlay {
    std::shared_ptr<View> view;
    float alpha = 0;
};

// Only the address serves as the key; the value is not read.
const char kOverlayKey = 0;

std::shared_ptr<Overlay> attachedOverlay(View& view) {
    auto overlay = view.associatedObject<Overlay>(&kOverlayKey);
    if (!overlay) {
        overlay = std::make_shared<Overlay>();
        view.setAssociatedObject(&kOverlayKey, overlay);
    }
    return overlay;
}

}  // namespace

std::shared_ptr<View> overlayView(View& view) {
    const auto overlay = attachedOverlay(view);
    if (!overlay->view) {
        overlay->view = std::make_shared<View>(view.bounds());
        overlay->view->setBackgroundColor({0, 0, 0, 1});
        setFullAdjust(*overlay->view);
        overlay->alpha = kCreatedAlpha;
    }
    return overlay->view;
}

float overlayAlpha(const View& view) {
    // Looks without creating, so asking for the alpha leaves no record behind.
    const auto overlay = view.associatedObject<Overlay>(&kOverlayKey);
    return overlay ? overlay->alpha : 0;
}

void setOverlayAlpha(View& view, float alpha) {
    attachedOverlay(view)->alpha = alpha;
}

void showOverLay(View& view) {
    // This comes before the alpha is read, because creating the shade sets it.
    const auto shade = overlayView(view);
    shade->setFrame(view.bounds());
    shade->setAlpha(overlayAlpha(view));
    view.addSubview(shade);
}

void hideOverLay(View& view) {
    if (const auto overlay = view.associatedObject<Overlay>(&kOverlayKey); overlay && overlay->view) {
        if (overlay->view->superview() == &view) overlay->view->removeFromSuperview();
    }
}
