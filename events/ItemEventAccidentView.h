#pragma once
#include "events/EventListPage.h"

#include <memory>

// The events screen's page "突发事件": the sudden events, a server page at a time.
class ItemEventAccidentView : public EventListPage {
public:
    static constexpr const char* kClassName = "ItemEventAccidentView";

    ItemEventAccidentView();
    static std::shared_ptr<ItemEventAccidentView> initView();
};
