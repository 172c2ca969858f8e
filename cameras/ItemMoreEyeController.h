#pragma once
#include "ui/CommonController.h"

#include <memory>

class ItemMoreEyeView;

// The screen "电子测速": every enforcement camera the app holds, by region, as a list and on a map.
class ItemMoreEyeController : public CommonController {
public:
    static constexpr const char* kClassName = "ItemMoreEyeController";
    static constexpr const char* kTitle = "电子测速";

    static std::shared_ptr<ItemMoreEyeController> inits();

    const std::shared_ptr<ItemMoreEyeView>& contentV() const { return contentV_; }

private:
    ItemMoreEyeController() = default;

    std::shared_ptr<ItemMoreEyeView> contentV_;
};
