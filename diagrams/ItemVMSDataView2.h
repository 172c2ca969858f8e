#pragma once
#include "cameras/RoadTilePagerScreen.h"
#include "model/EtyVMS.h"
#include "model/EtyVMSRoad.h"

#include <memory>
#include <vector>

// "诱导板": the current picture of every message sign, road by road. The upper area pages through the
// chosen road's signs four to a page; the lower area lists the roads with signs and their counts.
// Opening the screen loads the roads and chooses the first; a tapped sign opens the sign pop-up pager
// over the screen; the right button opens the favourite signs.
class ItemVMSDataView2 : public RoadTilePagerScreen {
public:
    static constexpr const char* kClassName = "ItemVMSDataView2";

    static std::shared_ptr<ItemVMSDataView2> initView();

    void initComponents() override;
    void naviRightBtnClick() override;

    void getRoadData();
    void chooseRoad(const std::shared_ptr<EtyVMSRoad>& road);

    std::vector<std::shared_ptr<EtyVMSRoad>> attachRoadList;
    std::shared_ptr<EtyVMSRoad> currentSelected;
    EtyVMSList attachVMSs;

private:
    void getVMSData();
    void getVMSDataByRoad(const std::shared_ptr<EtyVMSRoad>& road);
    void initVMSShape();

    std::shared_ptr<ZelSectionArray> roadRows() const override;
    std::shared_ptr<platform::TableViewCell> cellFor(const ZelRowObject& row) override;
    void rowTapped(const ZelRowObject& row) override { chooseRoad(row.as<EtyVMSRoad>()); }
    void keepTilePicture(int index, std::shared_ptr<platform::Image> picture) override;
    void handleTap(int index) override;
};
