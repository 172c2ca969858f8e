#pragma once
#include "ui/CommonController.h"

#include <cstdint>
#include <functional>
#include <memory>

class ItemSimPicNewView;

// The full diagram view "简图快览", and the quick view's entry.
class ItemSimPicNewController : public CommonController {
public:
    static constexpr const char* kClassName = "ItemSimPicNewController";
    static constexpr const char* kTitle = "简图快览";

    // Opens the overview when the stored diagrams are complete; otherwise tells so and fetches what
    // is missing. True when the overview opened.
    static bool proccessPushIn();

    static std::shared_ptr<ItemSimPicNewController> initControllerIndx(std::int32_t index);

    void getAllRoads();
    void backAction() override;

    const std::shared_ptr<ItemSimPicNewView>& contentV() const { return contentV_; }
    std::function<void()> backActionBlock;

private:
    ItemSimPicNewController() = default;

    std::shared_ptr<ItemSimPicNewView> contentV_;
};
