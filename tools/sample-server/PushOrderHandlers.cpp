/*
 * Keeps push subscriptions for road links in memory and answers the requests that list, add, edit
 * and delete them. The links are derived once from the city map and then only read, while the
 * orders live in one mutex-guarded book that the handlers share. Adding and editing both pass
 * through the same check of link, time and weekend flag before touching the book, and listing
 * relies on this when it looks up an order's road name. Orders last only as long as the process.
 */
#include "tools/sample-server/PushOrderHandlers.h"

#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/SampleServer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sampleserver {

namespace {

using platform::Json;

struct RoadLink {
    std::string id;    // "L0101": road R01, first half
    std::string name;  // "人民路南段"
};

// Each half is named after the compass end it lies at, as the city's signs name road sections.
std::vector<RoadLink> makeLinks() {
    std::vector<RoadLink> links;
    for (const CityRoad& road : cityMap().roads) {
        const double north = road.to.latitude - road.from.latitude;
        const double east = road.to.longitude - road.from.longitude;
        // The north span is weighted by 1.15 before the two are compared. A road going 0.010
        // degrees north and 0.011 east gives 0.0115 against 0.011 and counts as running north to
        // south; a tie counts as east to west.
        const bool runsNorthSouth = std::abs(north) * 1.15 > std::abs(east);
        // The starting half is named after the end the road leaves: one heading north begins with
        // its southern half, 南段, and ends with 北段.
        const char* fromEnd = runsNorthSouth ? (north > 0 ? "南段" : "北段") : (east > 0 ? "西段" : "东段");
        const char* toEnd = runsNorthSouth ? (north > 0 ? "北段" : "南段") : (east > 0 ? "东段" : "西段");
        // Drops the leading letter, so "R01" gives the links "L0101" and "L0102". An empty road id
        // would make substr throw.
        const std::string number = road.id.substr(1);
        links.push_back({"L" + number + "01", road.name + fromEnd});
        links.push_back({"L" + number + "02", road.name + toEnd});
    }
    return links;
}

// Built on the first call, which C++ guarantees happens once even with several threads. The vector
// is never changed afterwards, so the pointers from linkWithID stay valid and reading needs no
// lock.
const std::vector<RoadLink>& roadLinks() {
    static const std::vector<RoadLink> links = makeLinks();
    return links;
}

const RoadLink* linkWithID(const std::string& id) {
    const auto found = std::ranges::find(roadLinks(), id, &RoadLink::id);
    return found == roadLinks().end() ? nullptr : &*found;
}

// The id alone identifies an order across all devices; time and weekend stay in the text form they
// were sent in.
struct PushOrder {
    std::string id;
    std::string device;
    std::string linkID;
    std::string time;
    std::string weekend;
};

// What an add or an edit asks for, checked; `refusal` says why it cannot be kept.
struct OrderTerms {
    std::string linkID;
    std::string time;
    std::string weekend;
    std::optional<std::string> refusal;
};

// Checks the shape before the values, so std::stoi only sees two digits and cannot throw. "23:59"
// passes; "24:00" fails on the hour and "7:30" on its length.
bool isClockTime(const std::string& text) {
    if (text.size() != 5 || text[2] != ':') return false;
    for (const size_t digit : {0u, 1u, 3u, 4u}) {
        if (text[digit] < '0' || text[digit] > '9') return false;
    }
    return std::stoi(text.substr(0, 2)) < 24 && std::stoi(text.substr(3, 2)) < 60;
}

OrderTerms termsOf(const Request& request) {
    // An absent field becomes empty text, which the checks below refuse like any other bad value.
    // Only the first failure is reported, in the order link, time, weekend flag.
    OrderTerms terms{request.field("roadid").value_or(""), request.field("pushtime").value_or(""),
                     request.field("isweekend").value_or(""), std::nullopt};
    if (!linkWithID(terms.linkID)) {
        terms.refusal = "没有这个路段";
    } else if (!isClockTime(terms.time)) {
        terms.refusal = "推送时间应为“时:分”";
    } else if (terms.weekend != "0" && terms.weekend != "1") {
        terms.refusal = "周末标志应为0或1";
    }
    return terms;
}

// Every device's orders, shared by the handler threads.
class OrderBook {
public:
    // Returns copies, so the caller can go through them after the lock is released.
    std::vector<PushOrder> ordersOf(const std::string& device) const {
        std::lock_guard lock(mutex_);
        std::vector<PushOrder> mine;
        std::ranges::copy_if(orders_, std::back_inserter(mine),
                             [&](const PushOrder& order) { return order.device == device; });
        return mine;
    }
    // The new order's id, or nothing when the device already has this link at this time.
    std::optional<std::string> add(const std::string& device, const OrderTerms& terms) {
        std::lock_guard lock(mutex_);
        // The weekend flag is not compared: the same link and time with the other flag is still a
        // duplicate. Checking and adding under one lock keeps two simultaneous requests from both
        // getting through.
        if (std::ranges::any_of(orders_, [&](const PushOrder& order) {
                return order.device == device && order.linkID == terms.linkID && order.time == terms.time;
            }))
            return std::nullopt;
        // The counter only goes up, so a deleted order's id is not given out again.
        orders_.push_back({std::to_string(nextID_++), device, terms.linkID, terms.time, terms.weekend});
        return orders_.back().id;
    }
    // Replaces the terms in place; the order keeps its id, its device and its position in the
    // list. The terms must already have passed termsOf.
    bool change(const std::string& id, const OrderTerms& terms) {
        std::lock_guard lock(mutex_);
        const auto found = std::ranges::find(orders_, id, &PushOrder::id);
        if (found == orders_.end()) return false;
        found->linkID = terms.linkID;
        found->time = terms.time;
        found->weekend = terms.weekend;
        return true;
    }
    bool remove(const std::string& id) {
        std::lock_guard lock(mutex_);
        return std::erase_if(orders_, [&](const PushOrder& order) { return order.id == id; }) > 0;
    }

private:
    mutable std::mutex mutex_;
    std::vector<PushOrder> orders_;
    int nextID_ = 5001;
};

Answer listLinks() {
    Json list = Json::array();
    for (const RoadLink& link : roadLinks())
        list.push(Json::object({{"roadid", link.id}, {"roadname", link.name}}));
    return Answer::ok(std::move(list));
}

// A device that has not registered has no orders.
Answer listOrders(const OrderBook& book, const Request& request) {
    Json list = Json::array();
    for (const PushOrder& order : book.ordersOf(request.field("totaldeviceid").value_or(""))) {
        // The lookup is dereferenced without a null check because termsOf admits only existing
        // links and the link list never changes. Another way of putting orders in the book would
        // have to keep that rule.
        list.push(Json::object({{"roadid", order.linkID},
                                {"roadname", linkWithID(order.linkID)->name},
                                {"orderid", order.id},
                                {"pushtime", order.time},
                                {"isweekend", order.weekend}}));
    }
    return Answer::ok(std::move(list));
}

Answer addOrder(OrderBook& book, const Request& request) {
    const auto device = request.field("totaldeviceid");
    if (!device || device->empty()) return Answer::refused("缺少设备编号");
    const OrderTerms terms = termsOf(request);
    if (terms.refusal) return Answer::refused(*terms.refusal);
    // Nothing comes back for a duplicate, so the refusal is decided inside the book, under its
    // lock.
    const auto id = book.add(*device, terms);
    if (!id) return Answer::refused("已订阅该路段此时间的推送");
    return Answer::ok(Json::object({{"orderid", *id}}));
}

Answer editOrder(OrderBook& book, const Request& request) {
    const OrderTerms terms = termsOf(request);
    if (terms.refusal) return Answer::refused(*terms.refusal);
    // An absent "orderid" becomes empty text, which matches no order because the book's ids are
    // decimal numbers.
    if (!book.change(request.field("orderid").value_or(""), terms)) return Answer::refused("没有这个订阅");
    return Answer::ok(Json::object());
}

Answer deleteOrder(OrderBook& book, const Request& request) {
    if (!book.remove(request.field("orderid").value_or(""))) return Answer::refused("没有这个订阅");
    return Answer::ok(Json::object());
}

}  // namespace

void registerPushOrderHandlers(SampleServer& server) {
    // Each handler that needs the book captures the shared pointer by value, so the book lives as
    // long as any of them.
    const auto book = std::make_shared<OrderBook>();
    server.handle("pushorder/fetchRoadLinks", [](const Request&) { return listLinks(); });
    server.handle("pushorder/fetchPushOrders",
                  [book](const Request& request) { return listOrders(*book, request); });
    server.handle("pushorder/addTrafficPushOrder",
                  [book](const Request& request) { return addOrder(*book, request); });
    server.handle("pushorder/editTrafficPushOrder",
                  [book](const Request& request) { return editOrder(*book, request); });
    server.handle("pushorder/deleteTrafficPushOrder",
                  [book](const Request& request) { return deleteOrder(*book, request); });
}

}  // namespace sampleserver
