#pragma once
#include "ui/CustomBaseCell.h"

#include <functional>
#include <memory>

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

// A row of the play-mode source list and of the road lists: the attached EtyRoad's name, an image on
// the right and an edit button that shows only where the list asks for it.
class CellEtyRoad : public CustomBaseCell {
public:
    static constexpr const char* kClassName = "CellEtyRoad";
    static constexpr double kHeight = 40;

    CellEtyRoad() : CustomBaseCell(kClassName) {}

    static std::shared_ptr<CellEtyRoad> inits();  // a new cell from its interface file

    void awakeFromNib() override;
    void fillData() override;
    void changeSelectState();      // the chosen row's background
    void changeEditBtn();          // shows the edit button
    void changeAddMyRouteState();  // "创建我的路线" in light grey
    void changePlayModeStyle();    // the arrow on the right

    std::function<void()> editClickAction;

    std::shared_ptr<platform::ImageView> imgV;
    std::shared_ptr<platform::Label> lbTitle;
    std::shared_ptr<platform::Button> btnEdit;
};
