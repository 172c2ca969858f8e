#include "platform/services/web/WebContentView.h"

#include "platform/services/web/process/PageSlices.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageDrawing.h"

#include <cairo.h>

#include <cmath>

namespace platform {

void WebContentView::drawContent(cairo_t* context) const {
    if (!slices_ || !context || slices_->sliceHeight() <= 0) return;
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(context, &left, &top, &right, &bottom);
    const double width = bounds().size.width;
    const int first = std::max(0, int(std::floor(top / slices_->sliceHeight())));
    const int last = int(std::ceil(std::min(bottom, bounds().size.height) / slices_->sliceHeight()));
    for (int index = first; index < last; ++index) {
        const Rect frame = slices_->frameOf(index, width);
        if (const Image* image = slices_->image(index)) {
            drawImage(context, *image,
                      Rect::make(0, frame.origin.y, image->width() / image->scale(),
                                 image->height() / image->scale()));
            continue;
        }
        cairo_set_source_rgba(context, background_.red, background_.green, background_.blue,
                              background_.alpha);
        cairo_rectangle(context, frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
        cairo_fill(context);
    }
}

}  // namespace platform
