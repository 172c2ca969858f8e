/*
 * Shows one picture enlarged over a page and zooms it. Both openings start in initImg, which drops
 * the previous zoom view and picture view and builds new ones; they then hide the page's own copy,
 * fade the layer in and call fit as soon as the picture's size is known. fit sets the zoom range,
 * and updatePos centres the picture again after a zoom. Closing starts a fade-out, and only its
 * completion hides the layer and brings the page's copy back.
 */
#include "events/PictureZoomLayer.h"

#include "model/GlobalFunction.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/touch/TapGestureRecognizer.h"
#include "ui/ImageUrlView.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace platform;

std::shared_ptr<PictureZoomLayer> PictureZoomLayer::addTo(View& page) {
    std::shared_ptr<PictureZoomLayer> layer(new PictureZoomLayer(page.bounds()));
    setFullAdjust(*layer);
    layer->setBackgroundColor(GlobalFunction::getColorFromR(0, 0, 0, 180));
    layer->setHidden(true);
    // The layer owns the recognizers and they own these callbacks, so a strong pointer here would
    // form a cycle and the layer would never be freed.
    const std::weak_ptr<PictureZoomLayer> weak = layer;
    layer->oneTap_ = std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto self = weak.lock()) self->setHideOverlay();
    });
    layer->twoTap_ = std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto self = weak.lock()) self->scaleViewTofit();
    });
    layer->twoTap_->setNumberOfTapsRequired(2);
    // Without this the first tap of a double tap would already close the layer. The price is that
    // a single tap acts only once a double tap is ruled out.
    layer->oneTap_->requireGestureRecognizerToFail(layer->twoTap_);
    layer->addGestureRecognizer(layer->oneTap_);
    layer->addGestureRecognizer(layer->twoTap_);
    page.addSubview(layer);
    return layer;
}

PictureZoomLayer::ShowOriginal PictureZoomLayer::originalView(const std::shared_ptr<View>& view) {
    // Holds the view weakly, so a page view that is destroyed while the layer is open is skipped.
    return [weak = std::weak_ptr(view)](bool shown) {
        if (const auto original = weak.lock()) original->setHidden(!shown);
    };
}

PictureZoomLayer::PictureZoomLayer(Rect frame) : View(frame) {}

// Has to run before anything else in an opening, as both views are null until the first one. The
// fresh imageView_ is also what lets openURL tell a late picture from the current one.
void PictureZoomLayer::initImg() {
    if (imageView_) imageView_->removeFromSuperview();
    if (scrollView_) scrollView_->removeFromSuperview();
    scrollView_ = std::make_shared<ScrollView>(bounds());
    scrollView_->setBackgroundColor(Color::clear());
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setDelegate(this);
    scrollView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(scrollView_);
    imageView_ = std::make_shared<ImageUrlView>(bounds());
    // Only the margins flex, so a new layer size moves the picture view and leaves the size that
    // fit gave it.
    imageView_->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                                    AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    imageView_->setUserInteractionEnabled(true);
    imageView_->setBackgroundColor(Color::clear());
    scrollView_->addSubview(imageView_);
    // A single tap anywhere closes the layer, and the zoom view covers all of it: Escape taps the
    // picture, or the dark around it where the picture is out of reach.
    imageView_->setBackTarget(true);
    scrollView_->setBackTarget(true);
}

void PictureZoomLayer::fadeIn() {
    // The alpha goes to 0 before the layer is unhidden, so it can't flash up fully dark ahead of
    // the fade.
    setAlpha(0);
    setHidden(false);
    ViewAnimation::animate(kFadeSeconds, 0, AnimationOptionCurveEaseInOut, [this] { setAlpha(1); });
}

void PictureZoomLayer::hideWhileOpen(ShowOriginal showOriginal) {
    if (showOriginal_) showOriginal_(true);  // an earlier picture's copy, should one still be hidden
    showOriginal_ = std::move(showOriginal);
    if (showOriginal_) showOriginal_(false);
}

void PictureZoomLayer::openURL(const std::string& url, double maximumZoom, ShowOriginal showOriginal) {
    initImg();
    hideWhileOpen(std::move(showOriginal));
    fadeIn();
    imageView_->setMaximumZoom(maximumZoom);
    imageView_->setImageWithURL(
        url,
        [weak = weakOf(*this), shown = std::weak_ptr(imageView_), maximumZoom] {
            auto self = weak.lock();
            auto view = shown.lock();
            // The download may finish after the layer is gone or after another opening has
            // replaced imageView_. Only the view it was started for may be fitted; otherwise an
            // old picture's shape would be forced on the new one.
            if (self && view && view == self->imageView_ && view->image())
                self->fit({double(view->image()->width()), double(view->image()->height())}, maximumZoom);
        },
        {});
}

void PictureZoomLayer::openImage(std::shared_ptr<const Image> picture, double maximumZoom,
                                 ShowOriginal showOriginal) {
    initImg();
    hideWhileOpen(std::move(showOriginal));
    // Without a picture the layer still opens, dark and empty, and a tap closes it as usual.
    if (picture) {
        imageView_->setAttachImage(picture, false);
        fit({double(picture->width()), double(picture->height())}, maximumZoom);
    }
    fadeIn();
}

// A picture with a side of 0 has no shape to fit: the zoom view keeps its defaults.
void PictureZoomLayer::fit(Size picture, double maximumZoom) {
    // A height of 0 gives infinity, or NaN if the width is 0 too, and a width of 0 gives 0; the
    // check below turns them all away.
    const double ratio = picture.width / picture.height;
    if (!std::isfinite(ratio) || ratio <= 0) return;
    Rect frame = imageView_->frame();
    // On a layer of 320 by 480, a picture of 800 by 400 has ratio 2 and gets a frame of 960 by
    // 480. The fitted zoom is then min(320/960, 480/480) = 1/3, which shows it at 320 by 160.
    frame.size.width = ratio * frame.height();
    imageView_->setFrame(frame);
    const double fitted = std::min(bounds().width() / frame.width(), bounds().height() / frame.height());
    scrollView_->setMinimumZoomScale(fitted);
    scrollView_->setMaximumZoomScale(maximumZoom);
    scrollView_->setZoomScale(fitted);
    // Called directly as well, so the picture is centred even if setting the scale reports no
    // zoom.
    updatePos();
}

void PictureZoomLayer::scaleViewTofit() {
    if (!scrollView_ || scrollView_->isZooming()) return;
    // Any scale other than the minimum counts as zoomed in: after a pinch to somewhere between the
    // limits, a double tap goes back to the fitted size and the next one to the largest.
    const bool atFit = scrollView_->zoomScale() == scrollView_->minimumZoomScale();
    scrollView_->setZoomScale(atFit ? scrollView_->maximumZoomScale() : scrollView_->minimumZoomScale(),
                              true);
}

void PictureZoomLayer::setHideOverlay() {
    ViewAnimation::animate(
        kFadeSeconds, 0, AnimationOptionCurveEaseInOut, [this] { setAlpha(0); },
        [weak = weakOf(*this)](bool) {
            auto self = weak.lock();
            // If a picture was opened during the fade-out, fadeIn has sent the alpha up again, and
            // this older completion must not hide it.
            if (!self || self->alpha() != 0) return;
            self->setHidden(true);
            // Emptied before it is called, so a second tap during the fade, whose completion also
            // arrives here, finds nothing left to show.
            if (const auto showOriginal = std::exchange(self->showOriginal_, nullptr)) showOriginal(true);
        });
}

// Keeps the picture in the middle while it is smaller than the layer.
void PictureZoomLayer::updatePos() {
    if (!scrollView_ || !imageView_) return;
    const Size content = scrollView_->contentSize();
    const Size visible = scrollView_->bounds().size;
    // With 480 points visible and a content height of 160, insetY is 160 and the centre lies at 80
    // + 160 = 240, the middle of the layer. Once the content is the larger one the inset is 0 and
    // the picture starts at the content's edge, so all of it can be scrolled to.
    const double insetX = visible.width > content.width ? (visible.width - content.width) / 2 : 0;
    const double insetY = visible.height > content.height ? (visible.height - content.height) / 2 : 0;
    imageView_->setCenter({content.width / 2 + insetX, content.height / 2 + insetY});
}

View* PictureZoomLayer::viewForZoomingInScrollView(ScrollView&) {
    return imageView_.get();
}
