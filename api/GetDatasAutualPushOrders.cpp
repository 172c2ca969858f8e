// Push orders: subscriptions of the device to traffic pushes about one road link.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/ResultBuilders.h"
#include "model/EtyTraffOrder.h"

namespace {

using platform::Json;

// Links and orders keep the server's values as they came; a link carries no order fields.
std::shared_ptr<EtyTraffOrder> linkFromRecord(const Json& record) {
    return EtyTraffOrder::createNew(record["roadid"], record["roadname"]);
}

std::shared_ptr<EtyTraffOrder> orderFromRecord(const Json& record) {
    return EtyTraffOrder::createNew(record["roadid"], record["roadname"], record["orderid"],
                                    record["pushtime"], record["isweekend"]);
}

// The order's push time, link and weekend flag as the entity holds them, and the push client's id
// when one is given.
RequestParameters orderParameters(const std::shared_ptr<EtyTraffOrder>& order,
                                  const std::optional<std::string>& clientID) {
    RequestParameters parameters;
    if (order) {
        parameters.addJson("pushtime", order->time)
            .addJson("roadid", order->linkID)
            .addJson("isweekend", order->isWeekend);
    }
    parameters.add("clientid", clientID);
    return parameters;
}

Json orderIDOf(const std::shared_ptr<EtyTraffOrder>& order) {
    return order ? order->orderID : Json();
}

// A change of an order is known by the order's id, so the device's does not go; it still waits for the
// device to be registered, since only a registered device has orders.
void postAsRegistered(ApiPost request, AckCallbacks callbacks) {
    ApiRequest::whenRegistered<void>(
        std::move(callbacks), [request = std::move(request)](std::string, AckCallbacks callbacks) mutable {
            ApiRequest::post(std::move(request), std::move(callbacks));
        });
}

}  // namespace

void GetDatasAutual::fetchAllLink(ListCallbacks<EtyTraffOrder> callbacks) {
    ApiRequest::post({"index.php?/pushorder/fetchRoadLinks"}, listOfData<EtyTraffOrder>(linkFromRecord),
                     std::move(callbacks));
}

void GetDatasAutual::fetchLinkOrder(ListCallbacks<EtyTraffOrder> callbacks) {
    ApiRequest::postAsDevice({"index.php?/pushorder/fetchPushOrders"},
                             listOfData<EtyTraffOrder>(orderFromRecord), std::move(callbacks));
}

void GetDatasAutual::addLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                                   const std::optional<std::string>& clientID,
                                                   JsonCallbacks callbacks) {
    ApiRequest::postAsDevice({"index.php?/pushorder/addTrafficPushOrder", orderParameters(order, clientID)},
                             dataAsItCame, std::move(callbacks));
}

void GetDatasAutual::editLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                                    const std::optional<std::string>& clientID,
                                                    AckCallbacks callbacks) {
    RequestParameters parameters = orderParameters(order, clientID);
    parameters.addJson("orderid", orderIDOf(order));
    postAsRegistered({"index.php?/pushorder/editTrafficPushOrder", std::move(parameters)},
                     std::move(callbacks));
}

void GetDatasAutual::deleteLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                                      AckCallbacks callbacks) {
    postAsRegistered({"index.php?/pushorder/deleteTrafficPushOrder",
                      RequestParameters().addJson("orderid", orderIDOf(order))},
                     std::move(callbacks));
}
