#pragma once
#include "model/EtyVMSRoad.h"
#include "platform/ui/controls/TextFieldDelegate.h"
#include "ui/SearchCoreHelper.h"
#include "ui/SubViewHitView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class ImageView;
class TextField;
}  // namespace platform
class ZelTableView;

// The road chooser of the older sign screen: a panel folded at the right edge with only its tab
// showing in the road-name row, which slides in over the grid under that row. It lists the roads with signs
// ("name(count)") and filters them as the user types, by characters, full pinyin or pinyin initials; a filter
// that matches nothing shows "暂无数据". Touches on its empty area reach the screen below.
class ItemVMSChooseRoadView : public SubViewHitView, private platform::TextFieldDelegate {
public:
    using RoadList = std::vector<std::shared_ptr<EtyVMSRoad>>;
    static constexpr const char* kClassName = "ItemVMSChooseRoadView";

    static std::shared_ptr<ItemVMSChooseRoadView> initView();
    ~ItemVMSChooseRoadView() override;

    void confiVMSRoads(RoadList roads);
    void chooseVMSRoad(const std::shared_ptr<EtyVMSRoad>& road);
    void filterWithText(const std::string& text);
    // How much of the panel shows while it is folded: the tab left of the road table.
    double getMargin() const;
    // Moves the tab to the open panel's right edge, or back to its left edge, so that on the screen it
    // stays where the folded tab stood while the panel slides.
    void placeTab(bool panelOpen);
    platform::ImageView& getArrowImageV() const { return *expanderImageV; }
    void didMoveToWindow() override;

    // From the layout.
    std::shared_ptr<platform::View> topV;
    std::shared_ptr<platform::View> midBackV;
    std::shared_ptr<platform::View> tfContainer;
    std::shared_ptr<platform::TextField> tf;
    std::shared_ptr<platform::View> expanderContainer;
    std::shared_ptr<platform::ImageView> expanderImageV;
    std::shared_ptr<platform::View> tbContainerV;
    std::shared_ptr<platform::View> noDataView;

    // Made in code.
    std::shared_ptr<ZelTableView> tbV;
    double cellHei = 40;
    std::optional<SearchCoreHelper<std::shared_ptr<EtyVMSRoad>>> searchhelper;
    std::function<void()> expandTapAction;
    std::function<void(std::shared_ptr<EtyVMSRoad>)> choosenRoadBlock;
    std::shared_ptr<EtyVMSRoad> currentChoosenRoad;
    RoadList attachList;
    RoadList filterList;

private:
    void initUIAndEvents();
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::TextRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
};
