#pragma once
#include "platform/core/Coordinate.h"

#include <any>
#include <memory>

// One check point of navigation mode: a position, the radius within which the device detects it, and the
// half-angle of the cone ahead of the device within which it counts. It carries an object for its owner.
class NaviCheckPointEty {
public:
    static std::shared_ptr<NaviCheckPointEty> createNewWithCoor(platform::Coordinate2D coor,
                                                                float checkDistence);

    platform::Coordinate2D locationCoor;
    float checkDistence = 0;  // metres
    float checkJiaoDu = 0;    // degrees; 0 means never detected
    std::any bringObj;
};
