#pragma once
#include "model/EtyCCTV.h"
#include "platform/core/RunLoop.h"
#include "ui/CommonView.h"

#include <memory>

namespace platform {
class ActivityIndicatorView;
class ScrollView;
}  // namespace platform
class VerticalScreenfulGrid;
class ZelPushRefreshHelper;

// "我的收藏": the favourite cameras as a grid two tiles across, each with its newest snapshot and
// name. The grid shows the favourites as they were at the last reading; pulling it down reads them
// again. A tapped snapshot opens the camera pop-up pager over the grid.
class ItemFaviCCTVView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemFaviCCTVView";
    static constexpr double kReadPause = 0.2;  // lets the pulled header show before the grid changes

    ItemFaviCCTVView() = default;
    ~ItemFaviCCTVView() override;
    static std::shared_ptr<ItemFaviCCTVView> initView();

    // Reads the favourites again and lays the grid out anew.
    void getData();

    // From the layout.
    std::shared_ptr<platform::ScrollView> sc;
    std::shared_ptr<platform::ActivityIndicatorView> actV;

    // Made in code.
    std::unique_ptr<ZelPushRefreshHelper> refresher;
    std::shared_ptr<VerticalScreenfulGrid> grid;  // the tiles of attachList
    float kPicWidth = 148;
    float kPicHeight = 120;
    int pageColCount = 2;
    int pageRowCount = 2;
    int currentPage = 0;
    EtyCCTVList attachList;

private:
    void initShape();
    void handleTap(int index);

    platform::TimerId readPause_ = 0;
};
