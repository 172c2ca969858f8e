// The facade's own requests for the device's favourite message signs.
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyVMS.h"

namespace {

// A null sign and a sign without an id give the same result, no value, so the callers need no null
// check of their own.
std::optional<std::string> signIDOf(const std::shared_ptr<EtyVMS>& vms) {
    return vms ? vms->poiid : std::nullopt;
}

}  // namespace

// For callers with no preference about "data" that is not a list; the request itself is written
// only in the overload below.
void GlobalDatas::fetchVMSLiked(ListCallbacks<EtyVMS> callbacks) {
    fetchVMSLiked(std::move(callbacks), DataNotAList::EmptyList);
}

void GlobalDatas::fetchVMSLiked(ListCallbacks<EtyVMS> callbacks, DataNotAList notAList) {
    ApiRequest::postAsDevice({"index.php?/poi/fetchBoardliked"}, listOfData<EtyVMS>(signFromRecord, notAList),
                             std::move(callbacks));
}

// Only the id is read, and it is copied before the request goes out. Neither this nor dislikeVMS
// changes the sign, so a caller showing favourites updates its own list.
void GlobalDatas::likeVMS(const std::shared_ptr<EtyVMS>& vms, AckCallbacks callbacks) {
    ApiRequest::postAsDevice({"index.php?/poi/likeBoard", RequestParameters().add("poiid", signIDOf(vms))},
                             std::move(callbacks));
}

void GlobalDatas::dislikeVMS(const std::shared_ptr<EtyVMS>& vms, AckCallbacks callbacks) {
    ApiRequest::postAsDevice({"index.php?/poi/dislikeBoard", RequestParameters().add("poiid", signIDOf(vms))},
                             std::move(callbacks));
}
