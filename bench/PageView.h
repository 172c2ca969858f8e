// A view that draws a page laid out in this process, for the benches that time the page engine itself.
#pragma once
#include "platform/services/web/WebPage.h"
#include "platform/ui/view/View.h"

#include <cairo.h>

#include <memory>

namespace bench {

class PageView : public platform::View {
public:
    using View::View;
    void setPage(std::shared_ptr<const platform::WebPage> page) { page_ = std::move(page); }
    void drawContent(cairo_t* context) const override {
        if (!page_ || !context) return;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_clip_extents(context, &x1, &y1, &x2, &y2);
        page_->draw(context, platform::Rect::make(x1, y1, x2 - x1, y2 - y1));
    }

private:
    std::shared_ptr<const platform::WebPage> page_;
};

}  // namespace bench
