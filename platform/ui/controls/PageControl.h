#pragma once
#include "platform/ui/controls/Control.h"
#include "platform/ui/view/Color.h"

#include <vector>

namespace platform {

// A row of dots, one per page, the current one brighter. A tap on the left half turns back one page and
// a tap on the right half forward one, sending value-changed when the page moved. Past kMostDots pages
// only that many dots show, a window that follows the current page, and an end dot with pages beyond it
// is drawn smaller, so the row keeps its length and its cost however many pages there are.
class PageControl : public Control {
public:
    static constexpr double kDotSize = 7;    // points across a dot
    static constexpr double kDotPitch = 16;  // from one dot's left edge to the next one's
    static constexpr double kHeight = 36;
    static constexpr int kMostDots = 15;

    explicit PageControl(Rect frame = {});

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int pages);  // below 0 counts as 0; the current page stays within them
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);  // kept within the pages; sends nothing
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }

    Color pageIndicatorTintColor() const { return otherDotColor_; }
    void setPageIndicatorTintColor(Color color) { otherDotColor_ = color; }
    Color currentPageIndicatorTintColor() const { return currentDotColor_; }
    void setCurrentPageIndicatorTintColor(Color color) { currentDotColor_ = color; }

    // The dots as drawn, in page order from firstShownPage: centred in the bounds; none when a single
    // page hides them.
    std::vector<Rect> dotRects() const;
    int firstShownPage() const;
    Color dotColor(int page) const { return page == currentPage_ ? currentDotColor_ : otherDotColor_; }
    static Size sizeForNumberOfPages(int pages);  // the row of the dots that show for that many
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(numberOfPages_); }
    void drawContent(cairo_t* context) const override;

    void touchesEnded(const TouchSet& touches) override;

private:
    static int shownDots(int pages);
    bool hintsPagesBeyond(int dot) const;
    void turnTowardsLift();

    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    Color otherDotColor_ = Color::white(1, 0.3);
    Color currentDotColor_ = Color::white(1, 1);
    Point liftPoint_;  // where the last finger lifted, in the bounds
};

}  // namespace platform
