/*
 * Leaves the drawing to the page's slices, given the view's size and ground colour, or fills the
 * bounds with white while none are set.
 */
#include "platform/services/web/WebContentView.h"

#include "platform/services/web/process/PageSlices.h"

#include <cairo.h>

namespace platform {

void WebContentView::drawContent(cairo_t* context) const {
    if (slices_) return slices_->draw(context, bounds().size.width, bounds().size.height, background_);
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_rectangle(context, 0, 0, bounds().size.width, bounds().size.height);
    cairo_fill(context);
}

}  // namespace platform
