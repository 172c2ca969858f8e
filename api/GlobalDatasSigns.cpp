// The facade's own requests for the message signs; their values are kept as they came.
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyVMS.h"
#include "model/EtyVMSRoad.h"

namespace {

std::shared_ptr<EtyVMSRoad> signRoadFromRecord(const platform::Json& record) {
    // The name is read first because a road without a usable one is dropped: the null makes
    // recordsOf skip the record, so the list can be shorter than the answer's.
    std::optional<std::string> name = readName(record["roadname"]);
    if (!name) return nullptr;
    auto road = std::make_shared<EtyVMSRoad>();
    // A missing number does not drop the road; the field just stays without a value.
    road->boardnum = readText(record["boardnum"], ValueReading::Raw);
    road->roadname = std::move(name);
    return road;
}

}  // namespace

void GlobalDatas::getVMSRoad(ListCallbacks<EtyVMSRoad> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchBoardRoads"}, listOfData<EtyVMSRoad>(signRoadFromRecord),
                     std::move(callbacks));
}

void GlobalDatas::getAllVMS(ListCallbacks<EtyVMS> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchAllBoard"}, listOfData<EtyVMS>(signFromRecord),
                     std::move(callbacks));
}

void GlobalDatas::getVMSByRoad(const std::shared_ptr<EtyVMSRoad>& road, ListCallbacks<EtyVMS> callbacks) {
    // A null road, or one without a name, sends the request with no "roadname" field at all,
    // because add leaves out an absent value.
    ApiRequest::post({"index.php?/poi/fetchBoardByRoad",
                      RequestParameters().add("roadname", road ? road->roadname : std::nullopt)},
                     listOfData<EtyVMS>(signFromRecord), std::move(callbacks));
}
