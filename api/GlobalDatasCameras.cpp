// The facade's own camera request: the cameras of several roads at once.
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyCCTV.h"
#include "model/EtyRoad.h"

namespace {

// "A,B,C": the names in list order, no blanks; a road without a name adds the empty text.
std::string roadNameList(const RecordList<EtyRoad>& roads) {
    std::string names;
    for (size_t i = 0; i < roads.size(); ++i) {
        if (i > 0) names += ',';
        if (roads[i] && roads[i]->roadName) names += *roads[i]->roadName;
    }
    return names;
}

}  // namespace

void GlobalDatas::getCCTVByRoadList(const RecordList<EtyRoad>& roads, ListCallbacks<EtyCCTV> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchCameraByNameList",
                      RequestParameters().add("roadnamelist", roadNameList(roads))},
                     listOfData<EtyCCTV>(cameraOfRoadFromRecord), std::move(callbacks));
}
