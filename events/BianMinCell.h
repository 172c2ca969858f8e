#pragma once
#include "ui/CustomBaseCell.h"

#include <functional>
#include <memory>

namespace platform {
class Button;
class Image;
class Label;
}  // namespace platform
class EtyBianmin;

// A convenience point's row: name, address and a map button.
class BianMinCell : public CustomBaseCell {
public:
    static constexpr const char* kClassName = "BianMinCell";
    static constexpr double kHeight = 64;

    static std::shared_ptr<BianMinCell> initCellWithEty(std::shared_ptr<EtyBianmin> place);
    // Puts the picture in the button, 6 points from its left edge and centred top to bottom.
    static void proccessWithBtn(platform::Button& button, std::shared_ptr<const platform::Image> image);
    // The row layout both kinds of row share, `height` points tall.
    static void layOutRow(BianMinCell& cell, double height);
    // A small bordered button with a picture and a word.
    static std::shared_ptr<platform::Button> rowButton(platform::Rect frame, const char* image,
                                                       const char* word);

    void fillData() override;
    std::shared_ptr<EtyBianmin> place() const;

    std::shared_ptr<platform::Label> lbName;
    std::shared_ptr<platform::Label> lbAddress;
    std::shared_ptr<platform::Button> btnMap;
    std::function<void()> mapClick;

protected:
    // Wires the map button of a freshly loaded cell and shows the record.
    void attach(std::shared_ptr<EtyBianmin> place);
};
