/*
 * Runs the map's camera, a centre in world points with a zoom, and draws the tiles and the
 * accuracy circle for it. Setters, gestures, the wheel and timed motions reach the camera through
 * setCamera(), which on a real change asks the two planes for layout and the layers for tiles. At
 * most one motion runs at a time, stepped by a repeating timer on the main run loop, and a new one
 * replaces it. Appearing and disappearing switch tile loading and locating on and off. Fixes from
 * the map's own location manager become GCJ-02 before they are stored.
 */
#include "platform/services/map/MapView.h"

#include "platform/core/BundleInfo.h"
#include "platform/services/SampleCityPlaces.h"
#include "platform/services/map/AnnotationView.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/services/map/MapViewDelegate.h"
#include "platform/services/map/MapViewPlane.h"
#include "platform/services/map/PinImage.h"
#include "platform/services/map/TileCache.h"
#include "platform/services/map/TileLayer.h"
#include "platform/services/map/UserLocation.h"
#include "platform/ui/animation/AnimationCurve.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/touch/PanGestureRecognizer.h"
#include "platform/ui/touch/PinchGestureRecognizer.h"
#include "platform/ui/touch/TapGestureRecognizer.h"
#include "platform/ui/view/ChangedAreas.h"
#include "platform/ui/view/LayerVisibility.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kFrameInterval = 1.0 / 60;
constexpr double kRestDistance = 0.5;  // points from its target at which a glide has arrived
constexpr double kRestTime = 0.1;      // a finger held still this long before lifting throws nothing
const Color kLand = Color::fromRGBA255(236, 234, 228);
const Color kAccuracyBlue = Color::fromRGBA255(20, 126, 251);

Point lerp(Point from, Point to, double fraction) {
    return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

// Lets the setters turn away coordinates that project to NaN or infinity; std::clamp in
// setCamera() cannot bring a NaN into range.
bool isFinite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool retinaScreen() {
    return BundleInfo::main().screenScale >= 2;
}

}  // namespace

// Annotation cells start at the size of the standard pin. The gesture callbacks hold a plain
// pointer to the map, which owns the recognizers.
MapView::MapView(Rect frame)
    : View(frame),
      annotationPlane_(std::make_shared<Plane>(*this, true)),
      calloutPlane_(std::make_shared<Plane>(*this, false)),
      annotations_(pointSize(*standardPinImage())),
      userLocation_(std::make_shared<UserLocation>()),
      pan_(std::make_shared<PanGestureRecognizer>([this](GestureRecognizer&) { panChanged(); })),
      pinch_(std::make_shared<PinchGestureRecognizer>([this](GestureRecognizer&) { pinchChanged(); })),
      tap_(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { tapped(); })),
      doubleTap_(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { doubleTapped(); })) {
    setClipsToBounds(true);
    setBackgroundColor(kLand);
    const auto changed = [this](std::optional<TileKey> arrived) { tilesChanged(arrived); };
    baseTiles_ = TileLayer::create(TileSource::base(), retinaScreen(), changed);
    trafficTiles_ = TileLayer::create(TileSource::traffic(), retinaScreen(), changed);
    // The base layer's range replaces the default limits, and the zoom is brought inside it before
    // the first tiles are asked for.
    minZoom_ = baseTiles_->source().minimumZoom;
    maxZoom_ = baseTiles_->source().maximumZoom;
    zoom_ = std::clamp(zoom_, minZoom_, maxZoom_);
    centre_ = MercatorProjection::worldPoint(wgs84ToGcj02(SampleCityPlaces::shared().centre()));

    addSubview(annotationPlane_);
    addSubview(calloutPlane_);
    // Two fingers may move the map while they pinch it; a single tap waits to be sure it is no double.
    pinch_->setShouldRecognizeSimultaneously([](const GestureRecognizer&, const GestureRecognizer& other) {
        return dynamic_cast<const PanGestureRecognizer*>(&other) != nullptr;
    });
    doubleTap_->setNumberOfTapsRequired(2);
    tap_->requireGestureRecognizerToFail(doubleTap_);
    addGestureRecognizer(pan_);
    addGestureRecognizer(pinch_);
    addGestureRecognizer(doubleTap_);
    addGestureRecognizer(tap_);
    // Paired with mapHidden() in viewWillDisappear() or the destructor. Since appeared_ starts
    // true, a first viewWillAppear() returns early and does not report the map shown twice.
    TileCache::shared().mapShown();  // a map starts out shown
    updateTiles();
}

// A map that has disappeared already reported itself hidden, so only one still appeared does so
// here. The frame timer has to be cancelled because its callback holds a plain pointer to the map.
MapView::~MapView() {
    if (appeared_) TileCache::shared().mapHidden();
    stopMotion();
    hideCallout();  // the accessory controls may outlive the map
}

// Camera

Coordinate2D MapView::centerCoordinate() const {
    return MercatorProjection::coordinate(centre_);
}

// A coordinate without a finite world point is ignored. The animated form passes the zoom of this
// moment, so a zoom animation under way ends at the level it has reached.
void MapView::setCenterCoordinate(Coordinate2D coordinate, bool animated) {
    const Point centre = MercatorProjection::worldPoint(coordinate);
    if (!isFinite(centre)) return;
    if (animated) return animateTo(centre, zoom_, std::nullopt);
    stopMotion();
    setCamera(centre, zoom_);
}

void MapView::setZoomLevel(double zoom, bool animated) {
    if (!std::isfinite(zoom)) return;
    if (animated) return animateTo(centre_, zoom, std::nullopt);
    stopMotion();
    setCamera(centre_, zoom);
}

// Limits that are not finite or are the wrong way round change nothing. The camera then goes
// through setCamera() so that a zoom now outside moves in: at zoom 15, limits of 3 and 12 bring it
// to 12 at once, without animation.
void MapView::setZoomLevelLimits(double minimum, double maximum) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || minimum > maximum) return;
    minZoom_ = std::max(0.0, minimum);
    maxZoom_ = std::min(double(MercatorProjection::kMaxZoom), maximum);
    setCamera(centre_, zoom_);
}

// The step counts from the zoom shown now, so a second call made when a move from 12 to 13 has
// reached 12.5 heads for 13.5. animateTo() cuts the target at the limit: from 17.5 under a limit
// of 18 the map stops at 18.
bool MapView::zoomIn() {
    if (zoom_ >= maxZoom_) return false;
    zoomAbout(bounds().center(), zoom_ + 1);
    return true;
}

bool MapView::zoomOut() {
    if (zoom_ <= minZoom_) return false;
    zoomAbout(bounds().center(), zoom_ - 1);
    return true;
}

// Notches turned while the last step still animates add to where it is going.
bool MapView::zoomByWheel(Point point, double steps) {
    if (!zoomEnabled_) return false;
    // Three quick notches from zoom 12 head for 13, 14 and 15. The running target is read before
    // animateTo() discards that motion, and as each target was clamped, notches past the limit do
    // not pile up.
    const bool zooming = motion_ && motion_->kind == Motion::Kind::Animation;
    zoomAbout(point, (zooming ? motion_->toZoom : zoom_) + steps);
    return true;
}

// Latitude falls as world y grows, hence top minus bottom but right minus left. The centre is the
// camera's own and, on a Mercator map, not in general the mean of the two edge latitudes.
CoordinateRegion MapView::region() const {
    const Rect world = camera().visibleWorld();
    const Coordinate2D topLeft = MercatorProjection::coordinate(world.origin);
    const Coordinate2D bottomRight = MercatorProjection::coordinate({world.maxX(), world.maxY()});
    return {centerCoordinate(),
            {topLeft.latitude - bottomRight.latitude, bottomRight.longitude - topLeft.longitude}};
}

void MapView::setRegion(const CoordinateRegion& region, bool animated) {
    const Point centre = MercatorProjection::worldPoint(region.center);
    const Size view = bounds().size;
    double zoom = zoom_;
    const CoordinateSpan& span = region.span;
    // A span or a view without a size gives no zoom to work out; then only the centre moves.
    if (span.latitudeDelta > 0 && span.longitudeDelta > 0 && view.width > 0 && view.height > 0) {
        // The full 360 degrees are kTileSize world points wide. A span of 36 degrees is a tenth of
        // that, so a view kTileSize points wide needs a scale of 10, which is zoom log2(10), about
        // 3.32.
        const double wide = span.longitudeDelta / 360 * MercatorProjection::kTileSize;
        // Mercator stretches latitude unevenly, so the two edges are projected one by one. Only y
        // is used, which makes the longitude of 0 irrelevant.
        const double north =
            MercatorProjection::worldPoint({region.center.latitude + span.latitudeDelta / 2, 0}).y;
        const double south =
            MercatorProjection::worldPoint({region.center.latitude - span.latitudeDelta / 2, 0}).y;
        // The smaller zoom fits the span in both directions. The floor of 1e-12 keeps the division
        // defined when both edges project to the same y.
        zoom =
            std::min(std::log2(view.width / wide), std::log2(view.height / std::max(south - north, 1e-12)));
    }
    if (!isFinite(centre) || !std::isfinite(zoom)) return;
    if (animated) return animateTo(centre, zoom, std::nullopt);
    stopMotion();
    setCamera(centre, zoom);
}

void MapView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

// Covers the pinch, the double tap and, through zoomEnabled_, the wheel. zoomIn(), zoomOut() and
// the zoom setters go on working.
void MapView::setZoomEnabled(bool enabled) {
    zoomEnabled_ = enabled;
    pinch_->setEnabled(enabled);
    doubleTap_->setEnabled(enabled);
}

// Camera points count from the top-left corner of the bounds, while the view's own coordinates
// start at the bounds' origin; adding that origin joins the two. convertPoint() takes the same
// steps backwards.
Point MapView::convertCoordinate(Coordinate2D coordinate, const View* toView) const {
    const Point inBounds = camera().viewPoint(MercatorProjection::worldPoint(coordinate));
    const Point own{inBounds.x + bounds().minX(), inBounds.y + bounds().minY()};
    return convertPointToView(own, toView);
}

Coordinate2D MapView::convertPoint(Point point, const View* fromView) const {
    const Point own = convertPointFromView(point, fromView);
    return MercatorProjection::coordinate(
        camera().worldPoint({own.x - bounds().minX(), own.y - bounds().minY()}));
}

// Every change of what the map looks at comes through here: the zoom within its limits, the middle on
// the world.
void MapView::setCamera(Point centre, double zoom) {
    zoom = std::clamp(zoom, minZoom_, maxZoom_);
    // Only the middle is held on the world, so near an edge part of the view can lie beyond it.
    centre = {std::clamp(centre.x, 0.0, MercatorProjection::kTileSize),
              std::clamp(centre.y, 0.0, MercatorProjection::kTileSize)};
    // An unchanged camera costs no layout and no tile requests.
    if (centre == centre_ && zoom == zoom_) return;
    centre_ = centre;
    zoom_ = zoom;
    cameraDidChange();
}

void MapView::cameraDidChange() {
    annotationPlane_->setNeedsLayout();
    calloutPlane_->setNeedsLayout();
    updateTiles();
}

void MapView::updateTiles() {
    // viewWillAppear() calls this again, so camera changes made off screen are caught up then.
    if (!appeared_) return;
    baseTiles_->update(camera());
    if (trafficEnabled_) trafficTiles_->update(camera());
}

// A tile's arrival changes the screen only where the tile lies (a stand-in drawn from it lies inside it
// too): the frame after it need not draw the rest of the screen again. A retry or a refresh falling due
// changes nothing there yet.
void MapView::tilesChanged(std::optional<TileKey> arrived) {
    updateTiles();
    std::optional<Rect> area;
    if (arrived) {
        // viewRect() counts from the corner of the bounds, so their origin is added before the
        // area is looked up on screen.
        const Rect tile = camera().viewRect(MercatorProjection::worldRect(*arrived));
        // Tiles are drawn with their edges snapped to device pixels, up to half a pixel further out.
        area = areaOnScreen(layer(), tile.offsetBy(bounds().minX(), bounds().minY()).insetBy(-1, -1));
    }
    ChangedAreas::shared().markOnlyChange(area);
}

bool MapView::hasAllTiles() const {
    return baseTiles_->hasAllTiles(camera()) && (!trafficEnabled_ || trafficTiles_->hasAllTiles(camera()));
}

// Motion on the clock

void MapView::animateTo(Point centre, double zoom, std::optional<Point> anchor) {
    stopMotion();
    zoom = std::clamp(zoom, minZoom_, maxZoom_);
    const double now = RunLoop::main().now();
    Motion motion{Motion::Kind::Animation, centre_, centre, zoom_, zoom, anchor, {}, now, now};
    if (anchor) motion.anchorWorld = camera().worldPoint(*anchor);
    motion_ = motion;
    frameTimer_ = RunLoop::main().addTimer(kFrameInterval, true, [this] { stepMotion(); });
}

void MapView::zoomAbout(Point anchor, double zoom) {
    animateTo(centre_, zoom, anchor);
}

// A flung map goes on the way the finger went, closing a fixed share of the remaining way each second.
void MapView::glide(Point velocity) {
    stopMotion();
    const double scale = camera().scale();
    // A speed v that decays at rate r covers v / r in all: 600 points a second at rate 3 carry the
    // map 200 view points, at zoom 12 (scale 4096) about 0.049 world points. The sign is negative
    // because the camera moves against the finger.
    const Point target{centre_.x - velocity.x / kDecelerationRate / scale,
                       centre_.y - velocity.y / kDecelerationRate / scale};
    const double now = RunLoop::main().now();
    motion_ = Motion{Motion::Kind::Glide, centre_, target, zoom_, zoom_, std::nullopt, {}, now, now};
    frameTimer_ = RunLoop::main().addTimer(kFrameInterval, true, [this] { stepMotion(); });
}

void MapView::stepMotion() {
    if (!motion_) return stopMotion();
    Motion& motion = *motion_;
    const double now = RunLoop::main().now();
    bool arrived = false;
    if (motion.kind == Motion::Kind::Glide) {
        // The share closed depends on the time passed, not on the number of frames: 1/60 second
        // closes 1 - exp(-0.05), about 4.9 percent, and one late step of 1/30 closes as much as
        // two on time.
        const Point next =
            lerp(centre_, motion.toCentre, 1 - std::exp(-kDecelerationRate * (now - motion.lastStep)));
        motion.lastStep = now;
        const double left =
            std::hypot(next.x - motion.toCentre.x, next.y - motion.toCentre.y) * camera().scale();
        arrived = left < kRestDistance;
        setCamera(arrived ? motion.toCentre : next, zoom_);
    } else {
        // A late frame is held at 1, so the move does not overshoot its target.
        const double fraction = std::min(1.0, (now - motion.start) / kAnimationDuration);
        const double eased = animationCurveProgress(AnimationCurve::EaseInOut, fraction);
        const double zoom = motion.fromZoom + (motion.toZoom - motion.fromZoom) * eased;
        Point centre = lerp(motion.fromCentre, motion.toCentre, eased);
        if (motion.anchor) {
            // The world point under the anchor stays there while the scale changes.
            const double scale = std::exp2(zoom);
            const Point middle = bounds().center();
            // Solves the camera's view point formula for the centre. With the anchor 100 points
            // right of the middle, the centre lies 100 / 4096 world points left of the anchored
            // point at zoom 12, and 100 / 8192 at zoom 13.
            centre = {motion.anchorWorld.x - (motion.anchor->x - middle.x) / scale,
                      motion.anchorWorld.y - (motion.anchor->y - middle.y) / scale};
        }
        setCamera(centre, zoom);
        arrived = fraction >= 1;
    }
    if (!arrived) return;
    // The motion is cleared before the delegate hears of it, so isMoving() is false inside the
    // call and a new motion started there is not cancelled afterwards. The argument true marks the
    // end of a timed motion; gestures pass false.
    stopMotion();
    if (delegate_) delegate_->regionDidChange(*this, true);
}

// Leaves the camera where the last step put it and tells the delegate nothing. A frameTimer_ of 0
// means that no timer runs.
void MapView::stopMotion() {
    motion_.reset();
    if (frameTimer_) RunLoop::main().cancel(frameTimer_);
    frameTimer_ = 0;
}

// Gestures

// The world point under the finger stays under it, from the moment it touched down.
void MapView::panChanged() {
    switch (pan_->state()) {
        case GestureState::Began:
            stopMotion();
            // Taking hold of the map ends following; otherwise the next fix would pull the map
            // back to the user.
            if (trackingMode_ == UserTrackingMode::Follow) trackingMode_ = UserTrackingMode::None;
            [[fallthrough]];
        case GestureState::Changed: {
            const Point moved = pan_->translationInView(this);
            // Zeroing the translation makes each call see only the movement since the last one.
            // The move is then added to the present centre, so a pinch running alongside can shift
            // the centre too without being undone.
            pan_->setTranslation({0, 0}, this);
            lastPanMove_ = RunLoop::main().now();
            const double scale = camera().scale();
            setCamera({centre_.x - moved.x / scale, centre_.y - moved.y / scale}, zoom_);
            return;
        }
        case GestureState::Ended: {
            const bool rested = RunLoop::main().now() - lastPanMove_ > kRestTime;
            const Point velocity = rested ? Point{} : pan_->velocityInView(this);
            // A fling during a pinch would drag the map away under the fingers, so the delegate is
            // told at once instead. When a glide does start, the report is left to stepMotion().
            if (std::hypot(velocity.x, velocity.y) > 0 && pinch_->state() == GestureState::Possible) {
                glide(velocity);
            } else if (delegate_) {
                delegate_->regionDidChange(*this, false);
            }
            return;
        }
        case GestureState::Cancelled:
            if (delegate_) delegate_->regionDidChange(*this, false);
            return;
        default:
            return;
    }
}

// The zoom follows the fingers' distance, and the world point between them stays between them.
void MapView::pinchChanged() {
    switch (pinch_->state()) {
        case GestureState::Began:
            stopMotion();
            pinchStartZoom_ = zoom_;
            return;
        case GestureState::Changed: {
            // Written as a negation so that NaN is turned away along with zero and negative
            // scales, none of which has a usable logarithm.
            if (!(pinch_->scale() > 0)) return;
            const Point anchor = pinch_->locationInView(this);
            const Point anchorWorld = camera().worldPoint(anchor);
            // The scale is applied to the zoom at the pinch's start: from 12, a scale of 2 gives
            // 13 and 0.5 gives 11. Clamping comes before the centre is worked out; otherwise the
            // map would slide at a limit while the fingers go on spreading.
            const double zoom = std::clamp(pinchStartZoom_ + std::log2(pinch_->scale()), minZoom_, maxZoom_);
            const double scale = std::exp2(zoom);
            const Point middle = bounds().center();
            setCamera({anchorWorld.x - (anchor.x - middle.x) / scale,
                       anchorWorld.y - (anchor.y - middle.y) / scale},
                      zoom);
            return;
        }
        case GestureState::Ended:
        case GestureState::Cancelled:
            if (delegate_) delegate_->regionDidChange(*this, false);
            return;
        default:
            return;
    }
}

void MapView::doubleTapped() {
    // At the upper limit the tap does nothing, and less than a step below it animateTo() shortens
    // the step.
    if (zoom_ < maxZoom_) zoomAbout(doubleTap_->locationInView(this), zoom_ + 1);
}

// Appearing and disappearing

void MapView::viewWillAppear() {
    // The early return keeps mapShown() and mapHidden() paired when the call is repeated. The flag
    // must be set before updateTiles(), which does nothing while it is false.
    if (appeared_) return;
    appeared_ = true;
    TileCache::shared().mapShown();
    if (showsUserLocation_) startLocating();
    updateTiles();
}

void MapView::viewWillDisappear() {
    if (!appeared_) return;
    appeared_ = false;
    // A move cut short here stays where it was and is not reported to the delegate.
    stopMotion();
    stopLocating();
    baseTiles_->suspend();
    trafficTiles_->suspend();
    TileCache::shared().mapHidden();
}

void MapView::setTrafficEnabled(bool enabled) {
    if (trafficEnabled_ == enabled) return;
    trafficEnabled_ = enabled;
    if (enabled) {
        // Off screen this asks for nothing; the traffic tiles are then requested when the map
        // appears.
        updateTiles();
    } else {
        trafficTiles_->suspend();
    }
}

// Locating

void MapView::setShowsUserLocation(bool shows) {
    if (showsUserLocation_ == shows) return;
    showsUserLocation_ = shows;
    if (shows) {
        // Off screen only the wish is stored, and viewWillAppear() starts the locating.
        if (appeared_) startLocating();
    } else {
        stopLocating();
        if (selected_ == userLocation_) deselectAnnotation(userLocation_, false);
        // The node is empty when no view was made for the dot, and the removal is then skipped.
        if (const auto dot = views_.extract(userLocation_.get())) dot.mapped()->removeFromSuperview();
        // Forgetting the fix makes the next one count as the first again in updateLocationData().
        userLocation_->setLocation(std::nullopt);
    }
    annotationPlane_->setNeedsLayout();
}

void MapView::setUserTrackingMode(UserTrackingMode mode) {
    trackingMode_ = mode;
    // Without a fix nothing moves yet; the first one to arrive centres the map through
    // updateLocationData().
    if (mode == UserTrackingMode::Follow && userLocation_->location())
        setCenterCoordinate(userLocation_->coordinate(), true);
}

void MapView::startLocating() {
    // Created on first use and kept afterwards, so a map that never shows the user has no location
    // manager.
    if (!locationManager_)
        locationManager_ = std::make_unique<LocationManager>(static_cast<LocationManagerDelegate*>(this));
    locationManager_->startUpdatingLocation();
    userLocation_->setUpdating(true);
}

void MapView::stopLocating() {
    if (locationManager_) locationManager_->stopUpdatingLocation();
    userLocation_->setUpdating(false);
}

// The device reports WGS-84; the map draws in its own system.
void MapView::didUpdateLocations(LocationManager&, const std::vector<Location>& locations) {
    // A fix delivered after the dot was switched off is dropped, so it cannot restore the position
    // just cleared.
    if (locations.empty() || !showsUserLocation_) return;
    Location fix = locations.back();
    // Converted here and not in updateLocationData(), which also takes fixes already in GCJ-02 and
    // would shift those twice.
    fix.coordinate = wgs84ToGcj02(fix.coordinate);
    UserLocation update;
    update.setLocation(fix);
    updateLocationData(update);
    if (delegate_) delegate_->didUpdateUserLocation(*this, *userLocation_);
}

void MapView::didFailWithError(LocationManager&, LocationError error) {
    if (delegate_) delegate_->didFailToLocateUser(*this, error);
}

void MapView::updateLocationData(const UserLocation& update) {
    if (!update.location()) return;
    // Read before the new fix is stored, which would make it false. When following, the first fix
    // jumps to the user and later ones animate.
    const bool first = !userLocation_->location();
    userLocation_->setLocation(update.location());
    annotationPlane_->setNeedsLayout();
    calloutPlane_->setNeedsLayout();
    if (trackingMode_ == UserTrackingMode::Follow) setCenterCoordinate(userLocation_->coordinate(), !first);
}

// Drawing

void MapView::layoutSubviews() {
    const Rect plane = Rect{{0, 0}, bounds().size};
    annotationPlane_->setFrame(plane);
    calloutPlane_->setFrame(plane);
    annotationPlane_->setNeedsLayout();
    calloutPlane_->setNeedsLayout();
    // A new size shows other tiles even with centre and zoom unchanged, a case that setCamera()
    // does not see.
    updateTiles();
}

void MapView::drawContent(cairo_t* context) const {
    // One camera serves the whole drawing, so the tiles, the traffic and the circle line up. The
    // translation lets them draw in coordinates that count from the corner of the bounds.
    const MapCamera now = camera();
    cairo_save(context);
    cairo_translate(context, bounds().minX(), bounds().minY());
    baseTiles_->draw(context, now, true);
    if (trafficEnabled_) trafficTiles_->draw(context, now, false);
    if (showsUserLocation_) drawAccuracyCircle(context, now);
    cairo_restore(context);
}

void MapView::drawAccuracyCircle(cairo_t* context, const MapCamera& camera) const {
    const auto& fix = userLocation_->location();
    if (!fix || !(fix->horizontalAccuracy > 0)) return;
    const Point at = camera.viewPoint(MercatorProjection::worldPoint(fix->coordinate));
    // Metres become world points at the fix's latitude, then view points. Where a world point
    // spans 100,000 metres, an accuracy of 100 metres is 0.001 world points, about 4.1 points on
    // screen at zoom 12.
    const double radius = fix->horizontalAccuracy /
                          MercatorProjection::metresPerWorldPoint(fix->coordinate.latitude) * camera.scale();
    // A circle of less than one point in radius is left out.
    if (!isFinite(at) || !std::isfinite(radius) || radius < 1) return;
    cairo_arc(context, at.x, at.y, radius, 0, 2 * std::numbers::pi);
    cairo_set_source_rgba(context, kAccuracyBlue.red, kAccuracyBlue.green, kAccuracyBlue.blue, 0.12);
    // Keeps the path, which a plain fill would clear, for the outline stroked next.
    cairo_fill_preserve(context);
    cairo_set_source_rgba(context, kAccuracyBlue.red, kAccuracyBlue.green, kAccuracyBlue.blue, 0.35);
    cairo_set_line_width(context, 1);
    cairo_stroke(context);
}

}  // namespace platform
