/*
 * Builds a check point from a position and radius; its half-angle stays 0 until the caller sets
 * it.
 */
#include "cameras/NaviCheckPointEty.h"

std::shared_ptr<NaviCheckPointEty> NaviCheckPointEty::createNewWithCoor(platform::Coordinate2D coor,
                                                                        float checkDistence) {
    auto point = std::make_shared<NaviCheckPointEty>();
    point->locationCoor = coor;
    point->checkDistence = checkDistence;
    return point;
}
