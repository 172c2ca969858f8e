#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>
#include <string>

// A row with a 1-point line along its bottom and a light-blue selection background; the settings
// rows derive from it.
class BottomLineCell : public platform::TableViewCell {
public:
    explicit BottomLineCell(std::string reuseIdentifier = {})
        : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

    // A new cell from its interface file, with its bottom line.
    static std::shared_ptr<BottomLineCell> inits();

    // Adds the bottom line, which stays at the bottom and follows the width.
    void awakeFromNib() override;
    void confiNormalSelectedView();
};
