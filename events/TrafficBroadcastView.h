#pragma once
#include "events/TrafficEventListPage.h"

#include <memory>

// The page "整点播报" of "交通资讯": the hourly traffic broadcasts, a server page at a time.
class TrafficBroadcastView : public TrafficEventListPage {
public:
    static constexpr const char* kClassName = "TrafficBroadcastView";

    TrafficBroadcastView();
    static std::shared_ptr<TrafficBroadcastView> initView();
};
