#pragma once
#include "ui/CustomBaseCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Label;
}

// A row of an enforcement camera (EtyTrafficEyes): its name, its speed limit and the class of its road.
class CellEtyDigitalPolice : public CustomBaseCell {
public:
    static constexpr const char* kClassName = "CellEtyDigitalPolice";
    static constexpr double kHeight = 44;

    CellEtyDigitalPolice() : CustomBaseCell(kClassName) {}

    // A new cell from its interface file.
    static std::shared_ptr<CellEtyDigitalPolice> inits();

    void fillData() override;
    void layoutSubviews() override;
    // "城市道路", "城市快速路" or "高速公路" for the codes 4001 to 4003; the empty text for any other.
    static std::string roadClassText(const std::optional<std::string>& trafficEyeType);

    std::shared_ptr<platform::Label> nameLb;
    std::shared_ptr<platform::Label> speedLb;
    std::shared_ptr<platform::Label> addressLb;
};
