#include "api/GlobalDatas.h"

#include "api/GetDatasAutual.h"
#include "model/GlobalObjEty.h"

#include <utility>

// The facade's forwarding operations: each hands its arguments, callbacks included, unchanged to
// the backend the registry chooses. The two version operations that only the HTTP backend offers go
// to it directly. The facade's own requests live in GlobalDatas<Family>.cpp.

namespace {

GetDatasBase& backend() {
    return GlobalObjEty::sharedDataGetMethos();
}

}  // namespace

#define TRAFFIC_FORWARD_BACKEND_OPERATION(name, parameters, arguments) \
    void GlobalDatas::name parameters {                                \
        backend().name arguments;                                      \
    }
TRAFFIC_BACKEND_OPERATIONS(TRAFFIC_FORWARD_BACKEND_OPERATION)
#undef TRAFFIC_FORWARD_BACKEND_OPERATION

// The two version operations only the HTTP backend offers.

void GlobalDatas::getBanklistDataVersion(RecordCallbacks<EtyVerson> callbacks) {
    GlobalObjEty::sharedDatasActual().getBanklistDataVersion(std::move(callbacks));
}

void GlobalDatas::getPicRoadRelationVerson(RecordCallbacks<EtyVerson> callbacks) {
    GlobalObjEty::sharedDatasActual().getPicRoadRelationVerson(std::move(callbacks));
}
