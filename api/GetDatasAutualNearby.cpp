// What lies near the device: cameras, roads, events and enforcement cameras.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/ResultBuilders.h"
#include "model/EtyCCTV.h"
#include "model/EtyEvent.h"
#include "model/EtyModal.h"
#include "model/EtyRoad.h"
#include "model/EtyTrafficEyes.h"

namespace {

// The server's range for "the whole city" around the device.
constexpr int kWholeCityRange = 500000000;

// The near-by records are not read yet: their lists stay empty.
template <class T>
SharedRecordList<T> nearbyFamilyList(const ResponseEnvelope&) {
    return std::make_shared<RecordList<T>>();
}

// "lat" and "lng" of the model's position as it is now, whether or not a fix has come in.
RequestParameters aroundTheDevice() {
    const platform::Coordinate2D position = EtyModal::sharedModal().currentCoor();
    RequestParameters parameters;
    parameters.addCoordinate("lat", position.latitude).addCoordinate("lng", position.longitude);
    return parameters;
}

RequestParameters withinTheCity() {
    RequestParameters parameters = aroundTheDevice();
    parameters.addInteger("around", kWholeCityRange);
    return parameters;
}

}  // namespace

void GetDatasAutual::getNearCCTVWithPageSize(int pageSize, int pageIndex, int around,
                                             ListCallbacks<EtyCCTV> callbacks) {
    RequestParameters parameters = aroundTheDevice();
    parameters.addInteger("around", around)
        .addInteger("pageindex", pageIndex)
        .addInteger("pagesize", pageSize);
    ApiRequest::post({"index.php?/poi/fetchAroundCamera", std::move(parameters)}, nearbyFamilyList<EtyCCTV>,
                     std::move(callbacks));
}

void GetDatasAutual::getNearCCTV2(ListCallbacks<EtyCCTV> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchAroundCameraTwelve", aroundTheDevice()}, nearbyFamilyList<EtyCCTV>,
                     std::move(callbacks));
}

void GetDatasAutual::getNearCCTV2New(ListCallbacks<EtyCCTV> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchAroundCameraTwelveNew", aroundTheDevice()},
                     nearbyFamilyList<EtyCCTV>, std::move(callbacks));
}

void GetDatasAutual::getNearRoad(ListCallbacks<EtyRoad> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchAroundRoadWithTwelveCamera", withinTheCity()},
                     nearbyFamilyList<EtyRoad>, std::move(callbacks));
}

void GetDatasAutual::getNearEvent(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchAroundTenMessage", withinTheCity()}, nearbyFamilyList<EtyEvent>,
                     std::move(callbacks));
}

void GetDatasAutual::getNearDigitalPolice(ListCallbacks<EtyTrafficEyes> callbacks) {
    RequestParameters parameters = withinTheCity();
    parameters.add("pagesize", "6").add("pageindex", "1");
    ApiRequest::post({"index.php?/poi/fetchAroundDigitalPolice", std::move(parameters)},
                     nearbyFamilyList<EtyTrafficEyes>, std::move(callbacks));
}
