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

// A record without a usable name gives a null pointer instead of a road, because the name is what
// getCCTVByRoad later sends to ask for the cameras.
std::shared_ptr<EtyRoad> roadFromRecord(const platform::Json& record) {
    std::optional<std::string> name = readName(record["roadname"]);
    if (!name) return nullptr;
    auto road = EtyRoad::createNew(std::move(name));
    // The count stays a text. Convert it before comparing or adding: as texts, "10" sorts before
    // "9".
    road->cctvNum = readText(record["cameranum"], ValueReading::NullSafe);
    return road;
}

// Follows the same rule as roads: no name, no region, since getCCTVByRegion can ask by name only.
std::shared_ptr<EtyRegion> regionFromRecord(const platform::Json& record) {
    std::optional<std::string> name = readName(record["region"]);
    // The condition is evaluated before either branch, so the name is tested before it is moved
    // from.
    return name ? EtyRegion::createNew(std::move(name)) : nullptr;
}

// Longitude goes to x and latitude to y; keep this order, or the ramps land in the wrong place.
// Unlike a road, a ramp without a name still gives an entity, and its fields are read raw, so
// users must expect gaps.
std::shared_ptr<EtyRamp> rampFromRecord(const platform::Json& record) {
    auto ramp = std::make_shared<EtyRamp>();
    ramp->x = readText(record["longitude"], ValueReading::Raw);
    ramp->y = readText(record["latitude"], ValueReading::Raw);
    ramp->poiid = readText(record["poiid"], ValueReading::Raw);
    ramp->name = readText(record["poiname"], ValueReading::Raw);
    return ramp;
}

// Fixes the reading mode, so that a two-argument reader fits listOfData, which is given a function
// of one record.
std::shared_ptr<EtyCCTV> nullSafeCamera(const platform::Json& record) {
    return cameraFromRecord(record, ValueReading::NullSafe);
}

// The map's complete camera layer keeps what the server sent, gaps included.
std::shared_ptr<EtyCCTV> rawCamera(const platform::Json& record) {
    return cameraFromRecord(record, ValueReading::Raw);
}

}  // namespace

void GetDatasAutual::getAllRoad(ListCallbacks<EtyRoad> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchCameraRoads"}, listOfData<EtyRoad>(roadFromRecord),
                     std::move(callbacks));
}

// Uses its own record reader, cameraOfRoadFromRecord, where the region list uses nullSafeCamera. A
// change to one reader does not carry over to the other list.
void GetDatasAutual::getCCTVByRoad(const std::shared_ptr<EtyRoad>& road, ListCallbacks<EtyCCTV> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchCameraByName",
                      RequestParameters().add("roadname", road ? road->roadName : std::nullopt)},
                     listOfData<EtyCCTV>(cameraOfRoadFromRecord), std::move(callbacks));
}

void GetDatasAutual::getAllRegion(ListCallbacks<EtyRegion> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchCameraRegions"}, listOfData<EtyRegion>(regionFromRecord),
                     std::move(callbacks));
}

void GetDatasAutual::getCCTVByRegion(const std::shared_ptr<EtyRegion>& region,
                                     ListCallbacks<EtyCCTV> callbacks) {
    // The conditional guards against a null region; without it the member access would dereference
    // a null pointer before anything is posted.
    ApiRequest::post({"index.php?/poi/fetchCameraByRegion",
                      RequestParameters().add("region", region ? region->regionName : std::nullopt)},
                     listOfData<EtyCCTV>(nullSafeCamera), std::move(callbacks));
}

// The record goes to the caller as JSON, so no camera reader and no ValueReading applies to it.
void GetDatasAutual::getCCTVByCCTV(const std::shared_ptr<EtyCCTV>& cctv, JsonCallbacks callbacks) {
    ApiRequest::post({"index.php?/poi/fetchLatestURLByID",
                      RequestParameters().add("poiid", cctv ? cctv->cctvID : std::nullopt)},
                     lastRecordOfData, std::move(callbacks));
}

void GetDatasAutual::fetchAllCamera(ListCallbacks<EtyCCTV> callbacks) {
    fetchAllCamera(std::move(callbacks), DataNotAList::EmptyList);
}

void GetDatasAutual::fetchAllEPolice(ListCallbacks<EtyTrafficEyes> callbacks) {
    fetchAllEPolice(std::move(callbacks), DataNotAList::EmptyList);
}

void GetDatasAutual::fetchAllRamp(ListCallbacks<EtyRamp> callbacks) {
    fetchAllRamp(std::move(callbacks), DataNotAList::EmptyList);
}

// Reads with rawCamera, so the same camera can have an absent field here and an empty text in the
// list of its region. Code that takes cameras from both must handle both forms.
void GetDatasAutual::fetchAllCamera(ListCallbacks<EtyCCTV> callbacks, DataNotAList notAList) {
    ApiRequest::post({"index.php?/poi/fetchAllCamera"}, listOfData<EtyCCTV>(rawCamera, notAList),
                     std::move(callbacks));
}

// notAList reaches the list builder only; it does not alter the request.
void GetDatasAutual::fetchAllEPolice(ListCallbacks<EtyTrafficEyes> callbacks, DataNotAList notAList) {
    ApiRequest::post({"index.php?/poi/fetchDigitalPolice"},
                     listOfData<EtyTrafficEyes>(trafficEyeFromRecord, notAList), std::move(callbacks));
}

void GetDatasAutual::fetchAllRamp(ListCallbacks<EtyRamp> callbacks, DataNotAList notAList) {
    ApiRequest::post({"index.php?/poi/fetchAllRamps"}, listOfData<EtyRamp>(rampFromRecord, notAList),
                     std::move(callbacks));
}
