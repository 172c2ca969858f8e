#pragma once
#include "events/BianMinCell.h"

// A quick-claim point's row: a convenience row with the phone text and a call button.
class BianMinCell2 : public BianMinCell {
public:
    static constexpr const char* kClassName = "BianMinCell2";
    static constexpr double kHeight = 88;

    static std::shared_ptr<BianMinCell2> initCellWithEty(std::shared_ptr<EtyBianmin> place);

    void fillData() override;
    // Dials the place's number, letting the user pick one when the text holds several.
    void callAction();

    std::shared_ptr<platform::Label> lbPhone;
    std::shared_ptr<platform::Button> btnCall;
};
