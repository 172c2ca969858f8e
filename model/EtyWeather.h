#pragma once
#include "platform/core/Json.h"

// The weather of the served city on the home page. Fields hold the server's values under the
// same-named keys of "weatherinfo", as they came.
class EtyWeather {
public:
    platform::Json city;
    platform::Json cityid;
    platform::Json temp1;  // the home page shows temp1 and temp2 joined by "-"
    platform::Json temp2;
    platform::Json weather;  // the icon comes from the part before "转"
    platform::Json img1;     // weather picture names
    platform::Json img2;
    platform::Json ptime;  // publish time
};
