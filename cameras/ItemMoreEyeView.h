#pragma once
#include "cameras/ItemMoreEyeViewRegionItem.h"
#include "model/EtyTrafficEyes.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <vector>

namespace platform {
class Button;
class ScrollView;
class TableView;
}  // namespace platform
class ItemMoreEyeMapView;

// Every enforcement camera of the local data set on two pages side by side: the list, one section per
// region in the order the regions first occur, and the map with a marker per camera. A row opens its
// camera's callout on the map; the callout's button brings the row back to the top of the list.
class ItemMoreEyeView : public platform::View,
                        private platform::TableViewDataSource,
                        private platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ItemMoreEyeView";
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kButtonWidth = 34;
    static constexpr double kButtonHeight = 55;
    static constexpr double kButtonAlpha = 0.9;

    ItemMoreEyeView();
    ~ItemMoreEyeView() override;

    void getData();
    // The first region whose name is the camera's region (missing counts as empty); -1 when none.
    static int findRegionWithEyes(const EtyTrafficEyes& eyes,
                                  const std::vector<std::shared_ptr<ItemMoreEyeViewRegionItem>>& regions);
    void setRegionArray(std::vector<std::shared_ptr<ItemMoreEyeViewRegionItem>> regions);
    void slideLeft();   // to the map page
    void slideRight();  // to the list page
    // Back on the list page with that camera's row at the top.
    void setSelectEyeWithNumber(int row, int section);
    // The height of each page: 504 on a tall screen, else 416.
    static double pageHeight();

    // Interface file.
    std::shared_ptr<platform::TableView> tbDataTableView;
    std::shared_ptr<platform::ScrollView> scollView;
    std::shared_ptr<platform::View> tableBackView;

    const std::shared_ptr<ItemMoreEyeMapView>& mapView() const { return mapView_; }
    const std::shared_ptr<platform::Button>& leftBtn() const { return leftBtn_; }
    const std::shared_ptr<platform::Button>& rightBtn() const { return rightBtn_; }
    const std::vector<std::shared_ptr<ItemMoreEyeViewRegionItem>>& regionArray() const {
        return regionArray_;
    }

private:
    void awakeFromNib() override;
    void addSlideButtons();
    void slideTo(double offset);

    int numberOfSectionsInTableView(platform::TableView&) override;
    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::optional<std::string> titleForHeaderInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    std::shared_ptr<ItemMoreEyeMapView> mapView_;
    std::shared_ptr<platform::Button> leftBtn_;
    std::shared_ptr<platform::Button> rightBtn_;
    std::vector<std::shared_ptr<ItemMoreEyeViewRegionItem>> regionArray_;
};
