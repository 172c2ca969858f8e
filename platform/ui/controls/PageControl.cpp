/*
 * Keeps a page index, draws dots for it and turns a page when a finger lifts inside the control.
 * The order in touchesEnded matters: it stores the lift point before Control handles the touches,
 * because the target added in the constructor reads that point to pick a direction. Index changes
 * go through setCurrentPage, whose clamping lets the dot window and the drawing rely on a valid
 * page.
 */
#include "platform/ui/controls/PageControl.h"

#include "platform/ui/view/RoundedRect.h"

#include <algorithm>

namespace platform {

PageControl::PageControl(Rect frame) : Control(frame) {
    // Control decides whether a lift counts as inside; the page turns only then.
    addTarget(this, ControlEventTouchUpInside,
              [](Control& control) { static_cast<PageControl&>(control).turnTowardsLift(); });
}

void PageControl::setNumberOfPages(int pages) {
    numberOfPages_ = std::max(pages, 0);
    // Clamps the kept index again, since a smaller count may have left it past the last page; with
    // no pages it becomes 0.
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page) {
    currentPage_ = std::clamp(page, 0, std::max(numberOfPages_ - 1, 0));
}

int PageControl::shownDots(int pages) {
    return std::min(pages, kMostDots);
}

// The current page stands in the middle of the window, except near either end of the pages.
int PageControl::firstShownPage() const {
    // With 20 pages 15 dots show: page 10 gives 10 - 7 = 3, so the dots stand for pages 3 to 17,
    // while page 19 gives 12, held to 20 - 15 = 5.
    return std::clamp(currentPage_ - shownDots(numberOfPages_) / 2, 0,
                      std::max(numberOfPages_ - shownDots(numberOfPages_), 0));
}

bool PageControl::hintsPagesBeyond(int dot) const {
    const int first = firstShownPage(), shown = shownDots(numberOfPages_);
    return (dot == 0 && first > 0) || (dot == shown - 1 && first + shown < numberOfPages_);
}

std::vector<Rect> PageControl::dotRects() const {
    if (hidesForSinglePage_ && numberOfPages_ == 1) return {};
    const double width = sizeForNumberOfPages(numberOfPages_).width;
    const Rect area = bounds();
    std::vector<Rect> dots;
    for (int dot = 0; dot < shownDots(numberOfPages_); ++dot) {
        dots.push_back(Rect::make(area.midX() - width / 2 + dot * kDotPitch, area.midY() - kDotSize / 2,
                                  kDotSize, kDotSize));
    }
    return dots;
}

void PageControl::drawContent(cairo_t* context) const {
    const auto dots = dotRects();
    const int first = firstShownPage();
    for (size_t dot = 0; dot < dots.size(); ++dot) {
        const Rect full = dots[dot];
        // A quarter off each side shrinks a 7 point dot to 3.5 around the same centre, so the
        // pitch of the row is unchanged.
        const double inset = hintsPagesBeyond(int(dot)) ? kDotSize / 4 : 0;
        const Rect drawn = Rect::make(full.minX() + inset, full.minY() + inset, full.width() - 2 * inset,
                                      full.height() - 2 * inset);
        fillRoundedRect(context, drawn, drawn.width() / 2, dotColor(first + int(dot)));
    }
}

Size PageControl::sizeForNumberOfPages(int pages) {
    const int dots = shownDots(pages);
    return {dots > 0 ? (dots - 1) * kDotPitch + kDotSize : 0, kHeight};
}

void PageControl::touchesEnded(const TouchSet& touches) {
    if (!touches.empty()) liftPoint_ = touches.front()->locationInView(this);
    Control::touchesEnded(touches);
}

void PageControl::turnTowardsLift() {
    const int before = currentPage_;
    setCurrentPage(liftPoint_.x < bounds().midX() ? currentPage_ - 1 : currentPage_ + 1);
    // At the first or last page the clamp can leave the index as it was, and then nothing is sent.
    if (currentPage_ != before) sendActionsForControlEvents(ControlEventValueChanged);
}

}  // namespace platform
