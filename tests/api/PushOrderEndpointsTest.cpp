// Push orders against the sample city: the links a device may subscribe to, and its own orders added,
// changed and deleted, with what each request carries and how the answers become records.
#include "api/GlobalDatas.h"
#include "model/EtyTraffOrder.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using platform::Json;
using sampleserver::Answer;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::runToEnd;
using testsupport::SampleCityTest;

namespace {

using Fields = std::map<std::string, std::string>;
using Orders = SharedRecordList<EtyTraffOrder>;

// Orders belong to a device, so the fixture gives it an id beforehand; the order calls can then go
// ahead without registering first.
class PushOrderEndpoints : public SampleCityTest {
protected:
    void SetUp() override {
        SampleCityTest::SetUp();
        useDevice("1001");
    }
    // Writes the stored id that the list and add requests send as totaldeviceid. Changing it in
    // mid-test is enough to act as another device.
    static void useDevice(const char* id) {
        platform::UserDefaults::standard().setString("totaldeviceid", id);
    }

    // Asks the city afresh for the orders of whichever device is stored at that moment.
    static Orders myOrders() {
        return runToEnd<Orders>([](auto c) { GlobalDatas::fetchLinkOrder(c); }).result<Orders>();
    }
    // The new order's id, as the city answers an add.
    static Json add(const char* link, const char* time, const char* weekend) {
        // The short form of createNew sets link, time and weekend flag but no order id; the city
        // hands that out and it is read from the answer.
        const auto order = EtyTraffOrder::createNew(Json(link), Json(time), Json(weekend));
        return runToEnd<Json>(
                   [&](auto c) { GlobalDatas::addLinkOrderWithEtyTraffOrder(order, std::nullopt, c); })
            .result<Json>()["orderid"];
    }
};

// Picks one field from all orders through a member pointer, keeping the list's order, so a single
// comparison covers number, order and values.
std::vector<Json> fieldOf(const Orders& orders, Json EtyTraffOrder::*field) {
    std::vector<Json> values;
    for (const auto& order : *orders) values.push_back((*order).*field);
    return values;
}

}  // namespace

TEST_F(PushOrderEndpoints, EachRequestCarriesItsOwnFields) {
    // Puts a real order into the city, so that the edit and delete rows below have an id it knows.
    const Json id = add("L0102", "07:30", "0");
    const auto known =
        EtyTraffOrder::createNew(Json("L0301"), Json("解放大道西段"), id, Json("17:45"), Json("1"));
    // Same content as the known order but with an id the city has not given out; the edit must be
    // sent in full and then be refused.
    const auto unknown =
        EtyTraffOrder::createNew(Json("L0301"), Json(), Json("9999"), Json("17:45"), Json("1"));
    using Operation = std::function<void(CallbackLog&)>;
    struct Case {
        const char* path;
        Operation call;
        Fields sent;
        // The callbacks expected, in the order they run: one of completed or failure, then
        // finally.
        Calls calls;
    };
    // The rows share one city and run from top to bottom. The known order has to be edited before
    // the row that deletes it, or the edit would be refused.
    const Case cases[] = {
        {"pushorder/fetchRoadLinks",
         [](auto& log) { GlobalDatas::fetchAllLink(log.template callbacks<Orders>()); },
         {},
         {"completed", "finally"}},
        {"pushorder/fetchPushOrders",
         [](auto& log) { GlobalDatas::fetchLinkOrder(log.template callbacks<Orders>()); },
         {{"totaldeviceid", "1001"}},
         {"completed", "finally"}},
        {"pushorder/addTrafficPushOrder",
         [](auto& log) {
             // The client id is optional: given, it is sent as clientid; with nullopt the field is
             // left out altogether, as the first edit row shows.
             GlobalDatas::addLinkOrderWithEtyTraffOrder(
                 EtyTraffOrder::createNew(Json("L0501"), Json("08:05"), Json("1")), "cid-7",
                 log.template callbacks<Json>());
         },
         {{"totaldeviceid", "1001"},
          {"pushtime", "08:05"},
          {"roadid", "L0501"},
          {"isweekend", "1"},
          {"clientid", "cid-7"}},
         {"completed", "finally"}},
        {"pushorder/editTrafficPushOrder",
         [&](auto& log) {
             // An edit names the order by its id and, unlike an add, sends no totaldeviceid.
             GlobalDatas::editLinkOrderWithEtyTraffOrder(known, std::nullopt, log.template callbacks<void>());
         },
         {{"pushtime", "17:45"}, {"roadid", "L0301"}, {"isweekend", "1"}, {"orderid", *id.asString()}},
         {"completed", "finally"}},
        {"pushorder/editTrafficPushOrder",
         [&](auto& log) {
             GlobalDatas::editLinkOrderWithEtyTraffOrder(unknown, "cid-7", log.template callbacks<void>());
         },
         {{"pushtime", "17:45"},
          {"roadid", "L0301"},
          {"isweekend", "1"},
          {"orderid", "9999"},
          {"clientid", "cid-7"}},
         {"failure", "finally"}},
        {"pushorder/deleteTrafficPushOrder",
         [&](auto& log) {
             // The order holds a link, a time and a flag too, but a delete sends its id and
             // nothing else.
             GlobalDatas::deleteLinkOrderWithEtyTraffOrder(known, log.template callbacks<void>());
         },
         {{"orderid", *id.asString()}},
         {"completed", "finally"}},
        {"pushorder/deleteTrafficPushOrder",
         [](auto& log) {
             // An order without an id is still posted, with no fields at all, and the failure
             // comes back as the answer.
             GlobalDatas::deleteLinkOrderWithEtyTraffOrder(std::make_shared<EtyTraffOrder>(),
                                                           log.template callbacks<void>());
         },
         {},
         {"failure", "finally"}},
    };
    for (const Case& c : cases) {
        CallbackLog log;
        c.call(log);
        ASSERT_TRUE(log.waitForEnd()) << c.path;
        // On a mismatch the message is printed too, which tells why the city refused.
        EXPECT_EQ(log.calls(), c.calls) << c.path << ": " << log.msg().dump();
        EXPECT_EQ(server().lastRequest()->path, c.path);
        EXPECT_EQ(server().lastRequest()->fields, c.sent) << c.path;
    }
}

TEST_F(PushOrderEndpoints, OrdersRoundTripPerDevice) {
    const Orders links = runToEnd<Orders>([](auto c) { GlobalDatas::fetchAllLink(c); }).result<Orders>();
    // Checked with ASSERT because front() below needs a list that is not empty.
    ASSERT_GE(links->size(), 2u);
    EXPECT_EQ(links->front()->linkID, Json("L0101"));
    EXPECT_EQ(links->front()->linkName, Json("人民路南段"));
    EXPECT_TRUE(links->front()->orderID.isAbsent());

    const Json first = add("L0101", "07:30", "0");
    const Json second = add("L0202", "18:00", "1");
    ASSERT_TRUE(first.isString());
    EXPECT_NE(first, second);
    Orders orders = myOrders();
    // Orders come back in the order they were added.
    EXPECT_EQ(fieldOf(orders, &EtyTraffOrder::orderID), (std::vector<Json>{first, second}));
    // The adds sent no link names, so these must have been filled in by the city: L0101 gives the
    // first name, L0202 the second.
    EXPECT_EQ(fieldOf(orders, &EtyTraffOrder::linkName),
              (std::vector<Json>{Json("人民路南段"), Json("中山路东段")}));
    EXPECT_EQ(fieldOf(orders, &EtyTraffOrder::isWeekend), (std::vector<Json>{Json("0"), Json("1")}));

    (*orders)[0]->time = "06:50";
    // The local record was given the time 06:50 just before; the edit carries it to the city along
    // with the unchanged link and flag.
    runToEnd<void>(
        [&](auto c) { GlobalDatas::editLinkOrderWithEtyTraffOrder((*orders)[0], std::nullopt, c); });
    runToEnd<void>([&](auto c) { GlobalDatas::deleteLinkOrderWithEtyTraffOrder((*orders)[1], c); });
    // Fetched again, so the check sees what the city kept and not the local record changed above.
    // One order remains, since the second was deleted.
    orders = myOrders();
    EXPECT_EQ(fieldOf(orders, &EtyTraffOrder::time), (std::vector<Json>{Json("06:50")}));

    // A device that has added nothing sees an empty list, although the first device still has an
    // order.
    useDevice("1002");
    EXPECT_TRUE(myOrders()->empty());
    platform::UserDefaults::standard().removeObject("totaldeviceid");
    // Registration has to be refused before the fetch starts, otherwise the device could obtain a
    // new id and go on to ask for orders.
    server().setFault("device/deviceRegister", sampleserver::Fault::Refused);
    server().clearRequests();
    const auto unregistered = runToEnd<Orders>([](auto c) { GlobalDatas::fetchLinkOrder(c); });
    EXPECT_EQ(unregistered.calls(), (Calls{"failure", "finally"}));
    // Waits for the network to fall quiet before counting, so that a late request for orders would
    // be counted as well.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    // An unregistered device has no orders to ask for: it only tries to register.
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests().front().path, "device/deviceRegister");
}

TEST_F(PushOrderEndpoints, TheCityRefusesOrdersItCannotKeep) {
    // The order that the last row collides with.
    add("L0101", "07:30", "0");
    struct Case {
        const char* link;
        const char* time;
        const char* weekend;
        const char* msg;
    };
    // Hours need two digits and end at 23, so "7:30" and "24:00" get the same answer. The last row
    // differs from the stored order in its weekend flag, 1 instead of 0, and is still a duplicate:
    // link and time alone decide.
    const Case cases[] = {
        {"L9999", "07:30", "0", "没有这个路段"},
        {"L0101", "7:30", "0", "推送时间应为“时:分”"},
        {"L0101", "24:00", "0", "推送时间应为“时:分”"},
        {"L0101", "08:00", "yes", "周末标志应为0或1"},
        {"L0101", "07:30", "1", "已订阅该路段此时间的推送"},
    };
    for (const Case& c : cases) {
        const auto order = EtyTraffOrder::createNew(Json(c.link), Json(c.time), Json(c.weekend));
        const CallbackLog log = runToEnd<Json>(
            [&](auto cb) { GlobalDatas::addLinkOrderWithEtyTraffOrder(order, std::nullopt, cb); });
        EXPECT_EQ(log.calls(), (Calls{"failure", "finally"})) << c.time;
        // The city's own wording must reach the caller unchanged, as a Json string.
        EXPECT_EQ(log.msg(), Json(c.msg)) << c.link << " " << c.time << " " << c.weekend;
    }
}

TEST_F(PushOrderEndpoints, ListsKeepValuesAsTheyCame) {
    // Both endpoints get this same record, which shows how the two lists read it differently. The
    // roadname is null and the orderid a number, to catch any conversion.
    const Json record = Json::object({{"roadid", "L7"}, {"roadname", nullptr}, {"orderid", 7}});
    // The number 3 beside the record is no object and must not become an order: both lists are
    // expected to hold one entry.
    for (const char* path : {"pushorder/fetchRoadLinks", "pushorder/fetchPushOrders"})
        server().handle(path, [record](const auto&) { return Answer::ok(Json::array({record, Json(3)})); });

    const Orders links = runToEnd<Orders>([](auto c) { GlobalDatas::fetchAllLink(c); }).result<Orders>();
    ASSERT_EQ(links->size(), 1u);
    EXPECT_TRUE(links->front()->linkName.isNull());
    EXPECT_TRUE(links->front()->orderID.isAbsent());  // a link carries no order

    const Orders orders = myOrders();
    ASSERT_EQ(orders->size(), 1u);
    EXPECT_EQ(orders->front()->linkID, Json("L7"));
    // The order list does read the id, and keeps it as the number 7 rather than turning it into
    // text.
    EXPECT_EQ(orders->front()->orderID, Json(7));
    EXPECT_TRUE(orders->front()->time.isAbsent());

    // The answer now comes without data. An add still counts as completed, but its result is
    // absent, so a caller that wants the new id has to be ready to find none.
    server().setFault("pushorder/addTrafficPushOrder", sampleserver::Fault::DataMissing);
    const CallbackLog added = runToEnd<Json>([](auto c) {
        GlobalDatas::addLinkOrderWithEtyTraffOrder(
            EtyTraffOrder::createNew(Json("L0101"), Json("09:00"), Json("0")), std::nullopt, c);
    });
    EXPECT_EQ(added.calls(), (Calls{"completed", "finally"}));
    EXPECT_TRUE(added.result<Json>().isAbsent());
}
