// The annotation half of the map view: which annotations have views, where the views stand, selection
// and the callout.
#include "platform/services/map/AnnotationView.h"
#include "platform/services/map/CalloutView.h"
#include "platform/services/map/MapView.h"
#include "platform/services/map/MapViewDelegate.h"
#include "platform/services/map/MapViewPlane.h"
#include "platform/services/map/PinImage.h"
#include "platform/services/map/UserLocation.h"
#include "platform/services/map/UserLocationView.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/touch/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr double kCalloutAppearDuration = 0.2;
constexpr double kCalloutAppearScale = 0.85;

}  // namespace

void MapView::addAnnotation(std::shared_ptr<Annotation> annotation) {
    if (!annotation || annotation == userLocation_ || index_.contains(annotation.get())) return;
    index_[annotation.get()] = placed_.size();
    Placed placed;
    placed.annotation = std::move(annotation);
    placed_.push_back(std::move(placed));
    annotationPlane_->setNeedsLayout();
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
    for (const auto& annotation : annotations) addAnnotation(annotation);
}

void MapView::removeAnnotation(const std::shared_ptr<Annotation>& annotation) {
    removeAnnotations({annotation});
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
    bool removed = false;
    for (const auto& annotation : annotations) {
        if (!annotation || annotation == userLocation_ || !index_.contains(annotation.get())) continue;
        if (selected_ == annotation) deselectAnnotation(annotation, false);
        Placed& placed = placed_[index_[annotation.get()]];
        detach(placed);
        placed.annotation.reset();
        index_.erase(annotation.get());
        removed = true;
    }
    if (!removed) return;
    std::erase_if(placed_, [](const Placed& placed) { return !placed.annotation; });
    reindex();
    annotationPlane_->setNeedsLayout();
}

void MapView::reindex() {
    index_.clear();
    for (size_t i = 0; i < placed_.size(); ++i) index_[placed_[i].annotation.get()] = i;
}

std::vector<std::shared_ptr<Annotation>> MapView::annotations() const {
    std::vector<std::shared_ptr<Annotation>> all;
    all.reserve(placed_.size() + 1);
    for (const Placed& placed : placed_) all.push_back(placed.annotation);
    if (showsUserLocation_) all.push_back(userLocation_);
    return all;
}

MapView::Placed* MapView::find(const Annotation& annotation) {
    if (&annotation == userLocation_.get()) return showsUserLocation_ ? &user_ : nullptr;
    const auto found = index_.find(&annotation);
    return found == index_.end() ? nullptr : &placed_[found->second];
}

const MapView::Placed* MapView::find(const Annotation& annotation) const {
    return const_cast<MapView*>(this)->find(annotation);
}

AnnotationView* MapView::viewForAnnotation(const Annotation& annotation) const {
    const Placed* placed = find(annotation);
    return placed ? placed->view.get() : nullptr;
}

// Views

std::shared_ptr<AnnotationView> MapView::makeView(const std::shared_ptr<Annotation>& annotation) {
    std::shared_ptr<AnnotationView> view;
    if (delegate_) view = delegate_->viewForAnnotation(*this, annotation);
    if (!view && annotation == userLocation_) view = std::make_shared<UserLocationView>(annotation);
    if (!view) {
        view = std::make_shared<AnnotationView>(annotation);
        view->setImage(standardPinImage());
        view->setCenterOffset({0, -view->bounds().height() / 2});
    }
    if (selected_ == annotation) view->setSelected(true, false);
    return view;
}

void MapView::detach(Placed& placed) {
    if (!placed.attached) return;
    placed.attached = false;
    if (placed.view) placed.view->removeFromSuperview();
}

// Views come into being when their annotation comes near the screen, and leave the tree while it is off
// screen, so a map of many annotations draws only the few in sight.
void MapView::layoutAnnotationViews() {
    const MapCamera now = camera();
    const Rect shown{{0, 0}, bounds().size};
    size_t order = 0;
    for (Placed& placed : placed_) {
        placeView(placed, order, now, shown);
        if (placed.attached) ++order;
    }
    if (showsUserLocation_ && userLocation_->location()) {
        placeView(user_, order, now, shown);
        if (user_.attached) annotationPlane_->bringSubviewToFront(user_.view.get());
    } else {
        detach(user_);
    }
    if (const Placed* chosen = selected_ ? find(*selected_) : nullptr; chosen && chosen->attached)
        annotationPlane_->bringSubviewToFront(chosen->view.get());
}

void MapView::placeView(Placed& placed, size_t order, const MapCamera& camera, const Rect& shown) {
    const Coordinate2D coordinate = placed.annotation->coordinate();
    if (!placed.hasWorld || coordinate != placed.coordinate) {
        placed.coordinate = coordinate;
        placed.world = MercatorProjection::worldPoint(coordinate);
        placed.hasWorld = true;
    }
    const Point at = camera.viewPoint(placed.world);
    if (!placed.view) {
        if (!shown.insetBy(-kAnnotationMargin, -kAnnotationMargin).containsPoint(at)) return;
        placed.view = makeView(placed.annotation);
    }
    const Point offset = placed.view->centerOffset();
    const Size size = placed.view->bounds().size;
    // Whole points for the view's corner, so its image is copied pixel for pixel rather than resampled.
    const Point centre{std::round(at.x + offset.x - size.width / 2) + size.width / 2,
                       std::round(at.y + offset.y - size.height / 2) + size.height / 2};
    // A view without a size still counts as the point it stands on.
    const Rect frame = Rect::make(centre.x - size.width / 2 - 1, centre.y - size.height / 2 - 1,
                                  size.width + 2, size.height + 2);
    if (!frame.intersects(shown)) return detach(placed);
    placed.view->setCenter(centre);
    if (placed.attached) return;
    annotationPlane_->insertSubviewAtIndex(placed.view, std::min(order, annotationPlane_->subviews().size()));
    placed.attached = true;
}

// Selection

void MapView::selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated) {
    if (!annotation || !find(*annotation) || selected_ == annotation) return;
    if (selected_) deselectAnnotation(selected_, animated);
    Placed* placed = find(*annotation);
    if (!placed) return;  // the delegate took it off the map meanwhile
    selected_ = annotation;
    if (!placed->view) placed->view = makeView(annotation);
    placed->view->setSelected(true, animated);
    annotationPlane_->setNeedsLayout();
    annotationPlane_->layoutIfNeeded();
    showCallout(*placed, animated);
    if (delegate_) delegate_->didSelectAnnotationView(*this, *placed->view);
}

void MapView::deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated) {
    if (!annotation || selected_ != annotation) return;
    const std::shared_ptr<Annotation> chosen =
        std::exchange(selected_, nullptr);  // may be what `annotation` names
    hideCallout();
    const Placed* placed = find(*chosen);
    if (!placed || !placed->view) return;
    const auto view = placed->view;
    view->setSelected(false, animated);
    if (delegate_) delegate_->didDeselectAnnotationView(*this, *view);
}

std::vector<std::shared_ptr<Annotation>> MapView::selectedAnnotations() const {
    if (!selected_) return {};
    return {selected_};
}

// The app's own callout, or the standard one when the annotation has a title to show.
void MapView::showCallout(Placed& placed, bool animated) {
    hideCallout();
    AnnotationView& view = *placed.view;
    if (!view.canShowCallout()) return;
    std::shared_ptr<CalloutView> callout = view.calloutView();
    if (!callout) {
        const std::string title = placed.annotation->title();
        if (title.empty()) return;
        callout = CalloutView::standard(title, placed.annotation->subtitle(), view.leftCalloutAccessoryView(),
                                        view.rightCalloutAccessoryView());
        for (const auto& accessory : {view.leftCalloutAccessoryView(), view.rightCalloutAccessoryView()}) {
            auto* control = dynamic_cast<Control*>(accessory.get());
            if (!control) continue;
            control->addTarget(this, ControlEventTouchUpInside,
                               [this, weak = std::weak_ptr<AnnotationView>(placed.view)](Control& tapped) {
                                   const auto owner = weak.lock();
                                   if (owner && delegate_)
                                       delegate_->calloutAccessoryControlTapped(*this, *owner, tapped);
                               });
            wiredAccessories_.push_back(accessory);
        }
    }
    callout->fitToContent();
    callout->setAlpha(1);
    callout->setTransform(AffineTransform::identity());
    callout_ = callout;
    calloutPlane_->addSubview(callout);
    positionCallout();
    if (!animated) return;
    callout->setAlpha(0);
    callout->setTransform(AffineTransform::makeScale(kCalloutAppearScale, kCalloutAppearScale));
    ViewAnimation::animate(kCalloutAppearDuration, [&] {
        callout->setAlpha(1);
        callout->setTransform(AffineTransform::identity());
    });
}

void MapView::hideCallout() {
    for (const auto& accessory : wiredAccessories_) {
        if (auto* control = dynamic_cast<Control*>(accessory.get())) control->removeTarget(this);
    }
    wiredAccessories_.clear();
    setBackTarget(false);
    if (const auto callout = std::exchange(callout_, nullptr)) callout->removeFromSuperview();
}

// The pointer's tip on the top middle of the selected annotation's view; no callout while that is off
// screen. A callout in sight is what the desktop's back key closes first, by a tap on the bare map.
void MapView::positionCallout() {
    if (!callout_) return;
    const Placed* placed = selected_ ? find(*selected_) : nullptr;
    const bool shown = placed && placed->view && placed->attached;
    callout_->setHidden(!shown);
    setBackTarget(shown);
    if (!shown) return;
    const Rect frame = placed->view->frame();
    const Rect own = callout_->bounds();
    const Point tip = callout_->pointerTip();
    callout_->setCenter({frame.midX() - (tip.x - own.midX()), frame.minY() - (tip.y - own.midY())});
}

// A tap lands on an annotation's view (which selects it), on the callout (which keeps it), or on the
// bare map, which closes any callout and is reported with its coordinate.
void MapView::tapped() {
    const Point point = tap_->locationInView(this);
    for (View* hit = hitTest(point); hit && hit != this; hit = hit->superview()) {
        if (dynamic_cast<CalloutView*>(hit)) return;
        if (auto* view = dynamic_cast<AnnotationView*>(hit)) {
            if (view->isEnabled()) selectAnnotation(view->annotation(), true);
            return;
        }
    }
    if (selected_) deselectAnnotation(selected_, true);
    if (delegate_) delegate_->onClickedMapBlank(*this, convertPoint(point, this));
}

}  // namespace platform
