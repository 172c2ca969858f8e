#pragma once
#include "model/EtyCCTV.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace platform {
class ScrollView;
}
class ImageUrlView;
class VerticalScreenfulGrid;
class ZelPushRefreshHelper;

// The cameras near the device as snapshots two abreast, two rows to a screenful, with pull-to-refresh.
// Pictures load for every tile in view when scrolling comes to rest; a tap on a loaded snapshot opens
// the three-shot viewer of its camera. It starts loading as soon as it is made.
class ItemNearCCTVView2 : public platform::View {
public:
    static constexpr const char* kClassName = "ItemNearCCTVView2";
    static constexpr double kTileWidth = 148;
    static constexpr double kTileHeight = 120;
    static constexpr double kCaptionTop = 122;  // under the picture

    ItemNearCCTVView2();
    ~ItemNearCCTVView2() override;
    static std::shared_ptr<ItemNearCCTVView2> initView();

    void setStart();  // the first call loads again; later calls do nothing
    void getData();
    void configerateUI();
    void clearPreData();
    void handleTap(int index);

    std::shared_ptr<platform::ScrollView> backSS;  // interface file

    ZelPushRefreshHelper& refreshObj() const { return *refreshObj_; }
    const EtyCCTVList& attachList() const { return attachList_; }
    const std::vector<std::shared_ptr<ImageUrlView>>& currentImgUrlList() const;
    int currentPage() const;
    bool beenStart() const { return beenStart_; }

private:
    void showCameras(EtyCCTVList cameras);

    std::shared_ptr<VerticalScreenfulGrid> grid_;
    std::unique_ptr<ZelPushRefreshHelper> refreshObj_;
    bool beenStart_ = false;
    EtyCCTVList attachList_;
};
