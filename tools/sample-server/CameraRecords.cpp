/*
 * Turns cameras, enforcement cameras and ramps into the JSON objects the answers carry. It reads
 * no clock: the caller passes the minute, from which both the picture addresses and the "modified"
 * text are made, so the two agree. A camera's record is complete without its earlier shots, which
 * can be added once it is built.
 */
#include "tools/sample-server/CameraRecords.h"

#include "platform/core/NumberFormat.h"
#include "tools/sample-server/CameraPictures.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityTraffic.h"

namespace sampleserver {

using platform::Json;

// The newest shot and the thumbnail both look back no minutes, so their stamps and "modified" name
// the same minute. camera.road must be set, as it is read without a check.
Json cameraRecord(const std::string& baseUrl, const CityCamera& camera, std::int64_t minute) {
    return Json::object({{"roadname", camera.road->name},
                         {"poiname", camera.name},
                         {"poiid", camera.id},
                         {"imagepathfull", snapshotUrl(baseUrl, camera, Shot::Newest, minute)},
                         {"imagepathsimple", snapshotUrl(baseUrl, camera, Shot::Thumbnail, minute)},
                         {"longitude", platform::formatFixed6(camera.point.longitude)},
                         {"latitude", platform::formatFixed6(camera.point.latitude)},
                         {"modified", minuteText(minute)}});
}

Json cameraRecords(const std::string& baseUrl, const std::vector<const CityCamera*>& cameras,
                   std::int64_t minute) {
    Json records = Json::array();
    for (const CityCamera* camera : cameras) records.push(cameraRecord(baseUrl, *camera, minute));
    return records;
}

// The minute must be the one the record was built with: for a record of minute 1000 these
// addresses are stamped 999 and 998.
void addEarlierShots(Json& record, const std::string& baseUrl, const CityCamera& camera,
                     std::int64_t minute) {
    record.set("image2", snapshotUrl(baseUrl, camera, Shot::Second, minute));
    record.set("image3", snapshotUrl(baseUrl, camera, Shot::Third, minute));
}

// The remark leads with the speed limit, then what the camera records.
Json enforcementRecord(const std::string& baseUrl, const EnforcementCamera& camera) {
    // A speed limit of 60 gives a remark starting with "60|". The picture's address has no stamp,
    // since that picture doesn't change with time.
    return Json::object({{"poiid", camera.id},
                         {"poiname", camera.name},
                         {"roadname", camera.road->name},
                         {"remark", std::to_string(camera.speedLimit) + "|" + camera.catches},
                         {"policetype", camera.policeType},
                         {"region", camera.road->district},
                         {"imagepath", enforcementPictureUrl(baseUrl, camera)},
                         {"longitude", platform::formatFixed6(camera.point.longitude)},
                         {"latitude", platform::formatFixed6(camera.point.latitude)}});
}

Json rampRecord(const CityRamp& ramp) {
    return Json::object({{"poiid", ramp.id},
                         {"poiname", ramp.name},
                         {"longitude", platform::formatFixed6(ramp.point.longitude)},
                         {"latitude", platform::formatFixed6(ramp.point.latitude)}});
}

}  // namespace sampleserver
