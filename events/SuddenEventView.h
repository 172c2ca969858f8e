#pragma once
#include "events/TrafficEventListPage.h"

#include <memory>

// The page "突发事件" of "交通资讯": the sudden events, a server page at a time.
class SuddenEventView : public TrafficEventListPage {
public:
    static constexpr const char* kClassName = "SuddenEventView";

    SuddenEventView();
    static std::shared_ptr<SuddenEventView> initView();
};
