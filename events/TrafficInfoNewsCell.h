#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
class View;
}  // namespace platform

// A news row: the story's picture in its frame, the title and the day it was published. Without a
// picture (confiNoImgState) the title takes the picture's place.
class TrafficInfoNewsCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "TrafficInfoNewsCell";
    static constexpr double kHeight = 75;

    // A fresh row from its interface file.
    static std::shared_ptr<TrafficInfoNewsCell> initCell();
    // A text-only row: the picture and its frame go, the title widens to the picture's left edge.
    void confiNoImgState();

    std::shared_ptr<platform::ImageView> contentImage;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Label> timeLabel;
    std::shared_ptr<platform::View> imgBackView;
};
