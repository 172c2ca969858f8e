#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class Label;
}  // namespace platform

// An event row without a picture: the remark, the time and the text, two lines until the row unfolds.
class TrafficInfoNoImgWithTimeCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "TrafficInfoNoImgWithTimeCell";
    static constexpr double kHeight = 95;

    // A fresh row from its interface file.
    static std::shared_ptr<TrafficInfoNoImgWithTimeCell> initCell();

    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Label> contentLabel;
    std::shared_ptr<platform::Label> timeLabel;
};
