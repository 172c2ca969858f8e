// The device's camera routes, kept on the server under its id.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyCCTV.h"
#include "model/EtyMyRoute.h"

namespace {

constexpr const char* kEditFailedMessage = "修改失败";

std::optional<std::string> raw(const platform::Json& record, const char* key) {
    return readText(record[key], ValueReading::Raw);
}

// A route the list could not name or open is left out.
std::shared_ptr<EtyMyRoute> routeFromRecord(const platform::Json& record) {
    std::optional<std::string> name = readName(record["routename"]);
    std::optional<std::string> id = readID(record["routeid"]);
    return name && id ? EtyMyRoute::createNew(std::move(name), std::move(id)) : nullptr;
}

// The new route's record, only when it names the route's id: without one the route cannot be used.
std::optional<platform::Json> createdRoute(const ResponseEnvelope& envelope) {
    if (!readID(envelope.data()["routeid"])) return std::nullopt;
    return envelope.data();
}

// A camera of a route keeps every value as it came, its place in the route included.
std::shared_ptr<EtyCCTV> routeCameraFromRecord(const platform::Json& record) {
    return EtyCCTV::createNew(raw(record, "roadname"), raw(record, "poiname"), raw(record, "poiid"),
                              raw(record, "imagepathfull"), raw(record, "imagepathsimple"),
                              raw(record, "longitude"), raw(record, "latitude"), raw(record, "seq"));
}

// The demonstration route is named by the first of its records that carries a name as text.
DemoRouteResult demoRouteFrom(const ResponseEnvelope& envelope) {
    DemoRouteResult demo{recordsOf<EtyCCTV>(envelope.data(), routeCameraFromRecord), std::nullopt};
    for (const platform::Json& record : envelope.data().items()) {
        if (const std::string* name = record["routename"].asString()) {
            demo.routeName = *name;
            break;
        }
    }
    return demo;
}

// Nothing for a route without a usable id.
std::optional<std::string> routeIDOf(const std::shared_ptr<EtyMyRoute>& route) {
    return route && route->myRouteID ? readID(platform::Json(*route->myRouteID)) : std::nullopt;
}

std::optional<std::string> routeNameOf(const std::shared_ptr<EtyMyRoute>& route) {
    return route ? route->myRouteName : std::nullopt;
}

// The route's cameras in route order as readable JSON text: one {"poiid", "seq"} per camera, a
// member left out when the camera has no value for it.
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
    return cameras.dumpPretty();
}

}  // namespace

void GetDatasAutual::getAllMyRoute(ListCallbacks<EtyMyRoute> callbacks) {
    ApiRequest::postAsDevice({"index.php?/userroute/fetchRouteNames"},
                             listOfData<EtyMyRoute>(routeFromRecord), std::move(callbacks));
}

void GetDatasAutual::getRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>& route,
                                               ListCallbacks<EtyCCTV> callbacks) {
    std::optional<std::string> routeID = routeIDOf(route);
    if (!routeID) return ApiRequest::refuseUnsent(std::move(callbacks), ApiRequest::kUnreadableAnswerMessage);
    ApiRequest::postAsDevice({"index.php?/userroute/fetchRouteImageByRouteID",
                              RequestParameters().add("routeid", std::move(routeID))},
                             listOfData<EtyCCTV>(routeCameraFromRecord), std::move(callbacks));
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
        createdRoute, std::move(callbacks));
}

void GetDatasAutual::deleteRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route,
                                             AckCallbacks callbacks) {
    ApiRequest::postAsDevice({"index.php?/userroute/deleteUserRouteByRouteID",
                              RequestParameters().add("routeid", routeIDOf(route))},
                             std::move(callbacks));
}

// A rewrite sends the whole route: id, name and every camera. Before the route's cameras are known
// (still loading, or their load failed) nothing is sent, since the rewrite would empty the route.
void GetDatasAutual::editRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, AckCallbacks callbacks) {
    if (!route || !route->myRouteCCTVEtys)
        return ApiRequest::refuseUnsent(std::move(callbacks), kEditFailedMessage);
    ApiRequest::postAsDevice({"index.php?/userroute/editUserRoute", RequestParameters()
                                                                        .add("routeid", routeIDOf(route))
                                                                        .add("routename", routeNameOf(route))
                                                                        .add("routedata", routeData(route))},
                             std::move(callbacks));
}
