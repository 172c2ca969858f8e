// The facade's own requests for the message signs; their values are kept as they came.
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyVMS.h"
#include "model/EtyVMSRoad.h"

namespace {

// The sign-road records are not read yet: the list stays empty.
SharedRecordList<EtyVMSRoad> signRoadList(const ResponseEnvelope&) {
    return std::make_shared<RecordList<EtyVMSRoad>>();
}

}  // namespace

void GlobalDatas::getVMSRoad(ListCallbacks<EtyVMSRoad> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchBoardRoads"}, signRoadList, std::move(callbacks));
}

void GlobalDatas::getAllVMS(ListCallbacks<EtyVMS> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchAllBoard"}, listOfData<EtyVMS>(signFromRecord),
                     std::move(callbacks));
}

void GlobalDatas::getVMSByRoad(const std::shared_ptr<EtyVMSRoad>& road, ListCallbacks<EtyVMS> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchBoardByRoad",
                      RequestParameters().add("roadname", road ? road->roadname : std::nullopt)},
                     listOfData<EtyVMS>(signFromRecord), std::move(callbacks));
}
