#pragma once
#include "platform/core/Json.h"
#include "ui/BottomLineCell.h"

#include <memory>
#include <string>

namespace platform {
class Image;
class ImageView;
class Label;
}  // namespace platform

// One row of the settings list: an icon, the title and an optional note at the right (the cache size).
class ItemSettingNewCell : public BottomLineCell {
public:
    static constexpr const char* kClassName = "ItemSettingNewCell";

    static std::shared_ptr<ItemSettingNewCell> initWithTitle(const platform::Json& title,
                                                             std::shared_ptr<const platform::Image> img);
    void confiSubTitle(const platform::Json& text);

    std::shared_ptr<platform::ImageView> imgV;
    std::shared_ptr<platform::Label> lb;
    std::shared_ptr<platform::Label> lbSubTitle;
};
