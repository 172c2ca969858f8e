#pragma once
#include "platform/core/Bytes.h"

#include <cstdint>
#include <string>

namespace sampleserver {

// A made-up roadside photo as a driver's or a patrol's phone would take it: the road running into the
// distance, a vehicle on it, and a strip with the place and a caption. The seed varies the vehicle
// and the light, so two photos of one place differ. JPEG bytes.
platform::Bytes scenePhoto(const std::string& place, const std::string& caption, std::uint64_t seed);

}  // namespace sampleserver
