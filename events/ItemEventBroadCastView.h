#pragma once
#include "events/EventListPage.h"

#include <memory>

// The events screen's page "路况播报": the real-time traffic broadcasts, a server page at a time, each
// as a flag row or a plain row (BroadcastRowStyle).
class ItemEventBroadCastView : public EventListPage {
public:
    static constexpr const char* kClassName = "ItemEventBroadCastView";

    ItemEventBroadCastView();
    static std::shared_ptr<ItemEventBroadCastView> initView();

protected:
    std::shared_ptr<platform::TableViewCell> itemCell(const std::shared_ptr<EtyEvent>& item) override;
};
