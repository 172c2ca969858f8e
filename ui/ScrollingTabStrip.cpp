/*
 * Builds a row of tappable text tabs in a scroll view and keeps the marker, the title colours and,
 * on request, the scroll offset in step with the selected index. build has to come first, since it
 * makes the views the other methods work on. After that, taps and callers both arrive at setIndex,
 * which moves the marker, tells the subclass through selectedChanged and recolours the titles.
 * Scrolling comes back through the delegate call and switches the edge shadows. A tab's index, its
 * cell's tag and its place in titleLabels_ are one and the same number.
 */
#include "ui/ScrollingTabStrip.h"

#include "model/GlobalFunction.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/touch/GestureRecognizer.h"
#include "ui/ViewCategory.h"

#include <algorithm>

using platform::Color;
using platform::ImageView;
using platform::Rect;
using platform::ViewAnimation;

namespace {

constexpr double kTitleFontSize = 13;
constexpr double kMinimumTitleFontSize = 0.5;
constexpr double kShadowInset = 3;

std::shared_ptr<ImageView> imageView(Rect frame, const char* imageName) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImage(platform::imageNamed(imageName));
    return view;
}

// Opens an animation block that the caller must close with commitAnimations; the view changes made
// in between are what slides.
void beginSlide(const char* animationId) {
    ViewAnimation::beginAnimations(animationId);
    ViewAnimation::setAnimationDuration(ScrollingTabStrip::kSlideDuration);
    ViewAnimation::setAnimationCurve(platform::AnimationCurve::EaseInOut);
}

// A near-black shadow cast from the view's own rectangle towards `offsetX`.
std::shared_ptr<platform::View> edgeShadow(Rect frame, double offsetX) {
    auto shadow = std::make_shared<platform::View>(frame);
    // The shadow view must not swallow touches meant for what lies around it.
    shadow->setUserInteractionEnabled(false);
    shadow->setBackgroundColor(Color::clear());
    shadow->setAutoresizingMask(platform::AutoresizingFlexibleHeight |
                                platform::AutoresizingFlexibleRightMargin);
    auto& layer = shadow->layer();
    // The view itself is clear, so the path gives the shadow its shape; it is taken from the
    // bounds at creation.
    layer.setShadowPath(platform::ShadowPath{shadow->bounds()});
    layer.setShadowOpacity(1.0);
    layer.setShadowColor(Color::white(0.1, 1));
    layer.setShadowOffset({offsetX, 0});
    return shadow;
}

}  // namespace

// The scrolling area outlives this part of the strip while the view tree comes down.
ScrollingTabStrip::~ScrollingTabStrip() {
    // topScroll_ is null when build never ran.
    if (topScroll_) topScroll_->setDelegate(nullptr);
}

void ScrollingTabStrip::build(const Look& look, const std::vector<std::string>& titles,
                              const Options& options) {
    // These fields are set before any part is made, because the helpers below read look_ and
    // needUpdateShadow_.
    look_ = look;
    myStyle_ = usableStyle(options.style);
    needUpdateShadow_ = options.needUpdatePos;
    // Kept at 1 or more because the tab width and keepInView divide by it.
    maxItemCount_ = std::max<std::int64_t>(options.maxItemCount, 1);
    setBackgroundColor(look.stripBackground);
    setClipsToBounds(true);

    // Makes the scroll area and indicators without adding them: the order of the addSubview calls
    // here is the stacking order, with the background lowest and the indicators on top.
    addScrollArea(options.leftShadowMargin, options.rightShadowMargin);
    addBackground(options.leftShadowMargin, options.rightShadowMargin);
    addSubview(topScroll_);
    const Rect area = bounds();
    auto separator = std::make_shared<platform::View>(Rect::make(0, area.height() - 1, area.width(), 1));
    separator->setBackgroundColor(GlobalFunction::getColorFromR(210, 210, 210));
    separator->setUserInteractionEnabled(false);
    addSubview(separator);
    addSubview(imgScrollIndicatorLeft_);
    addSubview(imgScrollIndicatorRight_);
    if (titles.empty()) return;

    const double scrollWidth = topScroll_->bounds().width();
    tabCount_ = std::min(static_cast<std::int64_t>(titles.size()), maxItemCount_);
    // tabCount_ is how many tabs share the visible width, not how many there are. With a width of
    // 300, five titles and a maximum of 3, each tab is 100 wide and the content 500; with two
    // titles each is 150 and nothing is left to scroll.
    tabPerWidth_ = static_cast<float>(scrollWidth / static_cast<double>(tabCount_));
    // The marker starts with an empty frame, which setIndex(0) below fills in; it is added before
    // the titles so that it lies behind their text.
    imgFocusView_ = imageView({}, look.markerImage);
    topScroll_->addSubview(imgFocusView_);
    topScroll_->setContentSize({tabPerWidth_ * static_cast<double>(titles.size()), area.height()});
    for (size_t i = 0; i < titles.size(); ++i) addTitle(i, titles[i]);
    // Has to follow the addTitle loop, as setIndex refuses an index that has no label yet.
    setIndex(0, false, true);
    if (needUpdateShadow_) addShadows(options.leftShadowMargin, options.rightShadowMargin);
}

// The scrolling area between the margins, and the edge indicators that go on top of everything.
void ScrollingTabStrip::addScrollArea(float left, float right) {
    const Rect area = bounds();
    topScroll_ = std::make_shared<platform::ScrollView>(
        Rect::make(left, 0, area.width() - left - right, area.height()));
    topScroll_->setShowsHorizontalScrollIndicator(false);
    topScroll_->setShowsVerticalScrollIndicator(false);
    topScroll_->setDelegate(this);
    topScroll_->setBackgroundColor(look_.scrollBackground);
    imgScrollIndicatorLeft_ =
        imageView(Rect::make(0, 0, kIndicatorWidth, area.height()), "tabLeftIndicator_");
    imgScrollIndicatorRight_ = imageView(
        Rect::make(area.width() - kIndicatorWidth, 0, kIndicatorWidth, area.height()), "tabRightIndicator_");
    imgScrollIndicatorLeft_->setHidden(true);
    imgScrollIndicatorRight_->setHidden(true);
}

// The style's background over the whole strip and, when asked for, the side panels over the margins.
void ScrollingTabStrip::addBackground(float left, float right) {
    const Rect area = bounds();
    auto background = imageView(area, look_.backgroundImage);
    background->setBackgroundColor(look_.backgroundImageFill);
    addSubview(background);
    if (!needUpdateShadow_) return;
    back2Left_ = imageView(Rect::make(0, 0, left, area.height()), look_.backgroundImage);
    back2Left_->setAutoresizingMask(platform::AutoresizingFlexibleWidth |
                                    platform::AutoresizingFlexibleHeight |
                                    platform::AutoresizingFlexibleRightMargin);
    back2Right_ = imageView(Rect::make(area.width() - right, 0, right, area.height()), look_.backgroundImage);
    back2Right_->setAutoresizingMask(platform::AutoresizingFlexibleWidth |
                                     platform::AutoresizingFlexibleHeight |
                                     platform::AutoresizingFlexibleLeftMargin);
    addSubview(back2Left_);
    addSubview(back2Right_);
}

void ScrollingTabStrip::addTitle(size_t index, const std::string& title) {
    const double cellWidth = tabPerWidth_;
    auto cell = std::make_shared<platform::View>(
        Rect::make(cellWidth * static_cast<double>(index), 0, cellWidth, bounds().height()));
    // tapClick reads the tab's index back from this tag.
    cell->setTag(static_cast<int>(index));
    auto label = std::make_shared<platform::Label>(cell->bounds());
    label->setText(title);
    label->setFont(platform::Font::boldSystemFont(kTitleFontSize));
    label->setBackgroundColor(Color::clear());
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setAdjustsFontSizeToFitWidth(true);
    // The scale is relative to the font size: 0.5 / 13 is about 0.04, so a long title may shrink
    // almost without limit to fit its cell.
    label->setMinimumScaleFactor(kMinimumTitleFontSize / kTitleFontSize);
    label->setTextColor(look_.titleColor);
    cell->addSubview(label);
    titleLabels_.push_back(label);
    // The action holds a plain pointer to the strip, so the cell must not deliver taps after the
    // strip is gone.
    setTapAction(*cell, [this](platform::GestureRecognizer* recognizer) { tapClick(recognizer); });
    topScroll_->addSubview(cell);
}

// Each shadow sits just below its side panel, cast outwards, so the panels read as raised edges.
void ScrollingTabStrip::addShadows(float left, float right) {
    const Rect area = bounds();
    // Inset at the top and the bottom: a strip 40 high gets shadows 34 high, starting at 3.
    const double height = area.height() - 2 * kShadowInset;
    vLeftShadow_ = edgeShadow(Rect::make(0, kShadowInset, left, height), -1);
    vRightShadow_ = edgeShadow(Rect::make(area.width() - right, kShadowInset, right, height), 1);
    // The side panels exist here because addBackground makes them under the same flag that leads
    // to this call.
    insertSubviewBelow(vLeftShadow_, back2Left_.get());
    insertSubviewBelow(vRightShadow_, back2Right_.get());
    // Sets the first state, since no scroll event has come yet to do it.
    updateOverFlow2();
}

void ScrollingTabStrip::setIndex(std::int64_t index, bool animated, bool raiseEvent) {
    const std::int64_t old = currentIndex_;
    // currentIndex_ starts at -1, so the first selection of tab 0 passes this test, while a strip
    // without titles refuses every index.
    if (index == old || index < 0 || index >= static_cast<std::int64_t>(titleLabels_.size())) return;
    if (currentSelected_) {
        animateTitleColour(*currentSelected_, look_.titleColor);
        currentSelected_ = nullptr;
    }
    moveMarker(index, animated);
    currentIndex_ = index;
    // While the subclass is being told, currentIndex() already gives the new tab but
    // currentSelected() is still null.
    if (raiseEvent) selectedChanged(index);
    currentSelected_ = titleLabels_[static_cast<size_t>(index)].get();
    animateTitleColour(*currentSelected_, look_.selectedTitleColor);
    // The first selection has no earlier tab to tell the direction from, so it never scrolls.
    if (old != -1 && autoScrollTop_) keepInView(index, old);
}

void ScrollingTabStrip::moveMarker(std::int64_t index, bool animated) {
    const double top = look_.margin2 + look_.markerGap;
    const double cellWidth = tabPerWidth_;
    // The marker fills its cell from `top` down to the bottom edge: with margin2 2, markerGap 3
    // and a height of 40 it starts at 5 and is 35 high.
    const Rect frame =
        Rect::make(cellWidth * static_cast<double>(index), top, cellWidth, bounds().height() - top);
    if (!animated) {
        imgFocusView_->setFrame(frame);
        return;
    }
    beginSlide("ComTabScroll");
    imgFocusView_->setFrame(frame);
    ViewAnimation::commitAnimations();
}

void ScrollingTabStrip::animateTitleColour(platform::Label& label, Color colour) {
    beginSlide("titleColor");
    label.setTextColor(colour);
    ViewAnimation::commitAnimations();
}

// Scrolls just far enough that the tab's slot is inside the visible width.
void ScrollingTabStrip::keepInView(std::int64_t index, std::int64_t old) {
    const double width = topScroll_->bounds().width();
    const double slot = width / static_cast<double>(maxItemCount_);
    const double x = topScroll_->contentOffset().x;
    // Only the edge in the direction of travel is checked. With a width of 300 and a maximum of 3,
    // going from tab 2 to tab 3 at offset 0 puts the right edge at 400, so the offset becomes 100;
    // going back to tab 0 from there gives a left edge of -100 and offset 0.
    if (index > old) {
        const double right = slot * static_cast<double>(index + 1) - x;
        if (right > width) topScroll_->setContentOffset({x + right - width, 0}, true);
    } else {
        const double left = slot * static_cast<double>(index) - x;
        if (left < 0) topScroll_->setContentOffset({x + left, 0}, true);
    }
}

void ScrollingTabStrip::tapClick(platform::GestureRecognizer* recognizer) {
    if (!recognizer || !recognizer->view()) return;
    const std::int64_t index = recognizer->view()->tag();
    if (tapIndxClick_) tapIndxClick_(index);
    setIndex(index, true, true);
}

void ScrollingTabStrip::scrollViewDidScroll(platform::ScrollView&) {
    if (needUpdateShadow_) updateOverFlow2();
}

void ScrollingTabStrip::updateOverFlow2() {
    // Scroll events can come before addShadows has run, and without titles the shadows are never
    // made even when asked for.
    if (!vLeftShadow_ || !vRightShadow_) return;
    const double x = topScroll_->contentOffset().x;
    // With content 500 wide in an area of 300, the right shadow shows below offset 200 and the
    // left one above 0, so in between both do.
    const bool showRight = x < topScroll_->contentSize().width - topScroll_->bounds().width();
    const bool showLeft = x > 0;
    // isHidden() equal to the wish to show means the state is the opposite of what is needed, so
    // setHidden runs only on a change.
    if (vRightShadow_->isHidden() == showRight) vRightShadow_->setHidden(!showRight);
    if (vLeftShadow_->isHidden() == showLeft) vLeftShadow_->setHidden(!showLeft);
}

void ScrollingTabStrip::updateOverflow() {
    // Needs build to have run. addScrollArea hides both indicators, and within the strip this is
    // the one place that can show them.
    const double x = topScroll_->contentOffset().x;
    imgScrollIndicatorRight_->setHidden(x >= topScroll_->contentSize().width - bounds().width());
    imgScrollIndicatorLeft_->setHidden(x <= 0);
}
