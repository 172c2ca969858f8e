// Cameras, roads and regions.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyCCTV.h"
#include "model/EtyRamp.h"
#include "model/EtyRegion.h"
#include "model/EtyRoad.h"
#include "model/EtyTrafficEyes.h"

namespace {

// The road, region, enforcement-camera and ramp records are not read yet: their lists stay empty.
template <class T>
SharedRecordList<T> cameraFamilyList(const ResponseEnvelope&) {
    return std::make_shared<RecordList<T>>();
}

std::shared_ptr<EtyCCTV> nullSafeCamera(const platform::Json& record) {
    return cameraFromRecord(record, ValueReading::NullSafe);
}

std::shared_ptr<EtyCCTV> rawCamera(const platform::Json& record) {
    return cameraFromRecord(record, ValueReading::Raw);
}

}  // namespace

void GetDatasAutual::getAllRoad(ListCallbacks<EtyRoad> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchCameraRoads"}, cameraFamilyList<EtyRoad>, std::move(callbacks));
}

void GetDatasAutual::getCCTVByRoad(const std::shared_ptr<EtyRoad>& road, ListCallbacks<EtyCCTV> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchCameraByName",
                      RequestParameters().add("roadname", road ? road->roadName : std::nullopt)},
                     listOfData<EtyCCTV>(cameraOfRoadFromRecord), std::move(callbacks));
}

void GetDatasAutual::getAllRegion(ListCallbacks<EtyRegion> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchCameraRegions"}, cameraFamilyList<EtyRegion>,
                     std::move(callbacks));
}

void GetDatasAutual::getCCTVByRegion(const std::shared_ptr<EtyRegion>& region,
                                     ListCallbacks<EtyCCTV> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchCameraByRegion",
                      RequestParameters().add("region", region ? region->regionName : std::nullopt)},
                     listOfData<EtyCCTV>(nullSafeCamera), std::move(callbacks));
}

void GetDatasAutual::getCCTVByCCTV(const std::shared_ptr<EtyCCTV>& cctv, JsonCallbacks callbacks) {
    ApiRequest::post({"index.php?/poi/fetchLatestURLByID",
                      RequestParameters().add("poiid", cctv ? cctv->cctvID : std::nullopt)},
                     lastRecordOfData, std::move(callbacks));
}

void GetDatasAutual::fetchAllCamera(ListCallbacks<EtyCCTV> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchAllCamera"}, listOfData<EtyCCTV>(rawCamera), std::move(callbacks));
}

void GetDatasAutual::fetchAllEPolice(ListCallbacks<EtyTrafficEyes> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchDigitalPolice"}, cameraFamilyList<EtyTrafficEyes>,
                     std::move(callbacks));
}

void GetDatasAutual::fetchAllRamp(ListCallbacks<EtyRamp> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchAllRamps"}, cameraFamilyList<EtyRamp>, std::move(callbacks));
}
