#include "ui/HomeScrollPageControl.h"

#include <cairo.h>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kDot = 4;

}  // namespace

HomeScrollPageControl::HomeScrollPageControl(platform::Rect frame) : View(frame) {
    setBackgroundColor(platform::Color::clear());
}

void HomeScrollPageControl::setCurrentPage(std::int64_t page) {
    // Within the pages; page 0 when there are none.
    currentPage_ = std::max<std::int64_t>(std::min(std::max<std::int64_t>(page, 0), numberOfPages_ - 1), 0);
}

void HomeScrollPageControl::setNumberOfPages(std::int64_t pages) {
    numberOfPages_ = std::max<std::int64_t>(pages, 0);
    setCurrentPage(currentPage_);
}

double HomeScrollPageControl::dotPitch() const {
    return kDot + dotSpacing;
}

// Each dot owns a cell of one pitch with half a gap on either side, so the cells of the row touch.
double HomeScrollPageControl::rowLeft() const {
    const double cells = dotPitch() * static_cast<double>(numberOfPages_);
    return alignsRight ? bounds().maxX() + dotSpacing * 0.5 - cells : bounds().midX() - cells * 0.5;
}

std::vector<platform::Rect> HomeScrollPageControl::dotRects() const {
    std::vector<platform::Rect> dots;
    double x = rowLeft() + dotSpacing * 0.5;
    for (std::int64_t page = 0; page < numberOfPages_; ++page, x += dotPitch())
        dots.push_back(platform::Rect::make(x, bounds().midY() - 2, kDot, kDot));
    return dots;
}

void HomeScrollPageControl::drawContent(cairo_t* context) const {
    const auto dots = dotRects();
    for (size_t page = 0; page < dots.size(); ++page) {
        const platform::Color c =
            static_cast<std::int64_t>(page) == currentPage_ ? dotColorCurrentPage : dotColorOtherPage;
        cairo_set_source_rgba(context, c.red, c.green, c.blue, c.alpha);
        cairo_arc(context, dots[page].midX(), dots[page].midY(), kDot / 2, 0, 2 * M_PI);
        cairo_fill(context);
    }
}

void HomeScrollPageControl::touchesBegan(const platform::TouchSet& touches) {
    if (!delegate || touches.empty()) return;
    const platform::Point touch = (*touches.begin())->locationInView(this);
    const double dx = touch.x - rowLeft();
    const double dy = touch.y + kDot - bounds().midY();
    if (dx < 0 || dx > dotPitch() * static_cast<double>(numberOfPages_) || dy < 0 || dy > 2 * kDot) return;
    setCurrentPage(static_cast<std::int64_t>(std::floor(dx / dotPitch())));
    delegate->pageControlPageDidChange(*this);
}
