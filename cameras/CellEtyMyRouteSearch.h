#pragma once
#include "ui/CustomBaseCell.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A row of the route camera picker's road panel: the road with its camera count, marked when it is
// the current source.
class CellEtyMyRouteSearch : public CustomBaseCell {
public:
    static constexpr const char* kClassName = "CellEtyMyRouteSearch";
    static constexpr double kRowHeight = 41.6;
    using CustomBaseCell::CustomBaseCell;

    void awakeFromNib() override;
    void fillData() override;
    // Set before the road is given, so fillData shows or takes off the mark.
    void setIsSelectedState(bool selected) { isSelectedState_ = selected; }
    bool isSelectedState() const { return isSelectedState_; }

    std::shared_ptr<platform::Label> lbContent;
    std::shared_ptr<platform::ImageView> imgVHead;

private:
    bool isSelectedState_ = false;
};
