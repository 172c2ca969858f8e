#pragma once
#include "ui/CommonController.h"

#include <memory>

class ItemSimPicNewMenuView;

// The overview of the diagram quick view "简图快览"; its search button slides the road list in.
class ItemSimPicNewMenuController : public CommonController {
public:
    static constexpr const char* kClassName = "ItemSimPicNewMenuController";
    static constexpr int kSearchButton = 4;

    static std::shared_ptr<ItemSimPicNewMenuController> initController();

    void getAllRoads();
    void naviSearchClick() override;
    void backAction() override;

    const std::shared_ptr<ItemSimPicNewMenuView>& contentV() const { return contentV_; }

private:
    ItemSimPicNewMenuController() = default;

    std::shared_ptr<ItemSimPicNewMenuView> contentV_;
};
