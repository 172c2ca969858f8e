/*
 * Keeps what a map marker is drawn from: its image, centre offset, callout and selection. A new
 * image or offset asks the superview for layout, where the marker is placed anew, and a new
 * selection state goes to a hook for subclasses. The callout is made on first request and then
 * kept.
 */
#include "platform/services/map/AnnotationView.h"

#include "platform/services/map/Annotation.h"
#include "platform/services/map/CalloutView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageDrawing.h"

namespace platform {

AnnotationView::AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : annotation_(std::move(annotation)), reuseIdentifier_(std::move(reuseIdentifier)) {}

AnnotationView::~AnnotationView() = default;

void AnnotationView::setImage(std::shared_ptr<const Image> image) {
    image_ = std::move(image);
    if (!image_) return;
    const Size size = pointSize(*image_);
    setBounds(Rect{bounds().origin, size});
    // The map places the view by its centre; a new size must not move it until the map does.
    if (superview()) superview()->setNeedsLayout();
}

void AnnotationView::setCenterOffset(Point offset) {
    centerOffset_ = offset;
    if (superview()) superview()->setNeedsLayout();
}

std::shared_ptr<CalloutView> AnnotationView::calloutView() const {
    // A maker that returned null is asked again on the next call.
    if (!calloutView_ && calloutMaker_) calloutView_ = calloutMaker_();
    return calloutView_;
}

void AnnotationView::setCalloutView(std::shared_ptr<CalloutView> callout) {
    calloutView_ = std::move(callout);
    // Without this, a null callout set here would be replaced by the old maker's at the next
    // request.
    calloutMaker_ = nullptr;
}

void AnnotationView::setCalloutViewMaker(std::function<std::shared_ptr<CalloutView>()> maker) {
    calloutView_.reset();
    calloutMaker_ = std::move(maker);
}

void AnnotationView::setSelected(bool selected, bool animated) {
    // Keeps selectionDidChange() to real changes of state.
    if (selected_ == selected) return;
    selected_ = selected;
    selectionDidChange(animated);
}

void AnnotationView::drawContent(cairo_t* context) const {
    if (image_) drawImage(context, *image_, bounds());
}

}  // namespace platform
