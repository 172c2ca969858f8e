#pragma once
#include "platform/core/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sampleserver {

struct CityCamera;
struct CityRamp;
struct EnforcementCamera;

// The city's cameras, enforcement cameras and ramps as the server's answers carry them, with picture
// addresses under `baseUrl` and coordinates as "%f" texts.

// "roadname", "poiname", "poiid", "imagepathfull", "imagepathsimple", "longitude", "latitude" and
// "modified", the minute of the newest picture.
platform::Json cameraRecord(const std::string& baseUrl, const CityCamera& camera, std::int64_t minute);
// The same for each camera, in the order given.
platform::Json cameraRecords(const std::string& baseUrl, const std::vector<const CityCamera*>& cameras,
                             std::int64_t minute);
// Adds "image2" and "image3", the two pictures before the newest.
void addEarlierShots(platform::Json& record, const std::string& baseUrl, const CityCamera& camera,
                     std::int64_t minute);
platform::Json enforcementRecord(const std::string& baseUrl, const EnforcementCamera& camera);
platform::Json rampRecord(const CityRamp& ramp);

}  // namespace sampleserver
