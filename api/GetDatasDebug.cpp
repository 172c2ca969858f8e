/*
 * Answers a handful of data requests with canned bulletins, roads, regions and addresses, without
 * sending anything. A request takes one of two paths: answerNow runs the callbacks inside the
 * call, while answerLater gives GlobalFunction::DebugDispatchAction a build step and an answer
 * step, the second ending in answerNow too. On both paths the result goes to completed first and
 * finally follows. The bulletin texts are constants shared between operations, but each answer
 * gets a newly built list, so a caller that changes its list does not alter later answers. No call
 * depends on an earlier one.
 */
#include "api/GetDatasDebug.h"

#include "api/ApiConfig.h"
#include "model/EtyEvent.h"
#include "model/EtyRegion.h"
#include "model/EtyRoad.h"
#include "model/EventReportNearbyEty.h"
#include "model/GlobalFunction.h"

#include <functional>

namespace {

// Bulletins of the served city: a category tag, a clock time, then the text.
constexpr const char* kSuddenBreakdown =
    "【突发事件】08:12 "
    "人民路与滨江大道交叉口一辆货车抛锚，占用由东向西方向两条车道，交警已到场处置，请途经车辆减速慢行、注意避"
    "让。";
constexpr const char* kSuddenFlooding =
    "【突发事件】07:40 受暴雨影响，老城区解放路铁路桥下积水约四十厘米，车辆暂无法通行，请绕行东岭大道。";
constexpr const char* kAccident =
    "【交通事故】09:05 新安大道南往北方向新安桥上发生两车追尾事故，无人员伤亡，现场占用一条车道，通行缓慢。";
// Picked by index in getBroadCastEvent and getTrafficBroadcastEvent, so a text added here appears
// in neither until it is named there, and removing one leaves index 2 past the end.
constexpr const char* kBroadcasts[] = {
    "【交通广播】07:30 "
    "早高峰期间，滨江大道、人民路、东岭大道车流量较大，部分路段通行缓慢，请合理安排出行时间。",
    "【交通广播】08:00 目前环城北路由西向东方向车多缓行，敦梅大桥上桥匝道排队约三百米。",
    "【交通广播】08:45 新安大道北段车流平稳，各路口信号灯工作正常，市民可放心通行。",
};
// Shared by three operations: getPlanEvent shows the same two texts with a date beside them, so
// rewording one changes the plans as well.
constexpr const char* kControls[] = {
    "【交通管制】10:00 因道路施工，解放路（人民路至文化路段）实行单向通行，由北向南方向车辆请绕行。",
    "【交通管制】14:30 为保障大型活动安全，体育中心周边道路今日十四时三十分起临时交通管制，请提前绕行。",
};

std::shared_ptr<RecordList<EtyEvent>> eventsOf(std::initializer_list<const char*> contents) {
    auto events = std::make_shared<RecordList<EtyEvent>>();
    for (const char* content : contents) events->push_back(EtyEvent::createNew(content));
    return events;
}

// Each pair is the text first, then its date. Both are plain character pointers, so swapping them
// would still compile.
std::shared_ptr<RecordList<EtyEvent>> datedEventsOf(
    std::initializer_list<std::pair<const char*, const char*>> items) {
    auto events = std::make_shared<RecordList<EtyEvent>>();
    for (const auto& [content, date] : items) events->push_back(EtyEvent::createNewWithTime(content, date));
    return events;
}

// Result is deduced from both arguments, so the value must have exactly the type the callbacks
// expect. Either callback may be empty and is then skipped.
template <class Result>
void answerNow(const RequestCallbacks<Result>& callbacks, Result result) {
    if (callbacks.completed) callbacks.completed(std::move(result));
    if (callbacks.finally) callbacks.finally();
}

// Builds the sample off the main thread and answers on it, half a second later, like a real answer.
template <class Result>
void answerLater(RequestCallbacks<Result> callbacks, std::function<Result()> build) {
    // The two steps are separate closures, so they share this holder: the build step fills it and
    // the answer step reads it. Until the build has run it contains only a default Result, which
    // for a list is a null pointer, so the steps must keep their order.
    auto result = std::make_shared<Result>();
    GlobalFunction::DebugDispatchAction(
        [result, build = std::move(build)] { *result = build(); },
        [result, callbacks = std::move(callbacks)] { answerNow(callbacks, *result); });
}

// The member pointer tells which field takes the id, so one function serves both EtyRoad::roadID
// and EtyRegion::regionID.
template <class Record>
std::shared_ptr<RecordList<Record>> twoSamples(const char* first, const char* second,
                                               std::optional<std::string> Record::*idField) {
    auto items = std::make_shared<RecordList<Record>>();
    const char* names[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        auto item = Record::createNew(names[i]);
        // Gives "r0" to the first and "r1" to the second. Ids are distinct within one list only:
        // the first road and the first region are both "r0". It must be set before the item is
        // moved into the list.
        item.get()->*idField = "r" + std::to_string(i);
        items->push_back(std::move(item));
    }
    return items;
}

}  // namespace

void GetDatasDebug::getBroadCastEvent(ListCallbacks<EtyEvent> callbacks) {
    // The result type is spelled out because it cannot be deduced from a lambda passed as a
    // std::function.
    answerLater<SharedRecordList<EtyEvent>>(std::move(callbacks), [] {
        return eventsOf({kSuddenBreakdown, kBroadcasts[0], kBroadcasts[1], kBroadcasts[2], kControls[0],
                         kAccident, kControls[1]});
    });
}

void GetDatasDebug::getAllRoad(ListCallbacks<EtyRoad> callbacks) {
    answerLater<SharedRecordList<EtyRoad>>(std::move(callbacks), [] {
        return twoSamples<EtyRoad>("滨江大道（由东向西）", "人民路（由南向北）", &EtyRoad::roadID);
    });
}

void GetDatasDebug::getAllRegion(ListCallbacks<EtyRegion> callbacks) {
    answerLater<SharedRecordList<EtyRegion>>(
        std::move(callbacks), [] { return twoSamples<EtyRegion>("老城区", "滨江区", &EtyRegion::regionID); });
}

void GetDatasDebug::getNearRoad(ListCallbacks<EtyRoad> callbacks) {
    // There is nothing to build, so no work step is passed. Completed and offline stay unused, yet
    // finally still follows the failure, letting a caller end its waiting state.
    GlobalFunction::DebugDispatchAction(nullptr, [callbacks = std::move(callbacks)] {
        if (callbacks.failure) callbacks.failure(platform::Json());
        if (callbacks.finally) callbacks.finally();
    });
}

void GetDatasDebug::getHomePageImg(JsonCallbacks callbacks) {
    answerLater<platform::Json>(std::move(callbacks), [] {
        // The host is read when the build step runs, not when the request is made. Only the
        // address is produced here; the picture itself is not loaded.
        return platform::Json("http://" + ApiServerHost() + "/pictures/home-sample.jpg");
    });
}

void GetDatasDebug::getTrafficBroadcastEvent(ListCallbacks<EtyEvent> callbacks) {
    // The callbacks run on the caller's own stack, so whatever they rely on must be set up before
    // this call.
    answerNow(callbacks,
              eventsOf({kBroadcasts[0], kBroadcasts[1], kBroadcasts[2], kControls[0], kControls[1]}));
}

void GetDatasDebug::getSuddenEvent(ListCallbacks<EtyEvent> callbacks) {
    answerNow(callbacks, eventsOf({kSuddenBreakdown, kSuddenFlooding, kAccident}));
}

void GetDatasDebug::getPlanEvent(ListCallbacks<EtyEvent> callbacks) {
    answerNow(callbacks,
              datedEventsOf({{"【施工计划】文化路（解放路至新安大道段）雨污管网改造，施工期间半幅通行。",
                              "2026年12月15日"},
                             {kControls[0], "2026年12月18日"},
                             {kControls[1], "2026年12月20日"}}));
}

void GetDatasDebug::getTrafficAnnouncement(ListCallbacks<EtyEvent> callbacks) {
    answerNow(
        callbacks,
        datedEventsOf({{"【一周路况】上周全市道路交通总体平稳，早晚高峰拥堵主要集中在滨江大道和人民路。",
                        "2026年12月7日"},
                       {"【出行提示】冬季早晚多雾，驾车请开启雾灯、保持车距、控制车速。", "2026年12月8日"},
                       {"【出行提示】周末体育中心有大型活动，建议市民乘坐公共交通前往。", "2026年12月9日"},
                       {"【交通宣传】礼让斑马线，文明出行从我做起。", "2026年12月10日"},
                       {"【交通宣传】酒后不开车，开车不喝酒。", "2026年12月11日"}}));
}

void GetDatasDebug::getCrossTime(ListCallbacks<EtyEvent> callbacks) {
    auto events = std::make_shared<RecordList<EtyEvent>>();
    // The second text, the traffic state, travels in the ID argument of createNewWithID: the
    // 18-minute trip carries "拥堵", the 9, 11 and 12-minute ones "缓慢".
    const std::pair<const char*, const char*> times[] = {
        {"滨江大道由东向西 敦梅大桥至人民路 行程时间12分钟；", "缓慢"},
        {"人民路由南向北 文化路至环城北路 行程时间18分钟；", "拥堵"},
        {"东岭大道由西向东 新安大道至体育中心 行程时间9分钟；", "缓慢"},
        {"环城北路由西向东 解放路至东岭大道 行程时间11分钟；", "缓慢"},
    };
    for (const auto& [content, state] : times) events->push_back(EtyEvent::createNewWithID(content, state));
    answerNow(callbacks, std::move(events));
}

void GetDatasDebug::getCarFriendSharedEvents(ListCallbacks<EventReportNearbyEty> callbacks) {
    // An empty list rather than a null pointer, so completed can walk the result as usual and find
    // no entries.
    answerNow(callbacks, std::make_shared<RecordList<EventReportNearbyEty>>());
}

void GetDatasDebug::carManageGetReceiveAddress(JsonCallbacks callbacks) {
    answerNow(callbacks, platform::Json::array());
}

void GetDatasDebug::getSimpleImageByRegion(const std::shared_ptr<EtyRegion>&, ListCallbacks<EtySimplyPic>) {}
