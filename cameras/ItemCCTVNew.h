#pragma once
#include "cameras/RoadTilePagerScreen.h"
#include "model/EtyCCTV.h"
#include "model/EtyRoad.h"

#include <memory>
#include <string>

class ItemCCTVNewRoadCell;

// "路况监控": live camera snapshots by road, headed by the "附近快拍" row when the device knows where
// it is. Opening the screen loads the roads and chooses the first row; a tapped snapshot opens the
// camera pop-up pager over the screen; the right button opens the favourites.
class ItemCCTVNew : public RoadTilePagerScreen {
public:
    static constexpr const char* kClassName = "ItemCCTVNew";
    static constexpr const char* kNearbyRoadName = "附近快拍";

    static std::shared_ptr<ItemCCTVNew> initView();

    void initComponents() override;
    void naviRightBtnClick() override;
    void didMoveToWindow() override;

    void getRoadData();
    void chooseRoad(const std::shared_ptr<EtyRoad>& road);
    static bool isNearbyRow(const EtyRoad& road);

    EtyRoadList attachRoadList;
    std::shared_ptr<EtyRoad> currentSelected;
    EtyCCTVList attachCCTVS;
    std::weak_ptr<ItemCCTVNewRoadCell> currentNearCell;
    std::string currentNearNumString;

private:
    void getCCTVData();
    void getNearCCTVData();
    void getCCTVDataByRoad(const std::shared_ptr<EtyRoad>& road);
    void camerasArrived(const EtyCCTVList& cameras, bool nearby);
    void initCCTVShape();

    std::shared_ptr<ZelSectionArray> roadRows() const override;
    std::shared_ptr<platform::TableViewCell> cellFor(const ZelRowObject& row) override;
    void rowTapped(const ZelRowObject& row) override { chooseRoad(row.as<EtyRoad>()); }
    void keepTilePicture(int index, std::shared_ptr<platform::Image> picture) override;
    void handleTap(int index) override;
};
