/*
 * Positions views by their centres, working out each origin from half the sizes, and fits a scroll
 * view to one content view.
 */
#include "ui/ViewPlacement.h"

#include "platform/ui/scroll/ScrollView.h"
#include "ui/ViewFrame.h"

#include <utility>

using platform::Point;
using platform::View;

Point getCenterPoint(const View& view) {
    return {left(view) + width(view) * 0.5, top(view) + height(view) * 0.5};
}

void moveAtPoint(View& view, Point point) {
    // A 40 by 20 view centred on (100, 50) gets the origin (80, 40).
    setOrigin(view, {point.x - width(view) * 0.5, point.y - height(view) * 0.5});
}

void addSubviewAtCenter(View& view, std::shared_ptr<View> child) {
    if (!child) return;
    // A child wider than the view gets a negative x and sticks out equally on both sides.
    setOrigin(*child, {(width(view) - width(*child)) * 0.5, (height(view) - height(*child)) * 0.5});
    view.addSubview(std::move(child));
}

void addSubViewAtPoint(View& view, std::shared_ptr<View> child, Point point) {
    if (!child) return;
    moveAtPoint(*child, point);
    view.addSubview(std::move(child));
}

void attachScrollContentView(platform::ScrollView& scrollView, std::shared_ptr<View> content) {
    if (!content) return;
    scrollView.setContentSize(size(*content));
    setOrigin(*content, {0, 0});
    scrollView.addSubview(std::move(content));
}
