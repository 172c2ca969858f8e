#pragma once
#include "cameras/ScreenfulGridScreen.h"
#include "model/EtyVMS.h"
#include "model/EtyVMSRoad.h"

#include <memory>
#include <vector>

namespace platform {
class Label;
}
class ItemVMSChooseRoadView;
class ZelExpanderHelper;

// The older "诱导板" screen: the signs of one road in a grid of board cards under the road's name, the
// road chosen in a chooser folded at the right edge that slides in over the grid. While the chooser is
// open a tap on the grid only closes it. A tapped board opens the sign pop-up pager; the right button
// opens the favourite signs.
class ItemVMSDataView : public ScreenfulGridScreen {
public:
    static constexpr const char* kClassName = "ItemVMSDataView";

    static std::shared_ptr<ItemVMSDataView> initView();
    ~ItemVMSDataView() override;

    void initComponents() override;
    void naviRightBtnClick() override;

    void getAllRoadData();
    void expandVMSRoadSwitch();
    void getVMSRoad(const std::shared_ptr<EtyVMSRoad>& road);
    // Loads the signs of the chosen road.
    void getData() override;

    // From the layout.
    std::shared_ptr<platform::Label> lbTitle;
    std::shared_ptr<platform::View> overLayView;

    // Made in code.
    std::shared_ptr<ItemVMSChooseRoadView> vmsRoadView;
    std::unique_ptr<ZelExpanderHelper> expander;
    std::vector<std::shared_ptr<EtyVMSRoad>> attachAllRoad;
    std::shared_ptr<EtyVMSRoad> attachVMSRoad;
    EtyVMSList attachList;

private:
    void initUIAndEvents();
    void initShape();
    void setChooserLeft(double left);
    void screenfulShown(int page) override;
    void keepTilePicture(int index, std::shared_ptr<platform::Image> picture) override;
    void handleTap(int index) override;
};
