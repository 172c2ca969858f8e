#pragma once
#include "model/EtyEvent.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "ui/NearbyEventsPage.h"

#include <memory>

// The events near the device, the near-by panel's events page, with pull-to-refresh. A tap on a row
// without a picture unfolds it to its whole text (folding the row unfolded before) or folds it again; a
// row with a picture opens "事件详情". A failure, being off line or an empty answer each lays its own
// notice over the list until the next load; the rows already shown stay under a failure. Nothing loads
// before setStart.
class ItemNearEventView : public NearbyEventsPage,
                          private platform::TableViewDataSource,
                          private platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ItemNearEventView";

    ItemNearEventView();
    ~ItemNearEventView() override;
    static std::shared_ptr<ItemNearEventView> initView();

    void getData() override;

    EtyEventList attachEventList;                // in server order
    std::shared_ptr<EtyEvent> currentSelectEty;  // the unfolded row, or none

private:
    void showEvents(EtyEventList events);
    bool isUnfolded(const EtyEvent& event) const { return currentSelectEty.get() == &event; }
    void toggle(const std::shared_ptr<EtyEvent>& event, int row);

    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
};
