#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
class View;
}  // namespace platform

// An event row with a picture: the picture in its frame at the left, the remark, the time and the text.
class TrafficInfoWithImgWithTimeCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "TrafficInfoWithImgWithTimeCell";
    static constexpr double kHeight = 95;

    // A fresh row from its interface file.
    static std::shared_ptr<TrafficInfoWithImgWithTimeCell> initCell();

    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Label> contentLabel;
    std::shared_ptr<platform::Label> timeLabel;
    std::shared_ptr<platform::ImageView> contentImage;
    std::shared_ptr<platform::View> imgBackView;
};
