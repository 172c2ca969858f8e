#pragma once
#include "model/EtyEvent.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>

namespace platform {
class TableView;
}
class ZelPushRefreshHelper;

// The near-by events page of the near-by panel for now: the events near the device as plain rows (the
// message and its time) with pull-to-refresh. Nothing loads before setStart.
class NearbyEventListPage : public platform::View, private platform::TableViewDataSource {
public:
    static constexpr const char* kClassName = "NearbyEventListPage";
    static constexpr double kRowHeight = 60;

    NearbyEventListPage();
    ~NearbyEventListPage() override;
    static std::shared_ptr<NearbyEventListPage> initView();

    void setStart();  // the first call starts a pull-to-refresh load; later calls do nothing
    void getData();

    const std::shared_ptr<platform::TableView>& tb() const { return tb_; }
    ZelPushRefreshHelper& refreshObj() const { return *refreshObj_; }
    const EtyEventList& attachEventList() const { return attachEventList_; }

private:
    void showEvents(EtyEventList events);
    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;

    std::shared_ptr<platform::TableView> tb_;
    std::unique_ptr<ZelPushRefreshHelper> refreshObj_;
    bool beenStart_ = false;
    EtyEventList attachEventList_;
};
