#pragma once
#include "model/EtyTrafficEyes.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "ui/NearbyListPage.h"

#include <memory>

// The enforcement cameras nearest to the device (six at most, as the server sends them) with
// pull-to-refresh, ending with the row "更多电子测速" that opens the full enforcement-camera screen.
// A camera row posts "selectTrafficEye" with its camera. Nothing loads before setStart.
class ItemNearEyeView : public NearbyListPage,
                        private platform::TableViewDataSource,
                        private platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ItemNearEyeView";
    static constexpr const char* kSelectNotification = "selectTrafficEye";
    static constexpr const char* kMoreTitle = "更多电子测速";
    static constexpr const char* kMoreScreen = "ItemMoreEyeController";

    ItemNearEyeView();
    ~ItemNearEyeView() override;
    // A new page from its interface file, with its list and pull-to-refresh in place.
    static std::shared_ptr<ItemNearEyeView> initView();

    void getData() override;

    const EtyTrafficEyesList& attachEyeList() const { return attachEyeList_; }

private:
    void showCameras(EtyTrafficEyesList cameras);

    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    EtyTrafficEyesList attachEyeList_;
};
