// What lies near the device: cameras, roads, events and enforcement cameras.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyCCTV.h"
#include "model/EtyEvent.h"
#include "model/EtyModal.h"
#include "model/EtyRoad.h"
#include "model/EtyTrafficEyes.h"

#include <span>
#include <utility>

namespace {

// The server's range for "the whole city" around the device.
constexpr int kWholeCityRange = 500000000;

// Which record key fills which camera field; the near-by answers keep every value as it came.
using CameraField = std::pair<const char*, std::optional<std::string> EtyCCTV::*>;

// Shared by the three camera operations below, so a row added here changes all three. The member
// on the right must be an optional text of EtyCCTV, or the table does not compile.
constexpr CameraField kNearbyCameraFields[] = {
    {"roadname", &EtyCCTV::roadName},     {"imagepathsimple", &EtyCCTV::cctcSmallURL},
    {"imagepathfull", &EtyCCTV::cctvURL}, {"poiid", &EtyCCTV::cctvID},
    {"poiname", &EtyCCTV::cctvName},
};
constexpr CameraField kPagedCameraFields[] = {{"modified", &EtyCCTV::modified}};
constexpr CameraField kThreeShotCameraFields[] = {{"image2", &EtyCCTV::cctvURL2},
                                                  {"image3", &EtyCCTV::cctvURL3}};

// Each row assigns its member, so a key the record lacks still overwrites what the member held
// before.
void fill(EtyCCTV& camera, const platform::Json& record, std::span<const CameraField> fields) {
    for (const auto& [key, field] : fields) camera.*field = readText(record[key], ValueReading::Raw);
}

// A near-by camera without a position: the shared fields, then those of the variant.
auto nearbyCamera(std::span<const CameraField> variantFields) {
    // The returned reader keeps the span, which is a pointer and a length and not the rows
    // themselves, and runs after this call has returned. The rows must therefore outlive the
    // request, as the constexpr tables above do; a table local to a caller would dangle.
    return [variantFields](const platform::Json& record) {
        auto camera = std::make_shared<EtyCCTV>();
        fill(*camera, record, kNearbyCameraFields);
        // Runs second, so a variant row for a member the shared table also names would win.
        fill(*camera, record, variantFields);
        return camera;
    };
}

std::shared_ptr<EtyRoad> nearbyRoad(const platform::Json& record) {
    // A road is nothing but its name here, so a record without a readable one gives null instead
    // of a nameless road.
    std::optional<std::string> name = readName(record["roadname"]);
    return name ? EtyRoad::createNew(std::move(name)) : nullptr;
}

std::shared_ptr<EtyEvent> nearbyEvent(const platform::Json& record) {
    // Unlike a road, an event is never refused: a record with missing keys still yields an entry
    // in the list.
    auto event = std::make_shared<EtyEvent>();
    event->messagetype = record["messagetype"];
    event->content = record["messagebody"];
    event->remark = record["remark"];
    event->eventTime = record["occtime"];
    event->imagePath = record["imagepath"];
    return event;
}

// "lat" and "lng" of the model's position as it is now, whether or not a fix has come in.
RequestParameters aroundTheDevice() {
    // The position is read once, so both coordinates come from the same fix; asking the model
    // twice could pair the latitude of one with the longitude of another.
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

// The size comes before the index, and both are plain ints, so swapped arguments would compile. A
// call with (10, 2, 500) sends around=500, pageindex=2 and pagesize=10, with no range check here.
void GetDatasAutual::getNearCCTVWithPageSize(int pageSize, int pageIndex, int around,
                                             ListCallbacks<EtyCCTV> callbacks) {
    RequestParameters parameters = aroundTheDevice();
    parameters.addInteger("around", around)
        .addInteger("pageindex", pageIndex)
        .addInteger("pagesize", pageSize);
    ApiRequest::post({"index.php?/poi/fetchAroundCamera", std::move(parameters)},
                     listOfData<EtyCCTV>(nearbyCamera(kPagedCameraFields)), std::move(callbacks));
}

// Sends the position alone, without range or paging. The empty variant table means that only the
// five shared fields are filled from the record.
void GetDatasAutual::getNearCCTV2(ListCallbacks<EtyCCTV> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchAroundCameraTwelve", aroundTheDevice()},
                     listOfData<EtyCCTV>(nearbyCamera({})), std::move(callbacks));
}

void GetDatasAutual::getNearCCTV2New(ListCallbacks<EtyCCTV> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchAroundCameraTwelveNew", aroundTheDevice()},
                     listOfData<EtyCCTV>(nearbyCamera(kThreeShotCameraFields)), std::move(callbacks));
}

void GetDatasAutual::getNearRoad(ListCallbacks<EtyRoad> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchAroundRoadWithTwelveCamera", withinTheCity()},
                     listOfData<EtyRoad>(nearbyRoad), std::move(callbacks));
}

void GetDatasAutual::getNearEvent(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchAroundTenMessage", withinTheCity()},
                     listOfData<EtyEvent>(nearbyEvent), std::move(callbacks));
}

void GetDatasAutual::getNearDigitalPolice(ListCallbacks<EtyTrafficEyes> callbacks) {
    RequestParameters parameters = withinTheCity();
    // Page and size are fixed, so a caller gets the first page of six and cannot ask for further
    // ones.
    parameters.add("pagesize", "6").add("pageindex", "1");
    ApiRequest::post({"index.php?/poi/fetchAroundDigitalPolice", std::move(parameters)},
                     listOfData<EtyTrafficEyes>(trafficEyeFromRecord), std::move(callbacks));
}
