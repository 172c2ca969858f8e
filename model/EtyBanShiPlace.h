#pragma once
#include "platform/core/Json.h"

// The fields every service-office record carries; the office classes derive from it so that their
// lists keep distinct types while one reader fills all four. Fields hold the server's values as they
// came: a null stays null and a missing key leaves the field absent.
class EtyBanShiPlace {
public:
    platform::Json address;   // street address
    platform::Json etyid;     // id of the place
    platform::Json latitude;  // degrees, as decimal text
    platform::Json longitude;
    platform::Json name;      // a brigade's name is sent back to ask for its squadrons
    platform::Json phone;     // several numbers are separated by ","
    platform::Json postcode;  // postal code
    platform::Json region;    // district name
};
