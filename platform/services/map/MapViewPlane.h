#pragma once
#include "platform/services/map/MapView.h"

namespace platform {

// A full-size sheet of the map's subviews, one for the annotation views and one above it for the callout:
// it has the map place what it holds whenever it lays out, and lets touches through where it holds nothing.
class MapView::Plane : public View {
public:
    Plane(MapView& map, bool holdsAnnotations) : map_(map), holdsAnnotations_(holdsAnnotations) {}

    void layoutSubviews() override {
        if (holdsAnnotations_) {
            map_.layoutAnnotationViews();
        } else {
            map_.positionCallout();
        }
    }
    View* hitTest(Point point) override {
        View* hit = View::hitTest(point);
        return hit == this ? nullptr : hit;
    }

private:
    MapView& map_;
    bool holdsAnnotations_;
};

}  // namespace platform
