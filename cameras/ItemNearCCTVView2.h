#pragma once
#include "cameras/CameraSnapshotPage.h"

#include <memory>

// The cameras near the device. It starts loading as soon as it is made.
class ItemNearCCTVView2 : public CameraSnapshotPage {
public:
    static constexpr const char* kClassName = "ItemNearCCTVView2";

    static std::shared_ptr<ItemNearCCTVView2> initView();

    void setStart();  // the first call loads again; later calls do nothing
    void getData() override;
    bool beenStart() const { return beenStart_; }

private:
    bool beenStart_ = false;
};
