/*
 * Draws the user's position as a fixed-size dot, with the pulse left to a halo sublayer that the
 * constructor sets up once.
 */
#include "platform/services/map/UserLocationView.h"

#include "platform/ui/animation/HaloLayer.h"

#include <cairo.h>

#include <numbers>

namespace platform {

namespace {

const Color kUserBlue = Color::fromRGBA255(20, 126, 251);

}  // namespace

UserLocationView::UserLocationView(std::shared_ptr<Annotation> userLocation)
    : AnnotationView(std::move(userLocation)), halo_(std::make_shared<HaloLayer>()) {
    setBounds(Rect::make(0, 0, kDotDiameter, kDotDiameter));
    halo_->setRadius(kHaloRadius);
    halo_->setColor({kUserBlue.red, kUserBlue.green, kUserBlue.blue, 0.35});
    halo_->setPulseDuration(2.5);
    // The middle of the dot, (11, 11); the halo's radius of 30 reaches well past the 22-point
    // bounds.
    halo_->setPosition({kDotDiameter / 2, kDotDiameter / 2});
    layer().addSublayer(halo_);
}

void UserLocationView::drawContent(cairo_t* context) const {
    const Point middle = bounds().center();
    cairo_arc(context, middle.x, middle.y, kDotDiameter / 2, 0, 2 * std::numbers::pi);
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_fill(context);
    // Painted over the white disc: radius 8 on radius 11 leaves a ring 3 points wide.
    cairo_arc(context, middle.x, middle.y, kDotDiameter / 2 - 3, 0, 2 * std::numbers::pi);
    cairo_set_source_rgb(context, kUserBlue.red, kUserBlue.green, kUserBlue.blue);
    cairo_fill(context);
}

}  // namespace platform
