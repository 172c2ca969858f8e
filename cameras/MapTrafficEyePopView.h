#pragma once
#include "cameras/MapTextPopView.h"

class EtyTrafficEyes;

// The enforcement-camera pop view: a type line over the fixed heading "电子警察拍摄路段".
class MapTrafficEyePopView : public MapTextPopView {
public:
    static constexpr const char* kClassName = "MapTrafficEyePopView";
    static constexpr const char* kHeading = "电子警察拍摄路段";

    void setAttachEvent(std::shared_ptr<EtyTrafficEyes> camera);

    std::shared_ptr<platform::Label> slb;
    std::shared_ptr<EtyTrafficEyes> myAttachEty;

    void awakeFromNib() override;
};
