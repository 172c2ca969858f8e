/*
 * Shows the views of the last item in a list and keeps them in place. setItems and reloadTopItem
 * swap the subviews and ask for a layout; layoutSubviews then positions them from the item itself,
 * while shown_ remembers what was added so that it can be taken out later.
 */
#include "platform/ui/controller/NavigationBar.h"

#include "platform/ui/controller/NavigationItem.h"

#include <cairo.h>

#include <algorithm>

namespace platform {

NavigationBar::NavigationBar(Rect frame) : View(frame) {}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items) {
    items_ = std::move(items);
    reloadTopItem();
}

void NavigationBar::reloadTopItem() {
    for (const auto& view : shown_) {
        // A view may have moved to another parent since it was added here; taking it out then
        // would pull it from its new place.
        if (view->superview() == this) view->removeFromSuperview();
    }
    shown_.clear();
    if (const NavigationItem* item = topItem()) {
        for (const auto& view : {item->leftBarItem, item->titleView, item->rightBarItem}) {
            if (!view) continue;
            addSubview(view);
            shown_.push_back(view);
        }
    }
    setNeedsLayout();
}

void NavigationBar::layoutSubviews() {
    const NavigationItem* item = topItem();
    if (!item) return;
    const Rect area = bounds();
    auto place = [&](const std::shared_ptr<View>& view, double x) {
        if (!view) return;
        const Size size = view->frame().size;
        view->setFrame(Rect::make(x, (area.height() - size.height) / 2, size.width, size.height));
    };
    place(item->leftBarItem, kItemMargin);
    if (item->titleView) {
        // The title stays centred on the bar and clear of both side items; a wider one is narrowed.
        const auto sideWidth = [](const std::shared_ptr<View>& view) {
            return view ? view->frame().width() : 0.0;
        };
        // The wider side is reserved on both sides to keep the title centred. On a 320-point bar
        // with items 50 and 30 wide, side is 60 and room 200, so a 240-point title shrinks to 200
        // and starts at x 60.
        const double side =
            std::max(sideWidth(item->leftBarItem), sideWidth(item->rightBarItem)) + 2 * kItemMargin;
        const double room = std::max(0.0, area.width() - 2 * side);
        const Rect frame = item->titleView->frame();
        if (frame.width() > room) item->titleView->setFrame(Rect{frame.origin, {room, frame.height()}});
        place(item->titleView, (area.width() - item->titleView->frame().width()) / 2);
    }
    if (item->rightBarItem)
        place(item->rightBarItem, area.width() - kItemMargin - item->rightBarItem->frame().width());
}

void NavigationBar::drawContent(cairo_t* context) const {
    drawBackground(context, bounds());
}

void NavigationBar::drawBackground(cairo_t* context, const Rect& rect) const {
    cairo_set_source_rgb(context, 0.97, 0.97, 0.97);
    cairo_rectangle(context, rect.minX(), rect.minY(), rect.width(), rect.height());
    cairo_fill(context);
}

}  // namespace platform
