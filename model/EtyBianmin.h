#pragma once
#include "platform/core/Json.h"

#include <memory>
#include <vector>

// A convenience point of one kind (congestion, waterlogging, quick-claim or violation-capture point).
// Fields hold the server's values as they came.
class EtyBianmin {
public:
    platform::Json address;  // street address
    platform::Json idString;
    platform::Json latitude;  // degrees, as decimal text
    platform::Json longitude;
    platform::Json name;
    platform::Json phone;  // telephone text
};

using EtyBianminList = std::vector<std::shared_ptr<EtyBianmin>>;
