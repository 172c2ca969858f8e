/*
 * Drives a picture view through its busy, shown and failed looks. startLoad fetches by address,
 * while awaitPicture waits for a picture found elsewhere; both first clear the failure look and
 * the shown flag and raise the busy layer. A good load ends in markShown and a failed one leaves
 * the flag false, whereas awaitPicture leaves the marking to its caller.
 */
#include "ui/UrlPictureLoading.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "ui/ImageBusyLayer.h"

namespace {

constexpr double kFadeFrom = 0.3;
constexpr double kFadeDuration = 0.5;

}  // namespace

void fadeAppear(platform::View& view) {
    view.setAlpha(kFadeFrom);
    platform::ViewAnimation::beginAnimations("FadeAppear");
    platform::ViewAnimation::setAnimationCurve(platform::AnimationCurve::EaseInOut);
    platform::ViewAnimation::setAnimationDuration(kFadeDuration);
    view.setAlpha(1.0);
    platform::ViewAnimation::commitAnimations();
}

UrlPictureLoading::UrlPictureLoading(platform::View& owner, double errorFontSize)
    : busy_(std::make_shared<ImageBusyLayer>(owner.bounds(), errorFontSize)), owner_(owner) {}

UrlPictureLoading::~UrlPictureLoading() = default;

// A view of 100 by 50 points gives 200 by 100 pixels at the scale of 2.
platform::Size UrlPictureLoading::shownPixelSize() const {
    return {owner_.bounds().width() * kScreenScale, owner_.bounds().height() * kScreenScale};
}

bool UrlPictureLoading::wantsMoreThan(const platform::Image& picture) const {
    return keep().fit().wantsMoreThan(picture);
}

void UrlPictureLoading::startLoad(const std::string& url, bool fade, Show show,
                                  std::function<void()> completion, std::function<void()> failure) {
    beenGetImage_ = false;
    busy_->lbError().setHidden(true);
    // On success `show` runs twice, here with an empty result and later with the picture, so it
    // must accept a null picture.
    show({});
    busy_->showBusy(false);
    loader_.load(url, keep(),
                 [this, fade, show = std::move(show), completion = std::move(completion),
                  failure = std::move(failure)](ImageUrlLoader::Loaded loaded) {
                     if (!loaded.picture) {
                         busy_->showError();
                         if (failure) failure();
                         return;
                     }
                     show(std::move(loaded));
                     if (fade) fadeAppear(owner_);
                     // Marked before the completion runs, so that the completion finds
                     // beenGetImage true.
                     markShown();
                     if (completion) completion();
                 });
}

UrlPictureLoading::Found UrlPictureLoading::awaitPicture(Found found) {
    beenGetImage_ = false;
    busy_->lbError().setHidden(true);
    busy_->showBusy(false);
    // The token is taken now, not when the answer comes, so a load begun in between makes this
    // answer stale.
    return [answer = loader_.tokened([found = std::move(found)](ImageUrlLoader::Loaded loaded) {
        found(std::move(loaded.picture));
    })](std::shared_ptr<platform::Image> picture) {
        answer({std::move(picture), nullptr});
    };
}

void UrlPictureLoading::markShown() {
    loader_.cancel();
    beenGetImage_ = true;
    busy_->showDone();
}

void UrlPictureLoading::startOver() {
    loader_.cancel();
    beenGetImage_ = false;
    busy_->lbError().setHidden(true);
    busy_->showDone();
    showNoPicture();
}

// Touches the busy layer only: a load in flight goes on and the shown flag keeps its value.
void UrlPictureLoading::setProccessDone() {
    busy_->showDone();
}

// The failure look ends any load: a view shown as failed (its address gone) wants no picture.
void UrlPictureLoading::setProccessingWithErr() {
    loader_.cancel();
    busy_->showError();
}
