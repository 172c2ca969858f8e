#pragma once
#include "platform/core/RunLoop.h"
#include "platform/services/LocationManager.h"
#include "platform/services/map/Annotation.h"
#include "platform/services/map/AnnotationIndex.h"
#include "platform/services/map/CoordinateRegion.h"
#include "platform/services/map/MapCamera.h"
#include "platform/ui/view/View.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class AnnotationView;
class CalloutView;
class MapViewDelegate;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class TapGestureRecognizer;
class TileLayer;
class UserLocation;

enum class UserTrackingMode { None, Follow };

// A slippy map: Web-Mercator tiles of the configured tile server (TileSource) in the map's coordinate
// system, GCJ-02, with a switchable traffic layer over them; annotations with views the delegate chooses,
// a callout for the selected one, and the user's position as a blue dot in its accuracy circle. A finger
// drags the map and flings it on, two fingers pinch it about their middle, a double tap zooms in a step
// about the tap, and a tap where nothing is reports the coordinate under it. Glides and animated moves run
// on the main run loop's clock. Main thread only.
class MapView : public View, private LocationManagerDelegate {
public:
    static constexpr double kAnimationDuration = 0.35;  // animated centring, zoom steps, double taps
    static constexpr double kDecelerationRate = 3;      // share of its speed a flung map loses per second
    static constexpr double kAnnotationMargin = 64;     // annotations get their views this far off screen
    // Up to this many annotations in sight are all shown; past it, the top-most of each marker-sized cell.
    static constexpr std::size_t kAnnotationsShownInFull = 400;
    static constexpr std::size_t kReusableViewsKept = 400;  // of each reuse identifier

    explicit MapView(Rect frame = {});
    ~MapView() override;

    // Where the map looks. Zoom levels are floats within the limits; one step doubles the scale.
    Coordinate2D centerCoordinate() const;
    void setCenterCoordinate(Coordinate2D coordinate, bool animated = false);
    double zoomLevel() const { return zoom_; }
    void setZoomLevel(double zoom, bool animated = false);
    double minZoomLevel() const { return minZoom_; }
    double maxZoomLevel() const { return maxZoom_; }
    void setZoomLevelLimits(double minimum, double maximum);
    // One step in or out about the middle, animated; false when the map is at its limit already.
    bool zoomIn();
    bool zoomOut();
    // A desktop's Ctrl+wheel: one zoom step a notch, about the pointer.
    bool zoomByWheel(Point point, double steps) override;
    // The region shown; setting one shows at least its whole span, about its centre.
    CoordinateRegion region() const;
    void setRegion(const CoordinateRegion& region, bool animated = false);
    MapCamera camera() const { return {centre_, zoom_, bounds().size}; }
    bool isMoving() const { return motion_.has_value(); }  // a glide or an animated move is under way

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool isZoomEnabled() const { return zoomEnabled_; }
    void setZoomEnabled(bool enabled);

    // Between map coordinates and the points of a view (null: the window).
    Point convertCoordinate(Coordinate2D coordinate, const View* toView) const;
    Coordinate2D convertPoint(Point point, const View* fromView) const;

    // The real-time traffic layer over the map.
    bool isTrafficEnabled() const { return trafficEnabled_; }
    void setTrafficEnabled(bool enabled);

    // The user's position: the map locates on its own while it shows it, and takes fixes of the map's
    // location service too (updateLocationData), both in the map's coordinate system.
    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool shows);
    const std::shared_ptr<UserLocation>& userLocation() const { return userLocation_; }
    UserTrackingMode userTrackingMode() const { return trackingMode_; }
    void setUserTrackingMode(UserTrackingMode mode);
    void updateLocationData(const UserLocation& update);

    // Annotations, held by identity: adding one that is on the map already changes nothing. The map reads
    // an annotation's coordinate when it is added: to move one, remove it and add it again.
    void addAnnotation(std::shared_ptr<Annotation> annotation);
    void addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
    // Annotations prepared on any thread (AnnotationIndex::prepare, for annotationCell()): a batch of
    // many thousands then costs the main thread little.
    void addAnnotations(AnnotationIndex::Batch batch);
    template <std::derived_from<Annotation> T>
    void addAnnotations(const std::vector<std::shared_ptr<T>>& annotations) {
        addAnnotations(std::vector<std::shared_ptr<Annotation>>(annotations.begin(), annotations.end()));
    }
    void removeAnnotation(const std::shared_ptr<Annotation>& annotation);
    void removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
    template <std::derived_from<Annotation> T>
    void removeAnnotations(const std::vector<std::shared_ptr<T>>& annotations) {
        removeAnnotations(std::vector<std::shared_ptr<Annotation>>(annotations.begin(), annotations.end()));
    }
    // In the order they were added, the user's position last while it is shown.
    std::vector<std::shared_ptr<Annotation>> annotations() const;
    // The annotation's view while the map has one for it (in sight or nearly, or selected); null otherwise.
    AnnotationView* viewForAnnotation(const Annotation& annotation) const;
    // A view the map took off the screen, for the delegate to show another annotation with
    // (setAnnotation); null when none with this reuse identifier waits.
    std::shared_ptr<AnnotationView> dequeueReusableAnnotationView(const std::string& identifier);
    // The views the map holds, for the host and tests: those it shows or soon may, and those for reuse.
    std::size_t annotationViewsHeld() const;
    // The size of the annotations' markers, in points: where more annotations are in sight than are shown
    // in full, each cell this size shows only its top-most.
    Size annotationCell() const { return annotations_.cell(); }
    void setAnnotationCell(Size cell);

    // One annotation is selected at a time; its view may show a callout.
    void selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated);
    void deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated);
    std::vector<std::shared_ptr<Annotation>> selectedAnnotations() const;
    CalloutView* shownCallout() const { return callout_.get(); }

    // The screen's appearing and disappearing: a map off screen loads no tiles and does not locate.
    void viewWillAppear();
    void viewWillDisappear();

    MapViewDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }

    // The tile layers, for the host and tests: what is loading, and whether the screen is complete.
    const TileLayer& baseTiles() const { return *baseTiles_; }
    const TileLayer& trafficTiles() const { return *trafficTiles_; }
    bool hasAllTiles() const;  // of every layer shown

    void layoutSubviews() override;
    // The tiles, the traffic over them and the user's accuracy circle; annotations are subviews above.
    void drawContent(cairo_t* context) const override;

private:
    class Plane;
    struct Motion {
        enum class Kind { Glide, Animation } kind;
        Point fromCentre, toCentre;
        double fromZoom = 0, toZoom = 0;
        std::optional<Point> anchor;  // a view point that stays over the same world point
        Point anchorWorld;
        double start = 0;
        double lastStep = 0;
    };

    // Camera.
    void setCamera(Point centre, double zoom);
    void cameraDidChange();
    void animateTo(Point centre, double zoom, std::optional<Point> anchor);
    void zoomAbout(Point anchor, double zoom);
    void glide(Point velocity);
    void stepMotion();
    void stopMotion();
    void updateTiles();
    void tilesChanged(std::optional<TileKey> arrived);

    // Gestures.
    void panChanged();
    void pinchChanged();
    void tapped();
    void doubleTapped();

    // Annotations.
    bool holds(const Annotation& annotation) const;
    void layoutAnnotationViews();
    std::shared_ptr<AnnotationView> makeView(const std::shared_ptr<Annotation>& annotation);
    bool placeView(AnnotationView& view, Point at) const;
    void recycle(const std::shared_ptr<AnnotationView>& view);
    void arrangeAnnotationViews(const std::vector<std::shared_ptr<AnnotationView>>& order);
    AnnotationView* selectedView() const;
    void showCallout(const std::shared_ptr<AnnotationView>& view, bool animated);
    void hideCallout();
    void positionCallout();

    // Locating.
    void startLocating();
    void stopLocating();
    void didUpdateLocations(LocationManager& manager, const std::vector<Location>& locations) override;
    void didFailWithError(LocationManager& manager, LocationError error) override;
    void drawAccuracyCircle(cairo_t* context, const MapCamera& camera) const;

    Point centre_;
    double zoom_ = 12;
    double minZoom_ = 3;
    double maxZoom_ = 18;
    std::optional<Motion> motion_;
    TimerId frameTimer_ = 0;
    double lastPanMove_ = 0;
    double pinchStartZoom_ = 0;
    bool scrollEnabled_ = true;
    bool zoomEnabled_ = true;
    bool appeared_ = true;

    std::shared_ptr<TileLayer> baseTiles_;
    std::shared_ptr<TileLayer> trafficTiles_;
    bool trafficEnabled_ = false;

    std::shared_ptr<Plane> annotationPlane_;
    std::shared_ptr<Plane> calloutPlane_;
    AnnotationIndex annotations_;
    // The views the map has made, by annotation: those in sight or nearly, the selected one's, the user's.
    std::unordered_map<const Annotation*, std::shared_ptr<AnnotationView>> views_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<AnnotationView>>> reusable_;
    std::shared_ptr<Annotation> selected_;
    std::shared_ptr<CalloutView> callout_;
    std::vector<std::shared_ptr<View>> wiredAccessories_;

    std::shared_ptr<UserLocation> userLocation_;
    bool showsUserLocation_ = false;
    UserTrackingMode trackingMode_ = UserTrackingMode::None;
    std::unique_ptr<LocationManager> locationManager_;

    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<PinchGestureRecognizer> pinch_;
    std::shared_ptr<TapGestureRecognizer> tap_;
    std::shared_ptr<TapGestureRecognizer> doubleTap_;
    MapViewDelegate* delegate_ = nullptr;
};

}  // namespace platform
