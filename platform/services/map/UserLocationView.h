#pragma once
#include "platform/services/map/AnnotationView.h"

namespace platform {

class HaloLayer;

// The map's own look for the user's position: a blue dot in a white ring, with a halo pulsing behind it.
// The accuracy circle around it is drawn by the map, under every annotation.
class UserLocationView : public AnnotationView {
public:
    static constexpr double kDotDiameter = 22;
    static constexpr double kHaloRadius = 30;

    explicit UserLocationView(std::shared_ptr<Annotation> userLocation);

    const std::shared_ptr<HaloLayer>& halo() const { return halo_; }
    void drawContent(cairo_t* context) const override;

private:
    std::shared_ptr<HaloLayer> halo_;
};

}  // namespace platform
