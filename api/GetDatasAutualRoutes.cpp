// The device's camera routes, kept on the server under its id.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/ResultBuilders.h"
#include "model/EtyCCTV.h"
#include "model/EtyMyRoute.h"

namespace {

// The route records are not read yet: their lists stay empty.
template <class T>
SharedRecordList<T> routeFamilyList(const ResponseEnvelope&) {
    return std::make_shared<RecordList<T>>();
}

DemoRouteResult demoRouteFrom(const ResponseEnvelope& envelope) {
    return {routeFamilyList<EtyCCTV>(envelope), std::nullopt};
}

std::optional<std::string> routeIDOf(const std::shared_ptr<EtyMyRoute>& route) {
    return route ? route->myRouteID : std::nullopt;
}

std::optional<std::string> routeNameOf(const std::shared_ptr<EtyMyRoute>& route) {
    return route ? route->myRouteName : std::nullopt;
}

// The route's cameras in route order as JSON text: one {"poiid", "seq"} per camera, a member left
// out when the camera has no value for it.
std::string routeData(const std::shared_ptr<EtyMyRoute>& route) {
    platform::Json cameras = platform::Json::array();
    if (route && route->myRouteCCTVEtys) {
        for (const auto& camera : *route->myRouteCCTVEtys) {
            if (!camera) continue;
            platform::Json item = platform::Json::object();
            if (camera->cctvID) item.set("poiid", *camera->cctvID);
            if (camera->routeSeq) item.set("seq", *camera->routeSeq);
            cameras.push(std::move(item));
        }
    }
    return cameras.dump();
}

}  // namespace

void GetDatasAutual::getAllMyRoute(ListCallbacks<EtyMyRoute> callbacks) {
    ApiRequest::post({"index.php?/userroute/fetchRouteNames", RequestParameters().addDeviceID()},
                     routeFamilyList<EtyMyRoute>, std::move(callbacks));
}

void GetDatasAutual::getRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>& route,
                                               ListCallbacks<EtyCCTV> callbacks) {
    ApiRequest::post({"index.php?/userroute/fetchRouteImageByRouteID",
                      RequestParameters().addDeviceID().add("routeid", routeIDOf(route))},
                     routeFamilyList<EtyCCTV>, std::move(callbacks));
}

// The demonstration route is everybody's: it goes without the device's id.
void GetDatasAutual::getDemoRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>& route,
                                                   RequestCallbacks<DemoRouteResult> callbacks) {
    ApiRequest::post({"index.php?/userroute/fetchDemoRouteImageByRouteID",
                      RequestParameters().add("routeid", routeIDOf(route))},
                     demoRouteFrom, std::move(callbacks));
}

void GetDatasAutual::addRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, JsonCallbacks callbacks) {
    ApiRequest::postAsDevice(
        {"index.php?/userroute/addUserRoute",
         RequestParameters().add("routename", routeNameOf(route)).add("routedata", routeData(route))},
        dataAsItCame, std::move(callbacks));
}

void GetDatasAutual::deleteRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route,
                                             AckCallbacks callbacks) {
    ApiRequest::postAsDevice({"index.php?/userroute/deleteUserRouteByRouteID",
                              RequestParameters().add("routeid", routeIDOf(route))},
                             std::move(callbacks));
}

// A rewrite sends the whole route: id, name and every camera.
void GetDatasAutual::editRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, AckCallbacks callbacks) {
    ApiRequest::postAsDevice({"index.php?/userroute/editUserRoute", RequestParameters()
                                                                        .add("routeid", routeIDOf(route))
                                                                        .add("routename", routeNameOf(route))
                                                                        .add("routedata", routeData(route))},
                             std::move(callbacks));
}
