#pragma once
#include "platform/core/Json.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A row of a towing record: the field's title at the left, its value wrapping at the right; the row
// grows with the value.
class EtyCarInfoCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "EtyCarInfoCell";
    static constexpr double kMinimumHeight = 44;

    static std::shared_ptr<EtyCarInfoCell> initCell();

    // Absent or null values show as empty.
    void confiTitle(const platform::Json& title);
    void confiContent(const platform::Json& content);

    std::shared_ptr<platform::Label> lbTitle;
    std::shared_ptr<platform::Label> lbContent;
    std::shared_ptr<platform::ImageView> imgV;  // kept hidden
};
