#pragma once
#include "diagrams/SimPicDiagramView.h"

#include <map>
#include <memory>

namespace platform {
class Button;
class ScrollView;
}  // namespace platform
class ReusedViews;

// The overview of the quick view: the pager of all diagrams with its page dots in a second bar, and
// under it a grid of a button per diagram that pages to it and marks the diagram on screen; only the
// rows in view and one either side have buttons, reused as the grid scrolls. A tap on a diagram opens
// the full view at it.
class ItemSimPicNewMenuView : public SimPicDiagramView {
public:
    static constexpr const char* kClassName = "ItemSimPicNewMenuView";
    // Two rows of buttons and the top of a third: the cut row shows the grid scrolls to more.
    static constexpr double kBottomHeight = 104;
    static constexpr double kDotsBarHeight = 24;

    static std::shared_ptr<ItemSimPicNewMenuView> initView();
    ~ItemSimPicNewMenuView() override;

    void confiBottomAreaBtns();
    void chooseBottomBtn(int index);  // marks the button of the diagram at that index

    std::shared_ptr<platform::View> topView2;  // holds the page dots
    std::shared_ptr<platform::View> bottomV;   // holds the button grid
    std::shared_ptr<platform::ScrollView> scBottom;
    // The buttons there are, by the picID of their diagram, and the one of the marked diagram if it has one.
    std::map<std::string, std::shared_ptr<platform::Button>> bottomBtnDic;
    std::shared_ptr<platform::Button> currentChoosenBottomBtn;

protected:
    void placePageDots() override;
    void pageSelected(std::int64_t index) override;
    void diagramTapped(int index) override;

private:
    void showButtonsInView();
    std::shared_ptr<platform::View> buttonFor(std::int64_t index, std::shared_ptr<platform::View> reusable);
    std::shared_ptr<platform::Button> makeButton();

    std::unique_ptr<ReusedViews> buttons_;
    int chosenIndex_ = 0;
};
