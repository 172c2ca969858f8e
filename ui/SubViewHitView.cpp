/*
 * Runs the normal hit test once an interactive direct subview contains the point, and otherwise
 * returns null.
 */
#include "ui/SubViewHitView.h"

platform::View* SubViewHitView::hitTest(platform::Point point) {
    for (const auto& subview : subviews()) {
        if (subview->isUserInteractionEnabled() &&
            subview->pointInside(convertPointToView(point, subview.get())))
            return View::hitTest(point);
    }
    return nullptr;
}
