#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

// The second row of the about page: who runs the service and how to reach them.
class AboutUsCell1 : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "AboutUsCell1";
    static constexpr double kHeight = 140;

    AboutUsCell1() : TableViewCell(platform::TableViewCellStyle::Default, "AboutUs1") {}
    static std::shared_ptr<AboutUsCell1> inits();
};
