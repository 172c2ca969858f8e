#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A broadcast row: the traffic-state badge, the time and the text, two lines until the row unfolds.
class TrafficInfoNewNoImgCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "TrafficInfoNewNoImgCell";
    static constexpr double kHeight = 80;

    // A fresh row from its interface file.
    static std::shared_ptr<TrafficInfoNewNoImgCell> initCell();

    std::shared_ptr<platform::ImageView> typeImageView;
    std::shared_ptr<platform::Label> contentLabel;
    std::shared_ptr<platform::Label> timeLabel;
};
