// Push orders: subscriptions of the device to traffic pushes about one road link.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/ResultBuilders.h"
#include "model/EtyTraffOrder.h"

namespace {

// The link and order records are not read yet: their lists stay empty.
SharedRecordList<EtyTraffOrder> pushOrderFamilyList(const ResponseEnvelope&) {
    return std::make_shared<RecordList<EtyTraffOrder>>();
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

platform::Json orderIDOf(const std::shared_ptr<EtyTraffOrder>& order) {
    return order ? order->orderID : platform::Json();
}

}  // namespace

void GetDatasAutual::fetchAllLink(ListCallbacks<EtyTraffOrder> callbacks) {
    ApiRequest::post({"index.php?/pushorder/fetchRoadLinks"}, pushOrderFamilyList, std::move(callbacks));
}

void GetDatasAutual::fetchLinkOrder(ListCallbacks<EtyTraffOrder> callbacks) {
    ApiRequest::post({"index.php?/pushorder/fetchPushOrders", RequestParameters().addDeviceID()},
                     pushOrderFamilyList, std::move(callbacks));
}

void GetDatasAutual::addLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                                   const std::optional<std::string>& clientID,
                                                   JsonCallbacks callbacks) {
    ApiRequest::postAsDevice({"index.php?/pushorder/addTrafficPushOrder", orderParameters(order, clientID)},
                             dataAsItCame, std::move(callbacks));
}

// An order is known by its id, so a change does not send the device's; it still needs one, since
// only a registered device has orders.
void GetDatasAutual::editLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                                    const std::optional<std::string>& clientID,
                                                    AckCallbacks callbacks) {
    if (ApiRequest::refusedWithoutDeviceID(callbacks)) return;
    RequestParameters parameters = orderParameters(order, clientID);
    parameters.addJson("orderid", orderIDOf(order));
    ApiRequest::post({"index.php?/pushorder/editTrafficPushOrder", std::move(parameters)},
                     std::move(callbacks));
}

void GetDatasAutual::deleteLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                                      AckCallbacks callbacks) {
    if (ApiRequest::refusedWithoutDeviceID(callbacks)) return;
    ApiRequest::post({"index.php?/pushorder/deleteTrafficPushOrder",
                      RequestParameters().addJson("orderid", orderIDOf(order))},
                     std::move(callbacks));
}
