#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class Label;
}

// The first row of the about page: the app's mark, its name and version.
class AboutUsCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "AboutUsCell";
    static constexpr double kHeight = 132;

    AboutUsCell() : TableViewCell(platform::TableViewCellStyle::Default, "AboutUs") {}
    static std::shared_ptr<AboutUsCell> inits();
    void awakeFromNib() override;

    std::shared_ptr<platform::Label> lbVerson;
};
