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
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page) {
    currentPage_ = std::clamp(page, 0, std::max(numberOfPages_ - 1, 0));
}

std::vector<Rect> PageControl::dotRects() const {
    if (hidesForSinglePage_ && numberOfPages_ == 1) return {};
    const double width = sizeForNumberOfPages(numberOfPages_).width;
    const Rect area = bounds();
    std::vector<Rect> dots;
    for (int page = 0; page < numberOfPages_; ++page) {
        dots.push_back(Rect::make(area.midX() - width / 2 + page * kDotPitch, area.midY() - kDotSize / 2,
                                  kDotSize, kDotSize));
    }
    return dots;
}

void PageControl::drawContent(cairo_t* context) const {
    const auto dots = dotRects();
    for (size_t page = 0; page < dots.size(); ++page)
        fillRoundedRect(context, dots[page], kDotSize / 2, dotColor(int(page)));
}

Size PageControl::sizeForNumberOfPages(int pages) {
    return {pages > 0 ? (pages - 1) * kDotPitch + kDotSize : 0, kHeight};
}

void PageControl::touchesEnded(const TouchSet& touches) {
    if (!touches.empty()) liftPoint_ = touches.front()->locationInView(this);
    Control::touchesEnded(touches);
}

void PageControl::turnTowardsLift() {
    const int before = currentPage_;
    setCurrentPage(liftPoint_.x < bounds().midX() ? currentPage_ - 1 : currentPage_ + 1);
    if (currentPage_ != before) sendActionsForControlEvents(ControlEventValueChanged);
}

}  // namespace platform
