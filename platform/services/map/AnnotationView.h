#pragma once
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Annotation;
class CalloutView;
class Image;

// What a map shows for one annotation: by default an image centred on the annotation's point, moved by
// the centre offset. Selected, it may show a callout above itself: the app's own callout view, or one
// with the annotation's title and subtitle and the accessory views either side. Subclass it to draw
// more (a pulsing halo sits well in its layer, behind the image).
class AnnotationView : public View {
public:
    explicit AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier = {});
    ~AnnotationView() override;

    const std::shared_ptr<Annotation>& annotation() const { return annotation_; }
    // A view the map gives back for reuse shows the annotation its delegate sets here.
    void setAnnotation(std::shared_ptr<Annotation> annotation) { annotation_ = std::move(annotation); }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    std::shared_ptr<const Image> image() const { return image_; }
    // The view takes the image's size (in points), keeping its centre.
    void setImage(std::shared_ptr<const Image> image);
    // Points from the annotation's point to the view's centre; (0, -h/2) stands the view on the point.
    Point centerOffset() const { return centerOffset_; }
    void setCenterOffset(Point offset);

    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool can) { canShowCallout_ = can; }
    // A callout of the app's own making, shown in place of the title-and-subtitle one: given made, or
    // made when first asked for, as most markers are never selected.
    std::shared_ptr<CalloutView> calloutView() const;
    void setCalloutView(std::shared_ptr<CalloutView> callout);
    void setCalloutViewMaker(std::function<std::shared_ptr<CalloutView>()> maker);
    // Views at the sides of the title-and-subtitle callout; a control there reports its taps to the map's
    // delegate.
    const std::shared_ptr<View>& leftCalloutAccessoryView() const { return leftAccessory_; }
    void setLeftCalloutAccessoryView(std::shared_ptr<View> view) { leftAccessory_ = std::move(view); }
    const std::shared_ptr<View>& rightCalloutAccessoryView() const { return rightAccessory_; }
    void setRightCalloutAccessoryView(std::shared_ptr<View> view) { rightAccessory_ = std::move(view); }

    // A disabled view is not selected by a tap.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }

    // The image over the bounds.
    void drawContent(cairo_t* context) const override;

protected:
    // After the map selected or deselected the view's annotation.
    virtual void selectionDidChange(bool /*animated*/) {}

private:
    friend class MapView;
    void setSelected(bool selected, bool animated);

    std::shared_ptr<Annotation> annotation_;
    std::string reuseIdentifier_;
    std::shared_ptr<const Image> image_;
    Point centerOffset_;
    bool canShowCallout_ = true;
    mutable std::shared_ptr<CalloutView> calloutView_;
    std::function<std::shared_ptr<CalloutView>()> calloutMaker_;
    std::shared_ptr<View> leftAccessory_;
    std::shared_ptr<View> rightAccessory_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace platform
