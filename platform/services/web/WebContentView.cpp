#include "platform/services/web/WebContentView.h"

#include "platform/services/web/process/PageSlices.h"

namespace platform {

void WebContentView::drawContent(cairo_t* context) const {
    if (slices_) slices_->draw(context, bounds().size.width, bounds().size.height, background_);
}

}  // namespace platform
