#pragma once
#include "platform/services/map/MapViewDelegate.h"
#include "ui/CommonView.h"

#include <memory>

namespace platform {
class MapView;
}
class EtyBianmin;
class PoiAnnotation;

// "查看地图": one convenience place on a map of its own at zoom 16, with the user's position and the
// place's callout above its marker.
class ItemConvientMapView : public CommonView, private platform::MapViewDelegate {
public:
    static constexpr const char* kClassName = "ItemConvientMapView";
    static constexpr double kZoomLevel = 16;

    // Null for no place or without the interface file.
    static std::shared_ptr<ItemConvientMapView> initViewWithEty(std::shared_ptr<EtyBianmin> place);
    ~ItemConvientMapView() override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    std::shared_ptr<platform::MapView> mapV;
    std::shared_ptr<PoiAnnotation> placeAn;  // none when the place has no usable position

    std::shared_ptr<platform::AnnotationView> viewForAnnotation(
        platform::MapView& map, const std::shared_ptr<platform::Annotation>& annotation) override;

private:
    void buildMap(std::shared_ptr<EtyBianmin> place);
};
