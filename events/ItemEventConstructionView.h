#pragma once
#include "events/EventListPage.h"

#include <memory>

// The events screen's page "计划施工": the planned road works, a server page at a time.
class ItemEventConstructionView : public EventListPage {
public:
    static constexpr const char* kClassName = "ItemEventConstructionView";

    ItemEventConstructionView();
    static std::shared_ptr<ItemEventConstructionView> initView();
};
