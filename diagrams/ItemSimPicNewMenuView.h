#pragma once
#include "diagrams/SimPicDiagramView.h"

#include <map>

namespace platform {
class Button;
class ScrollView;
}  // namespace platform

// The overview of the quick view: the pager of all diagrams with its page dots in a second bar, and
// under it a grid of one button per diagram that pages to it and marks the diagram on screen. A tap
// on a diagram opens the full view at it.
class ItemSimPicNewMenuView : public SimPicDiagramView {
public:
    static constexpr const char* kClassName = "ItemSimPicNewMenuView";
    // Two rows of buttons and the top of a third: the cut row shows the grid scrolls to more.
    static constexpr double kBottomHeight = 104;
    static constexpr double kDotsBarHeight = 24;

    static std::shared_ptr<ItemSimPicNewMenuView> initView();

    void confiBottomAreaBtns();
    void chooseBottomBtn(const std::shared_ptr<platform::Button>& button);

    std::shared_ptr<platform::View> topView2;  // holds the page dots
    std::shared_ptr<platform::View> bottomV;   // holds the button grid
    std::shared_ptr<platform::ScrollView> scBottom;
    std::map<std::string, std::shared_ptr<platform::Button>> bottomBtnDic;
    std::shared_ptr<platform::Button> currentChoosenBottomBtn;

protected:
    void placePageDots() override;
    void pageSelected(std::int64_t index) override;
    void diagramTapped(int index) override;
};
