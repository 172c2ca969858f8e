#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
}  // namespace platform
class EtyEvent;

// A broadcast row with its category icon, its text, its time and, when it has one, its picture.
class NewEventBroadViewCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "NewEventBroadViewCell";
    static constexpr double kHeight = 88;

    // A new row for the broadcast, showing its picture: the one it keeps, else one fetched for it.
    static std::shared_ptr<NewEventBroadViewCell> initCellWithEty(std::shared_ptr<EtyEvent> broadcast);

    std::shared_ptr<platform::ImageView> imgV;  // the picture
    std::shared_ptr<platform::Label> contentLb;
    std::shared_ptr<platform::ImageView> typeImgV;
    std::shared_ptr<platform::Label> lbTime;
    std::shared_ptr<EtyEvent> attachObj;
};
