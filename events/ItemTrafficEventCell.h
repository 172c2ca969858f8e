#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class Image;
class ImageView;
class Label;
}  // namespace platform
class EtyEvent;

// A sudden-event or planned-work row: the kind's icon, the text, its time and, when it has one, its picture.
class ItemTrafficEventCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "ItemTrafficEventCell";
    static constexpr double kHeight = 66;

    static std::shared_ptr<ItemTrafficEventCell> initCellWithEty(std::shared_ptr<EtyEvent> event);
    void confiImg(std::shared_ptr<const platform::Image> icon);

    std::shared_ptr<platform::ImageView> imgV;  // the kind's icon
    std::shared_ptr<platform::Label> lbContent;
    std::shared_ptr<platform::Label> lbTime;
    std::shared_ptr<platform::ImageView> imgContent;  // the picture
    std::shared_ptr<EtyEvent> attachObj;
};
