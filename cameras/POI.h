#pragma once
#include "model/EtyTrafficEyes.h"
#include "platform/services/map/Annotation.h"

#include <memory>
#include <string>

// A point of the enforcement-camera map: the camera it shows, and the region section (`tag`) whose
// list holds it, so a callout can lead back to its row.
class POI : public platform::Annotation {
public:
    explicit POI(platform::Coordinate2D coords) : coordinate_(coords) {}
    static std::shared_ptr<POI> initWithCoords(platform::Coordinate2D coords) {
        return std::make_shared<POI>(coords);
    }

    platform::Coordinate2D coordinate() const override { return coordinate_; }
    std::string title() const override { return titleText; }
    std::string subtitle() const override { return subtitleText; }

    std::string titleText;
    std::string subtitleText;
    std::string imagePath;
    std::string eventID;
    int tag = 0;
    std::shared_ptr<EtyTrafficEyes> attachObj;

private:
    platform::Coordinate2D coordinate_;
};
