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
#include <unordered_set>
#include <utility>

namespace platform {

namespace {

constexpr double kCalloutAppearDuration = 0.2;
constexpr double kCalloutAppearScale = 0.85;
constexpr const char* kPinIdentifier = "platform.map.pin";  // the map's own pins

}  // namespace

void MapView::addAnnotation(std::shared_ptr<Annotation> annotation) {
    addAnnotations(std::vector<std::shared_ptr<Annotation>>{std::move(annotation)});
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
    addAnnotations(AnnotationIndex::prepare(annotations, annotations_.cell()));
}

void MapView::addAnnotations(AnnotationIndex::Batch batch) {
    if (annotations_.add(std::move(batch), userLocation_.get())) annotationPlane_->setNeedsLayout();
}

void MapView::removeAnnotation(const std::shared_ptr<Annotation>& annotation) {
    removeAnnotations({annotation});
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
    if (selected_ && std::ranges::find(annotations, selected_) != annotations.end() &&
        selected_ != userLocation_)
        deselectAnnotation(selected_, false);
    for (const auto& annotation : annotations) {
        if (!annotation || annotation == userLocation_) continue;
        if (const auto made = views_.extract(annotation.get())) recycle(made.mapped());
    }
    if (annotations_.remove(annotations)) annotationPlane_->setNeedsLayout();
}

std::vector<std::shared_ptr<Annotation>> MapView::annotations() const {
    std::vector<std::shared_ptr<Annotation>> all = annotations_.all();
    if (showsUserLocation_) all.push_back(userLocation_);
    return all;
}

bool MapView::holds(const Annotation& annotation) const {
    if (&annotation == userLocation_.get()) return showsUserLocation_;
    return annotations_.find(annotation) != nullptr;
}

AnnotationView* MapView::viewForAnnotation(const Annotation& annotation) const {
    const auto made = views_.find(&annotation);
    return made == views_.end() ? nullptr : made->second.get();
}

std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationView(const std::string& identifier) {
    const auto pool = reusable_.find(identifier);
    if (pool == reusable_.end() || pool->second.empty()) return nullptr;
    auto view = std::move(pool->second.back());
    pool->second.pop_back();
    return view;
}

std::size_t MapView::annotationViewsHeld() const {
    std::size_t held = views_.size();
    for (const auto& [identifier, pool] : reusable_) held += pool.size();
    return held;
}

void MapView::setAnnotationCell(Size cell) {
    annotations_.setCell(cell);
    annotationPlane_->setNeedsLayout();
}

// Views

std::shared_ptr<AnnotationView> MapView::makeView(const std::shared_ptr<Annotation>& annotation) {
    std::shared_ptr<AnnotationView> view;
    if (delegate_) view = delegate_->viewForAnnotation(*this, annotation);
    if (!view && annotation == userLocation_) view = std::make_shared<UserLocationView>(annotation);
    if (!view && (view = dequeueReusableAnnotationView(kPinIdentifier))) view->setAnnotation(annotation);
    if (!view) {
        view = std::make_shared<AnnotationView>(annotation, kPinIdentifier);
        view->setImage(standardPinImage());
        view->setCenterOffset({0, -view->bounds().height() / 2});
    }
    if (view->annotation() != annotation) view->setAnnotation(annotation);
    if (selected_ == annotation) view->setSelected(true, false);
    return view;
}

// A view off the screen waits, up to a number a kind, for the delegate to show another annotation with.
void MapView::recycle(const std::shared_ptr<AnnotationView>& view) {
    view->removeFromSuperview();
    if (view->reuseIdentifier().empty()) return;
    auto& pool = reusable_[view->reuseIdentifier()];
    if (pool.size() < kReusableViewsKept) pool.push_back(view);
}

// Stands the view on its point; false when it lies off the screen.
bool MapView::placeView(AnnotationView& view, Point at) const {
    const Point offset = view.centerOffset();
    const Size size = view.bounds().size;
    // Whole points for the view's corner, so its image is copied pixel for pixel rather than resampled.
    const Point centre{std::round(at.x + offset.x - size.width / 2) + size.width / 2,
                       std::round(at.y + offset.y - size.height / 2) + size.height / 2};
    // A view without a size still counts as the point it stands on.
    const Rect frame = Rect::make(centre.x - size.width / 2 - 1, centre.y - size.height / 2 - 1,
                                  size.width + 2, size.height + 2);
    if (!frame.intersects(Rect{{0, 0}, bounds().size})) return false;
    view.setCenter(centre);
    return true;
}

// Only the annotations near the screen have views, and where more lie there than the screen can show
// apart, only the top-most of each marker-sized cell: a frame costs what the screen shows, however many
// annotations the map holds. Views that leave go for reuse. The selected annotation always shows and
// keeps its view, the user's position shows above the others.
void MapView::layoutAnnotationViews() {
    const MapCamera now = camera();
    const Rect near = Rect{{0, 0}, bounds().size}.insetBy(-kAnnotationMargin, -kAnnotationMargin);
    const Point nearOrigin = now.worldPoint(near.origin);
    const Rect world =
        Rect::make(nearOrigin.x, nearOrigin.y, near.width() / now.scale(), near.height() / now.scale());
    struct Near {
        std::shared_ptr<Annotation> annotation;  // held: the delegate may take it off the map meanwhile
        Point world;
    };
    std::vector<Near> inSight;
    for (const AnnotationIndex::Entry* entry : annotations_.shown(world, zoom_, kAnnotationsShownInFull))
        inSight.push_back({entry->annotation, entry->world});
    const auto isSelected = [&](const Near& one) { return one.annotation == selected_; };
    if (const AnnotationIndex::Entry* chosen = selected_ ? annotations_.find(*selected_) : nullptr;
        chosen && world.containsPoint(chosen->world) && std::ranges::none_of(inSight, isSelected))
        inSight.push_back({chosen->annotation, chosen->world});
    if (showsUserLocation_ && userLocation_->location())
        inSight.push_back({userLocation_, MercatorProjection::worldPoint(userLocation_->coordinate())});

    // The views of those that left go for reuse first, so that those that came can take them.
    std::unordered_map<const Annotation*, std::shared_ptr<AnnotationView>> kept;
    kept.reserve(inSight.size() + 2);
    for (const Near& one : inSight) {
        if (auto made = views_.extract(one.annotation.get())) kept.insert(std::move(made));
    }
    for (auto& [annotation, view] : views_) {
        if (selected_.get() == annotation || annotation == userLocation_.get()) {
            view->removeFromSuperview();
            kept.emplace(annotation, std::move(view));
        } else {
            recycle(view);
        }
    }
    views_ = std::move(kept);
    std::vector<std::shared_ptr<AnnotationView>> order;
    order.reserve(inSight.size());
    for (const Near& one : inSight) {
        std::shared_ptr<AnnotationView> view;
        if (const auto made = views_.find(one.annotation.get()); made != views_.end()) view = made->second;
        if (!view) view = views_[one.annotation.get()] = makeView(one.annotation);
        if (placeView(*view, now.viewPoint(one.world))) order.push_back(std::move(view));
    }
    if (AnnotationView* chosen = selectedView(); chosen && chosen->annotation() != userLocation_) {
        const auto at = std::ranges::find(order, chosen, &std::shared_ptr<AnnotationView>::get);
        if (at != order.end()) std::rotate(at, at + 1, order.end());
    }
    arrangeAnnotationViews(order);
}

// The plane's subviews become these, bottom to top; a view that is there already mostly stays put.
void MapView::arrangeAnnotationViews(const std::vector<std::shared_ptr<AnnotationView>>& order) {
    std::unordered_set<const View*> wanted;
    wanted.reserve(order.size());
    for (const auto& view : order) wanted.insert(view.get());
    const auto present = annotationPlane_->subviews();
    for (const auto& view : present) {
        if (!wanted.contains(view.get())) view->removeFromSuperview();
    }
    for (std::size_t at = 0; at < order.size(); ++at) {
        const auto& subviews = annotationPlane_->subviews();
        if (at < subviews.size() && subviews[at] == order[at]) continue;
        annotationPlane_->insertSubviewAtIndex(order[at], at);
    }
}

AnnotationView* MapView::selectedView() const {
    return selected_ ? viewForAnnotation(*selected_) : nullptr;
}

// Selection

void MapView::selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated) {
    if (!annotation || !holds(*annotation) || selected_ == annotation) return;
    if (selected_) deselectAnnotation(selected_, animated);
    if (!holds(*annotation)) return;  // the delegate took it off the map meanwhile
    selected_ = annotation;
    std::shared_ptr<AnnotationView> view;
    if (const auto made = views_.find(annotation.get()); made != views_.end()) view = made->second;
    if (!view) view = views_[annotation.get()] = makeView(annotation);
    view->setSelected(true, animated);
    annotationPlane_->setNeedsLayout();
    annotationPlane_->layoutIfNeeded();
    showCallout(view, animated);
    if (delegate_) delegate_->didSelectAnnotationView(*this, *view);
}

void MapView::deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated) {
    if (!annotation || selected_ != annotation) return;
    const std::shared_ptr<Annotation> chosen =
        std::exchange(selected_, nullptr);  // may be what `annotation` names
    hideCallout();
    annotationPlane_->setNeedsLayout();  // its view may go now, if it is out of sight
    const auto made = views_.find(chosen.get());
    if (made == views_.end()) return;
    const auto view = made->second;
    view->setSelected(false, animated);
    if (delegate_) delegate_->didDeselectAnnotationView(*this, *view);
}

std::vector<std::shared_ptr<Annotation>> MapView::selectedAnnotations() const {
    if (!selected_) return {};
    return {selected_};
}

// The app's own callout, or the standard one when the annotation has a title to show.
void MapView::showCallout(const std::shared_ptr<AnnotationView>& shown, bool animated) {
    hideCallout();
    AnnotationView& view = *shown;
    if (!view.canShowCallout()) return;
    std::shared_ptr<CalloutView> callout = view.calloutView();
    if (!callout) {
        const std::string title = view.annotation()->title();
        if (title.empty()) return;
        callout = CalloutView::standard(title, view.annotation()->subtitle(), view.leftCalloutAccessoryView(),
                                        view.rightCalloutAccessoryView());
        for (const auto& accessory : {view.leftCalloutAccessoryView(), view.rightCalloutAccessoryView()}) {
            auto* control = dynamic_cast<Control*>(accessory.get());
            if (!control) continue;
            control->addTarget(this, ControlEventTouchUpInside,
                               [this, weak = std::weak_ptr<AnnotationView>(shown)](Control& tapped) {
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
    const AnnotationView* view = selectedView();
    const bool shown = view && view->superview() == annotationPlane_.get();
    callout_->setHidden(!shown);
    setBackTarget(shown);
    if (!shown) return;
    const Rect frame = view->frame();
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
