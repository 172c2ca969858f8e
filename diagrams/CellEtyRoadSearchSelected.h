#pragma once
#include "ui/CustomBaseCell.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A row of the diagram screens' road list: "name [cameras]".
class CellEtyRoadSearchSelected : public CustomBaseCell {
public:
    static constexpr const char* kClassName = "CellEtyRoadSearchSelected";

    void awakeFromNib() override;  // starts without text
    void fillData() override;      // the row's EtyRoad; rows show text only

    std::shared_ptr<platform::ImageView> imgVHead;
    std::shared_ptr<platform::Label> lbContent;
};
