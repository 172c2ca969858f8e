#pragma once
#include "model/EtyRoad.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>

namespace platform {
class TableView;
}
class ZelPushRefreshHelper;

// The roads near the device with pull-to-refresh; a row opens the snapshots of that road's cameras.
// A failure, being off line or an empty answer each puts its own notice over the list until the next
// load. Nothing loads before setStart.
class ItemNearRoadView : public platform::View,
                         private platform::TableViewDataSource,
                         private platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ItemNearRoadView";

    ItemNearRoadView();
    ~ItemNearRoadView() override;
    static std::shared_ptr<ItemNearRoadView> initView();

    void setStart();  // the first call starts a pull-to-refresh load; later calls do nothing
    void getData();
    // Puts the notice over the list, as wide as the screen and as high as the list.
    void presentView(const std::shared_ptr<platform::View>& view);

    // Interface file.
    std::shared_ptr<platform::View> errFailView;
    std::shared_ptr<platform::View> errOffLineView;
    std::shared_ptr<platform::View> errNoDataView;

    const std::shared_ptr<platform::TableView>& tb() const { return tb_; }
    ZelPushRefreshHelper& refreshObj() const { return *refreshObj_; }
    const EtyRoadList& attachRoadList() const { return attachRoadList_; }
    bool beenStart() const { return beenStart_; }

private:
    void showRoads(EtyRoadList roads);
    void removeStateViews();

    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    std::shared_ptr<platform::TableView> tb_;
    std::unique_ptr<ZelPushRefreshHelper> refreshObj_;
    bool beenStart_ = false;
    EtyRoadList attachRoadList_;
};
