#pragma once
#include "model/EtyTrafficEyes.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>

namespace platform {
class TableView;
}
class ZelPushRefreshHelper;

// The enforcement cameras nearest to the device (six at most, as the server sends them) with
// pull-to-refresh, ending with the row "更多电子测速" that opens the full enforcement-camera screen.
// A camera row posts "selectTrafficEye" with its camera. Nothing loads before setStart.
class ItemNearEyeView : public platform::View,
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

    void setStart();  // the first call starts a pull-to-refresh load; later calls do nothing
    void getData();
    // Puts the view over the list, as wide as the screen and as high as the list.
    void presentView(const std::shared_ptr<platform::View>& view);

    const std::shared_ptr<platform::TableView>& tbV() const { return tbV_; }
    ZelPushRefreshHelper& refreshObj() const { return *refreshObj_; }
    const EtyTrafficEyesList& attachEyeList() const { return attachEyeList_; }
    bool beenStart() const { return beenStart_; }

private:
    void showCameras(EtyTrafficEyesList cameras);

    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    std::shared_ptr<platform::TableView> tbV_;
    std::unique_ptr<ZelPushRefreshHelper> refreshObj_;
    bool beenStart_ = false;
    EtyTrafficEyesList attachEyeList_;
};
