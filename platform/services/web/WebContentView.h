#pragma once
#include "platform/ui/view/Color.h"
#include "platform/ui/view/View.h"

namespace platform {

class PageSlices;

// The web view's scrolled content: copies the page's drawn slices that meet what the renderer asks for,
// and paints the page's ground where a slice has not come yet, white where there is no page. It paints
// every pixel it covers: nothing under it need be drawn.
class WebContentView : public View {
public:
    using View::View;

    // Not owned: the web view keeps the slices as long as this view. Null shows nothing.
    void setSlices(const PageSlices* slices) { slices_ = slices; }
    void setPageBackground(Color colour) { background_ = colour; }
    void drawContent(cairo_t* context) const override;

private:
    const PageSlices* slices_ = nullptr;
    Color background_{1, 1, 1, 1};
};

}  // namespace platform
