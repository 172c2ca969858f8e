#pragma once
#include "model/EtyTrafficEyes.h"

#include <string>

// One region (district) of the enforcement-camera list: its name and its cameras in data-set order.
struct ItemMoreEyeViewRegionItem {
    std::string regionName;  // empty for cameras without a region
    EtyTrafficEyesList eyesArray;
};
