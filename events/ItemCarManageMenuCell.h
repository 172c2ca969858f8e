#pragma once
#include "platform/core/Json.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class Label;
}

// A row of the vehicle-administration menu: the entry's text and an arrow.
class ItemCarManageMenuCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "ItemCarManageMenuCell";
    static constexpr double kHeight = 44;

    // Absent or null text shows as empty.
    static std::shared_ptr<ItemCarManageMenuCell> initCellWithString(const platform::Json& text);

    std::shared_ptr<platform::Label> lbTitle;
};
