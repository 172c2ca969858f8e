#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class ImageView;
class Label;
}  // namespace platform
class EtyRoad;
class EtyVMSRoad;

// A row of the camera and sign road lists: the road's name, its count and the arrow that marks the
// chosen row. Lists make a fresh cell every time a row is asked for and give only the chosen row its
// selected look.
class ItemCCTVNewRoadCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "ItemCCTVNewRoadCell";
    static constexpr double kHeight = 44;

    // A camera road: its name and camera count.
    static std::shared_ptr<ItemCCTVNewRoadCell> initCellWithEty(const EtyRoad& road);
    // A sign road: "name(count)" and no number.
    static std::shared_ptr<ItemCCTVNewRoadCell> initCellWithVMSRoadEty(const EtyVMSRoad& road);

    void changeNumString(const std::optional<std::string>& text);
    // The chosen camera road: the highlighted background, the arrow and both texts in the app's blue.
    void confiSelectState();
    // The chosen sign road: only the blue arrow shows.
    void confiSelectVMSState();

    std::shared_ptr<platform::Label> lbTitle;
    std::shared_ptr<platform::Label> lbNum;
    std::shared_ptr<platform::ImageView> imgVArrow;
};
