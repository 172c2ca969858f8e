#pragma once
#include "model/EtyCCTV.h"
#include "model/EtyRoad.h"
#include "ui/CommonView.h"

#include <memory>
#include <string>

namespace platform {
class ActivityIndicatorView;
class Label;
class ScrollView;
class TableViewCell;
}  // namespace platform
class HorizontalTilePager;
class ItemCCTVNewRoadCell;
class ZelTableView;

// "路况监控": live camera snapshots by road. The upper area pages through the chosen road's snapshots
// four to a page with a page label under them; the lower area lists the roads, headed by "附近快拍"
// when the device knows where it is. Opening the screen loads the roads and chooses the first row; a
// tapped snapshot opens the camera pop-up pager over the screen; the right button opens the
// favourites.
class ItemCCTVNew : public CommonView {
public:
    static constexpr const char* kClassName = "ItemCCTVNew";
    static constexpr const char* kNearbyRoadName = "附近快拍";

    static std::shared_ptr<ItemCCTVNew> initView();

    void initComponents() override;
    void naviRightBtnClick() override;
    void didMoveToWindow() override;

    void getRoadData();
    void chooseRoad(const std::shared_ptr<EtyRoad>& road);
    void showCCTVByPageIndex(int page);
    static bool isNearbyRow(const EtyRoad& road);

    // From the layout.
    std::shared_ptr<platform::View> topV;
    std::shared_ptr<platform::View> topContainerV;
    std::shared_ptr<platform::ScrollView> sc;
    std::shared_ptr<platform::View> bottomV;
    std::shared_ptr<platform::ActivityIndicatorView> actV;
    std::shared_ptr<platform::ActivityIndicatorView> actVTop;

    // Made in code.
    std::shared_ptr<ZelTableView> tbV;
    std::shared_ptr<HorizontalTilePager> pager;  // the tiles of attachCCTVS
    std::shared_ptr<platform::Label> lbNavi;     // "page/pages"; none while no list is shown
    double cellHei = 44;
    float kPicWidth = 130;
    float kPicHeight = 106;
    int pageColCount = 2;
    int pageRowCount = 2;
    int currentPage = 0;
    EtyRoadList attachRoadList;
    std::shared_ptr<EtyRoad> currentSelected;
    EtyCCTVList attachCCTVS;
    std::weak_ptr<ItemCCTVNewRoadCell> currentNearCell;
    std::string currentNearNumString;

private:
    void initUIAndEvents();
    void getCCTVData();
    void getNearCCTVData();
    void getCCTVDataByRoad(const std::shared_ptr<EtyRoad>& road);
    void loadCameras(const std::shared_ptr<EtyRoad>& road);  // none: the nearby cameras
    void camerasArrived(const EtyCCTVList& cameras, bool nearby);
    void initCCTVShape();
    void clearPreData();
    void handleTap(int index);
    std::shared_ptr<platform::TableViewCell> cellFor(const std::shared_ptr<EtyRoad>& road);

    int cameraGeneration_ = 0;  // the camera list asked for last; older answers are dropped
};
