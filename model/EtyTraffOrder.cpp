/*
 * Builds push-order records from server values, with one overload for each set of known fields.
 * The overloads differ only in how many arguments they take, since all of them are Json, so the
 * compiler cannot catch values passed in the wrong order. The larger ones delegate to smaller ones
 * and then fill in the rest.
 */
#include "model/EtyTraffOrder.h"

using platform::Json;

std::shared_ptr<EtyTraffOrder> EtyTraffOrder::createNew(Json linkID, Json linkName) {
    auto order = std::make_shared<EtyTraffOrder>();
    order->linkID = std::move(linkID);
    order->linkName = std::move(linkName);
    return order;
}

std::shared_ptr<EtyTraffOrder> EtyTraffOrder::createNew(Json linkID, Json linkName, Json orderID, Json time,
                                                        Json isWeekend) {
    // Four arguments select the overload that starts with the link name, so the link id is set
    // separately afterwards.
    auto order = createNew(std::move(linkName), std::move(orderID), std::move(time), std::move(isWeekend));
    order->linkID = std::move(linkID);
    return order;
}

std::shared_ptr<EtyTraffOrder> EtyTraffOrder::createNew(Json linkName, Json orderID, Json time,
                                                        Json isWeekend) {
    // A single argument is taken as the order id, not the link id.
    auto order = createNew(std::move(orderID));
    order->linkName = std::move(linkName);
    order->time = std::move(time);
    order->isWeekend = std::move(isWeekend);
    return order;
}

std::shared_ptr<EtyTraffOrder> EtyTraffOrder::createNew(Json linkID, Json time, Json isWeekend) {
    auto order = std::make_shared<EtyTraffOrder>();
    order->linkID = std::move(linkID);
    order->time = std::move(time);
    order->isWeekend = std::move(isWeekend);
    return order;
}

std::shared_ptr<EtyTraffOrder> EtyTraffOrder::createNew(Json orderID) {
    auto order = std::make_shared<EtyTraffOrder>();
    order->orderID = std::move(orderID);
    return order;
}
