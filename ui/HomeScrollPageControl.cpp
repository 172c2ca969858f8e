/*
 * Lays out, draws and hit-tests a row of page dots from one set of measures: the pitch, the number
 * of dots shown and the first page shown. Drawing and touch handling both derive from these, so a
 * tap meets the dot that was drawn there. Nothing about the layout is stored; it is worked out
 * again from the page numbers and public settings on each call.
 */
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
    // Clamps the current page again, as it may lie past the new end: page 7 becomes 4 when 5 pages
    // remain.
    setCurrentPage(currentPage_);
}

double HomeScrollPageControl::dotPitch() const {
    return kDot + dotSpacing;
}

std::int64_t HomeScrollPageControl::shownDots() const {
    // A limit below 1 still leaves one dot; with no pages there are none.
    return std::min(numberOfPages_, std::max<std::int64_t>(mostDots, 1));
}

// The current page stands in the middle of the window, except near either end of the pages.
std::int64_t HomeScrollPageControl::firstShownPage() const {
    // With 20 pages, 10 dots and page 12 current, 12 - 5 = 7, so pages 7 to 16 show. The upper
    // bound cannot fall below 0 because shownDots never exceeds the page count, as std::clamp
    // requires.
    return std::clamp<std::int64_t>(currentPage_ - shownDots() / 2, 0, numberOfPages_ - shownDots());
}

bool HomeScrollPageControl::hintsPagesBeyond(std::int64_t dot) const {
    const std::int64_t first = firstShownPage();
    return (dot == 0 && first > 0) || (dot == shownDots() - 1 && first + shownDots() < numberOfPages_);
}

// Each dot owns a cell of one pitch with half a gap on either side, so the cells of the row touch.
double HomeScrollPageControl::rowLeft() const {
    const double cells = dotPitch() * static_cast<double>(shownDots());
    // Right-aligned, the last half gap hangs over the edge so that the dot itself touches it. With
    // the edge at 100 and 3 dots of pitch 8, the row starts at 78 and the last dot covers 96 to
    // 100.
    return alignsRight ? bounds().maxX() + dotSpacing * 0.5 - cells : bounds().midX() - cells * 0.5;
}

std::vector<platform::Rect> HomeScrollPageControl::dotRects() const {
    std::vector<platform::Rect> dots;
    double x = rowLeft() + dotSpacing * 0.5;
    for (std::int64_t dot = 0; dot < shownDots(); ++dot, x += dotPitch())
        dots.push_back(platform::Rect::make(x, bounds().midY() - 2, kDot, kDot));
    return dots;
}

void HomeScrollPageControl::drawContent(cairo_t* context) const {
    const auto dots = dotRects();
    const std::int64_t first = firstShownPage();
    for (size_t dot = 0; dot < dots.size(); ++dot) {
        const auto page = first + static_cast<std::int64_t>(dot);
        const platform::Color c = page == currentPage_ ? dotColorCurrentPage : dotColorOtherPage;
        const double radius = hintsPagesBeyond(static_cast<std::int64_t>(dot)) ? kDot / 4 : kDot / 2;
        cairo_set_source_rgba(context, c.red, c.green, c.blue, c.alpha);
        // The fill that follows clears the path, so no line joins this circle to the next.
        cairo_arc(context, dots[dot].midX(), dots[dot].midY(), radius, 0, 2 * M_PI);
        cairo_fill(context);
    }
}

void HomeScrollPageControl::touchesBegan(const platform::TouchSet& touches) {
    // Without a delegate a tap does not change the page either.
    if (!delegate || touches.empty()) return;
    const platform::Point touch = (*touches.begin())->locationInView(this);
    const double dx = touch.x - rowLeft();
    // Shifted by one dot size, so 0 to 8 means within 4 points of the middle line, twice the dot's
    // height.
    const double dy = touch.y + kDot - bounds().midY();
    if (dx < 0 || dx > dotPitch() * static_cast<double>(shownDots()) || dy < 0 || dy > 2 * kDot) return;
    // With pitch 8 and first page 7, dx 17 falls in cell 2 and selects page 9.
    setCurrentPage(firstShownPage() + static_cast<std::int64_t>(std::floor(dx / dotPitch())));
    // Sent even when the tapped page was already current.
    delegate->pageControlPageDidChange(*this);
}
