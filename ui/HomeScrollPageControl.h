#pragma once
#include "platform/ui/view/Color.h"
#include "platform/ui/view/View.h"

#include <cstdint>

class HomeScrollPageControl;

// Told when a tap on the dots chose a page.
class HomeScrollPageControlDelegate {
public:
    virtual ~HomeScrollPageControlDelegate() = default;
    virtual void pageControlPageDidChange(HomeScrollPageControl&) {}
};

// A row of small page dots drawn by the view itself (4-point dots with 4-point gaps, centred, unless
// told otherwise); a tap on a dot selects its page and tells the delegate. Past `mostDots` pages only
// that many dots show, a window that follows the current page, and an end dot with pages beyond it is
// drawn smaller, so the row keeps its length and its cost however many pages there are.
class HomeScrollPageControl : public platform::View {
public:
    explicit HomeScrollPageControl(platform::Rect frame = {});

    std::int64_t currentPage() const { return currentPage_; }
    void setCurrentPage(std::int64_t page);  // kept within the pages
    std::int64_t numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(std::int64_t pages);
    platform::Color dotColorCurrentPage = {0, 0, 0, 1};
    platform::Color dotColorOtherPage = platform::Color::white(0.67, 1);
    HomeScrollPageControlDelegate* delegate = nullptr;  // not owned
    double dotSpacing = 4;                              // the gap between two dots
    bool alignsRight = false;  // the row ends at the right edge instead of being centred
    std::int64_t mostDots = 10;

    // The shown dots' rectangles in page order, the first of them standing for firstShownPage.
    std::vector<platform::Rect> dotRects() const;
    std::int64_t firstShownPage() const;
    void drawContent(cairo_t* context) const override;
    void touchesBegan(const platform::TouchSet& touches) override;

private:
    double dotPitch() const;
    std::int64_t shownDots() const;
    double rowLeft() const;  // where the first dot's tap cell begins
    bool hintsPagesBeyond(std::int64_t dot) const;

    std::int64_t currentPage_ = 0;
    std::int64_t numberOfPages_ = 0;
};
