#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The first row of the news page: the story's picture across the row with its title under it.
class TrafficInfoFirstNewsCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "TrafficInfoFirstNewsCell";
    static constexpr double kHeight = 222;

    // A fresh row from its interface file.
    static std::shared_ptr<TrafficInfoFirstNewsCell> initCell();

    std::shared_ptr<platform::ImageView> contentImage;
    std::shared_ptr<platform::Label> titleLabel;
};
