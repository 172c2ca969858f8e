#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
}  // namespace platform
class EtyRoad;

// A row of the route camera picker's road chooser: the road's name and a tick when it is chosen.
class createMyRouteSelectCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "createMyRouteSelectCell";
    using TableViewCell::TableViewCell;

    static std::shared_ptr<createMyRouteSelectCell> initWithEty(const EtyRoad& road);
    void confiSelectState();  // shows the tick

    std::shared_ptr<platform::Label> lbName;
    std::shared_ptr<platform::ImageView> imgV;
};
