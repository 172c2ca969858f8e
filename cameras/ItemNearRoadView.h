#pragma once
#include "model/EtyRoad.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "ui/NearbyListPage.h"

#include <memory>

// The roads near the device with pull-to-refresh; a row opens the snapshots of that road's cameras.
// A failure, being off line or an empty answer each puts its own notice over the list until the next
// load. Nothing loads before setStart.
class ItemNearRoadView : public NearbyListPage,
                         private platform::TableViewDataSource,
                         private platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ItemNearRoadView";

    ItemNearRoadView();
    ~ItemNearRoadView() override;
    static std::shared_ptr<ItemNearRoadView> initView();

    void getData() override;

    const std::shared_ptr<platform::TableView>& tb() const { return tbV(); }
    const EtyRoadList& attachRoadList() const { return attachRoadList_; }

private:
    void showRoads(EtyRoadList roads);

    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    EtyRoadList attachRoadList_;
};
