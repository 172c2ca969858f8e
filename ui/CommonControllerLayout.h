#pragma once

namespace platform {
class NibObjects;
}

// The interface file "CommonController": a screen-sized view with a CommonNavigationBar at its top,
// named "naviBar".
void buildCommonControllerLayout(platform::NibObjects& objects);
