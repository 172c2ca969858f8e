#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class Label;
}
class EtyVMSRoad;

// A row of the sign road chooser: "name(count)" on white; the chosen row is highlighted in blue.
class ItemVMSChooseRoadCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "ItemVMSChooseRoadCell";

    static std::shared_ptr<ItemVMSChooseRoadCell> initCellWithVMSRoad(const EtyVMSRoad& road);
    void confiSelectState();

    std::shared_ptr<platform::Label> lbName;
};
