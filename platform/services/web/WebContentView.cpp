#include "platform/services/web/WebContentView.h"

#include "platform/services/web/WebPage.h"

#include <cairo.h>

namespace platform {

void WebContentView::drawContent(cairo_t* context) const {
    if (!page_ || !context) return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(context, &x1, &y1, &x2, &y2);
    page_->draw(context, Rect::make(x1, y1, x2 - x1, y2 - y1));
}

}  // namespace platform
