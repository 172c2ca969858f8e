#pragma once
#include "platform/ui/view/View.h"

#include <memory>

namespace platform {

class WebPage;

// The web view's scrolled content: draws its page, only the part the renderer asks for.
class WebContentView : public View {
public:
    using View::View;

    void setPage(std::shared_ptr<const WebPage> page) { page_ = std::move(page); }
    void drawContent(cairo_t* context) const override;

private:
    std::shared_ptr<const WebPage> page_;
};

}  // namespace platform
