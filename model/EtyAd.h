#pragma once
#include "platform/core/Json.h"

// A home-page advertisement: a news item shown in the carousel. Fields hold the server's values under
// the same-named keys, as they came.
class EtyAd {
public:
    platform::Json newsid;
    platform::Json newstitle;  // caption under the carousel picture
    platform::Json newssimple;
    platform::Json url;           // page opened when the picture is tapped
    platform::Json featureimage;  // address of the carousel picture
    platform::Json publishtime;
};
