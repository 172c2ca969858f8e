#pragma once
#include "api/BackendOperations.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The facade every screen calls, one class operation per server operation. The backend's operations
// (api/BackendOperations.h) hand their arguments unchanged to the current backend; the rest, declared
// here, send their own request the same way.
class GlobalDatas {
public:
    GlobalDatas() = delete;

#define TRAFFIC_DECLARE_FACADE_OPERATION(name, parameters, arguments) static void name parameters;
    TRAFFIC_BACKEND_OPERATIONS(TRAFFIC_DECLARE_FACADE_OPERATION)
#undef TRAFFIC_DECLARE_FACADE_OPERATION

    // Cameras, roads and regions
    static void getCCTVByRoadList(const RecordList<EtyRoad>& roads, ListCallbacks<EtyCCTV> callbacks);

    // Versions of the offline data sets
    static void getBanklistDataVersion(RecordCallbacks<EtyVerson> callbacks);
    static void getPicRoadRelationVerson(RecordCallbacks<EtyVerson> callbacks);

    // Diagram gallery
    static void getServiceSimPic(ListCallbacks<EtyServiceSimPic> callbacks);
    static void fetchSJGTLatestURLByEty(const std::shared_ptr<EtyServiceSimPic>& pic,
                                        RecordCallbacks<EtyServiceSimPic> callbacks);

    // Message signs
    static void getVMSRoad(ListCallbacks<EtyVMSRoad> callbacks);
    static void getAllVMS(ListCallbacks<EtyVMS> callbacks);
    static void getVMSByRoad(const std::shared_ptr<EtyVMSRoad>& road, ListCallbacks<EtyVMS> callbacks);

    // Home page and launch screen
    static void getNearTraffic(JsonCallbacks callbacks);  // from the outside traffic-text service
    static void getLaunchScreen(RequestCallbacks<std::optional<std::string>> callbacks);
    static void getMainAd(ListCallbacks<EtyAd> callbacks);
    static void getMainWeather(RecordCallbacks<EtyWeather> callbacks);

    // No request stands behind it: nothing is sent and no callback ever runs.
    static void getAllReport(ListCallbacks<EtyUserReport> callbacks);
    static void uploadDeviceErrorWithReport(const std::shared_ptr<EtyReportNew>& report,
                                            AckCallbacks callbacks);
    static void uploadTrafficCrashWithReport(const std::shared_ptr<EtyReportNew>& report,
                                             AckCallbacks callbacks);
    static void uploadCongestionReportWithReport(const std::shared_ptr<EtyReportNew>& report,
                                                 AckCallbacks callbacks);

    // Service places, convenience points and the captcha
    static void getDaDui(ListCallbacks<EtyBanShiDaDui> callbacks);
    static void getZhongDuiWithEty(const std::shared_ptr<EtyBanShiDaDui>& dadui,
                                   ListCallbacks<EtyBanShiZhongDui> callbacks);
    static void getAllZhongDui(ListCallbacks<EtyBanShiZhongDui> callbacks);
    static void getKuaiPei(ListCallbacks<EtyBanShiKuaiPei> callbacks);
    static void getJJTC(ListCallbacks<EtyBanShiJJTC> callbacks);
    static void getTJYY(ListCallbacks<EtyBanShiJJTC> callbacks);
    static void getJKKC(ListCallbacks<EtyBanShiJJTC> callbacks);
    static void getCGS(ListCallbacks<EtyBanShiJJTC> callbacks);
    static void getBianMinWithType(std::int32_t type, ListCallbacks<EtyBianmin> callbacks);  // second client
    static void fetchYanZhengMa(RecordCallbacks<platform::Image> callbacks);  // "ok" in any letter case

    // Device registration: gives the device its server id at every launch
    static void registerDeviceNew(JsonCallbacks callbacks);

    // Favourites
    static void fetchVMSLiked(ListCallbacks<EtyVMS> callbacks);
    static void fetchVMSLiked(ListCallbacks<EtyVMS> callbacks, DataNotAList notAList);
    static void likeVMS(const std::shared_ptr<EtyVMS>& vms, AckCallbacks callbacks);
    static void dislikeVMS(const std::shared_ptr<EtyVMS>& vms, AckCallbacks callbacks);
};
