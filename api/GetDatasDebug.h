#pragma once
#include "api/GetDatasBase.h"

// A backend that answers a few operations with fixed samples of the served city instead of asking
// the server, so screens can be tried without one. The registry makes it, but the facade never
// chooses it. The other operations keep the do-nothing default.
class GetDatasDebug : public GetDatasBase {
public:
    // Answered about half a second later on the main thread, built off it.
    void getBroadCastEvent(ListCallbacks<EtyEvent> callbacks) override;
    void getAllRoad(ListCallbacks<EtyRoad> callbacks) override;
    void getAllRegion(ListCallbacks<EtyRegion> callbacks) override;
    void getNearRoad(ListCallbacks<EtyRoad> callbacks) override;  // always a failure without message
    void getHomePageImg(JsonCallbacks callbacks) override;

    // Answered before the call returns.
    void getTrafficBroadcastEvent(ListCallbacks<EtyEvent> callbacks) override;
    void getSuddenEvent(ListCallbacks<EtyEvent> callbacks) override;
    void getPlanEvent(ListCallbacks<EtyEvent> callbacks) override;
    void getTrafficAnnouncement(ListCallbacks<EtyEvent> callbacks) override;
    void getCrossTime(ListCallbacks<EtyEvent> callbacks) override;
    void getCarFriendSharedEvents(ListCallbacks<EventReportNearbyEty> callbacks) override;
    void carManageGetReceiveAddress(JsonCallbacks callbacks);

    // Never answered, like the operations this backend leaves at the default.
    void getSimpleImageByRegion(const std::shared_ptr<EtyRegion>& region,
                                ListCallbacks<EtySimplyPic> callbacks);
};
