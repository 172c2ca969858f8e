#pragma once
#include <memory>

namespace platform {
class View;
}

// A black dimming overlay that any view can lay over its children and take away again. The overlay is
// made on first use and kept for the life of the view.

// The view's overlay: black, the view's bounds, following its size. Making it sets the overlay alpha to
// 0.8, replacing whatever alpha was set before.
std::shared_ptr<platform::View> overlayView(platform::View& view);
// The alpha the overlay is shown with; 0 until one is set or the overlay is made.
float overlayAlpha(const platform::View& view);
void setOverlayAlpha(platform::View& view, float alpha);
// Lays the overlay over the view's bounds, on top of its children, at the overlay alpha.
void showOverLay(platform::View& view);
// Takes the overlay off the view; the next showOverLay puts the same one back.
void hideOverLay(platform::View& view);
