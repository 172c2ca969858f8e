#pragma once
#include "diagrams/SimPicDiagramView.h"

namespace platform {
class Button;
}

// The full diagram view: the pager of the diagrams opened at a given one, with no button grid. Its
// bar's road button opens the road list; a tap or a rightward swipe on the dimmed diagrams closes it.
class ItemSimPicNewView : public SimPicDiagramView {
public:
    static constexpr const char* kClassName = "ItemSimPicNewView";

    static std::shared_ptr<ItemSimPicNewView> initView() { return initViewWithIndx(0); }
    static std::shared_ptr<ItemSimPicNewView> initViewWithIndx(std::int32_t index);

    void swipeRight() { unExpandRoadSelect(); }

    std::shared_ptr<platform::Button> btnRoads;
    std::int32_t myinitIndx = 0;

protected:
    void placePageDots() override;
};
