/*
 * Builds a row of equal-width tab cells over a background and a highlight, and keeps icons, title
 * colours and highlight in step with one selected index. Taps and calls from code both go through
 * setIndex(), which checks the index, changes the look, moves the highlight and then tells the
 * delegate. The icon and label lists run parallel to the titles, so a tab's index, also kept as
 * its views' tag, finds its entry in each of them.
 */
#include "ui/ComTab.h"

#include "model/GlobalFunction.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/touch/GestureRecognizer.h"
#include "ui/ComTabDelegate.h"
#include "ui/ViewCategory.h"

using platform::Color;
using platform::Rect;

namespace {

constexpr double kIconSide = 21;
constexpr double kIconTop = 4;
constexpr double kTitleTop = 27;
constexpr double kTitleHeight = 14;

Color selectedTitleColor() {
    return GlobalFunction::getColorFromR(0, 118, 191);
}

const Color kTitleColor{1, 1, 1, 1};

// A list shorter than the titles gives null for the rest: with four titles and two images, tabs 2
// and 3 get no image.
std::shared_ptr<const platform::Image> imageAt(const ComTab::Images& images, size_t index) {
    return index < images.size() ? images[index] : nullptr;
}

}  // namespace

ComTab::ComTab(Rect frame) : View(frame) {}

ComTab::ComTab(Rect frame, const std::vector<std::string>& titles, const Images& imgs,
               ComTabDelegate* delegate)
    : ComTab(frame, titles, imgs, {}, delegate) {}

ComTab::ComTab(Rect frame, const std::vector<std::string>& titles, const Images& imgs,
               const Images& selectedImgs, ComTabDelegate* delegate)
    : View(frame), comTabDelegate_(delegate) {
    // tabCount_ stays 0 here, so setIndex() later rejects every index and never touches the
    // missing highlight.
    if (titles.empty()) return;
    setClipsToBounds(true);
    const Rect area = bounds();
    auto back = std::make_shared<platform::ImageView>(area);
    back->setImage(platform::imageNamed("tabBack6"));
    addSubview(back);

    tabCount_ = static_cast<std::int64_t>(titles.size());
    // Must be set before highlightFrame() and addTab(), which both place things by it; a 320-point
    // bar with four tabs gives 80.
    tabPerWidth_ = static_cast<float>(area.width() / static_cast<double>(tabCount_));
    // Index -1 puts the highlight one tab width left of the bar, at x = -80 for 80-point tabs,
    // where clipping hides it until the first selection.
    imgFocusView_ = std::make_shared<platform::ImageView>(highlightFrame(-1));
    imgFocusView_->setImage(platform::imageNamed("tabselected6"));
    addSubview(imgFocusView_);

    // Both lists are filled to one entry per title, so showSelectedLook() can index them without a
    // range check.
    if (!selectedImgs.empty()) {
        for (size_t i = 0; i < titles.size(); ++i) {
            imgVSelectedlisg_.push_back(imageAt(selectedImgs, i));
            imgVNormallisg_.push_back(imageAt(imgs, i));
        }
    }
    // The cells go in after the highlight and therefore lie above it.
    for (size_t i = 0; i < titles.size(); ++i) addTab(i, titles[i], imageAt(imgs, i));
    // Comes last because setIndex() reads the icon and label lists. It passes the guard there
    // since currentIndex_ is still -1.
    setIndex(0, false, true);
}

void ComTab::addTab(size_t index, const std::string& title, std::shared_ptr<const platform::Image> icon) {
    const double cellWidth = tabPerWidth_;
    const double height = bounds().height();
    auto cell =
        std::make_shared<View>(Rect::make(cellWidth * static_cast<double>(index), 0, cellWidth, height));
    cell->setTag(static_cast<int>(index));

    auto iconView = std::make_shared<platform::ImageView>(
        Rect::make((cellWidth - kIconSide) / 2, kIconTop, kIconSide, kIconSide));
    iconView->setImage(std::move(icon));
    iconView->setContentMode(platform::ContentMode::ScaleAspectFill);
    // showSelectedLook() uses this tag to find the normal icon to put back.
    iconView->setTag(static_cast<int>(index));
    cell->addSubview(iconView);
    imgVlisg_.push_back(iconView);

    auto label = std::make_shared<platform::Label>(Rect::make(0, kTitleTop, cellWidth, kTitleHeight));
    label->setText(title);
    label->setFont(platform::Font::boldSystemFont(11));
    label->setTextColor(kTitleColor);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    cell->addSubview(label);
    titleLabelList_.push_back(label);

    setTapAction(*cell, [this](platform::GestureRecognizer* recognizer) { tapClick(recognizer); });
    addSubview(cell);
}

void ComTab::setIndex(std::int64_t index, bool animated, bool raiseEvent) {
    if (index == currentIndex_ || index < 0 || index >= tabCount_) return;
    showSelectedLook(index);
    if (animated) {
        platform::ViewAnimation::beginAnimations("ComTabScroll");
        platform::ViewAnimation::setAnimationDuration(kSlideDuration);
        platform::ViewAnimation::setAnimationCurve(platform::AnimationCurve::EaseInOut);
        imgFocusView_->setFrame(highlightFrame(index));
        platform::ViewAnimation::commitAnimations();
    } else {
        imgFocusView_->setFrame(highlightFrame(index));
    }
    // Stored before the message goes out, so a delegate that asks currentIndex() already gets the
    // new tab.
    currentIndex_ = index;
    if (raiseEvent && comTabDelegate_) comTabDelegate_->ComTabSelectedChanged(index);
    currentImgView_ = imgVlisg_[static_cast<size_t>(index)].get();
    currentLabelView_ = titleLabelList_[static_cast<size_t>(index)].get();
}

// Only a bar with selected icons changes its icons and titles; the others show the selection by the
// highlight alone.
void ComTab::showSelectedLook(std::int64_t index) {
    if (imgVSelectedlisg_.empty()) return;
    // Both pointers are null at the first selection, when there is no earlier tab to restore.
    if (currentImgView_) {
        currentImgView_->setImage(imgVNormallisg_[static_cast<size_t>(currentImgView_->tag())]);
        currentImgView_ = nullptr;
    }
    if (currentLabelView_) currentLabelView_->setTextColor(kTitleColor);
    const auto i = static_cast<size_t>(index);
    imgVlisg_[i]->setImage(imgVSelectedlisg_[i]);
    titleLabelList_[i]->setTextColor(selectedTitleColor());
}

void ComTab::tapClick(platform::GestureRecognizer* recognizer) {
    // The recognizer's view is the tab cell, whose tag addTab() set to the tab's index.
    if (recognizer && recognizer->view()) setIndex(recognizer->view()->tag(), true, true);
}

Rect ComTab::highlightFrame(std::int64_t index) const {
    const double cellWidth = tabPerWidth_;
    return Rect::make(cellWidth * static_cast<double>(index), 0, cellWidth, bounds().height());
}
