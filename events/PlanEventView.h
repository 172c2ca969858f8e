#pragma once
#include "events/TrafficEventListPage.h"

#include <memory>

// The page "计划事件" of "交通资讯": the planned events, a server page at a time.
class PlanEventView : public TrafficEventListPage {
public:
    static constexpr const char* kClassName = "PlanEventView";

    PlanEventView();
    static std::shared_ptr<PlanEventView> initView();
};
