/*
 * Builds a black cover holding a spinner and an error label, and switches between its busy, done
 * and failed looks by hiding views. The cover starts hidden. The label's visibility is independent
 * of the cover's, so an error text stays set until a showBusy(true) takes it away.
 */
#include "ui/ImageBusyLayer.h"

#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"

namespace {

constexpr double kSpinnerSize = 24;
constexpr unsigned kFollowSize = platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight;

}  // namespace

ImageBusyLayer::ImageBusyLayer(platform::Rect bounds, double errorFontSize) : View(bounds) {
    layer().setBackgroundColor({0, 0, 0, 1});
    setAutoresizingMask(kFollowSize);
    setHidden(true);
    // Centred for the starting bounds: 100 points of width put the left edge at (100 - 24) / 2 =
    // 38.
    spinner_ = std::make_shared<platform::ActivityIndicatorView>(
        platform::Rect::make((bounds.width() - kSpinnerSize) / 2, (bounds.height() - kSpinnerSize) / 2,
                             kSpinnerSize, kSpinnerSize),
        platform::ActivityIndicatorStyle::White);
    spinner_->setAutoresizingMask(kFollowSize);
    addSubview(spinner_);
    lbError_ = std::make_shared<platform::Label>(platform::Rect::make(0, 0, bounds.width(), bounds.height()));
    lbError_->setFont(platform::Font::boldSystemFont(errorFontSize));
    lbError_->setTextAlignment(platform::TextAlignment::Center);
    lbError_->setText("加载失败");
    lbError_->setBackgroundColor(platform::Color::clear());
    lbError_->setTextColor({1, 1, 1, 1});
    lbError_->setAutoresizingMask(kFollowSize);
    lbError_->setHidden(true);
    addSubview(lbError_);
}

void ImageBusyLayer::showBusy(bool hideError) {
    // With false, a text left by an earlier showError stays up beside the turning spinner.
    if (hideError) lbError_->setHidden(true);
    setHidden(false);
    spinner_->startAnimating();
}

void ImageBusyLayer::showDone() {
    spinner_->stopAnimating();
    // Hides the cover only; lbError_ keeps its state for the next showing.
    setHidden(true);
}

void ImageBusyLayer::showError() {
    setHidden(false);
    spinner_->stopAnimating();
    lbError_->setHidden(false);
}
