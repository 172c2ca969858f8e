#pragma once
#include "cameras/ScreenfulGridScreen.h"
#include "model/EtyVMS.h"

#include <memory>

// "我的收藏" of the signs: the favourite signs as a grid of board pictures on white cards, each named
// under its picture. The grid shows the favourites as they were at the last reading; pulling it down
// reads them again. A tapped board opens the sign pop-up pager over the grid.
class ItemFaviVMSView : public ScreenfulGridScreen {
public:
    static constexpr const char* kClassName = "ItemFaviVMSView";

    static std::shared_ptr<ItemFaviVMSView> initView();

    void getData() override;

    EtyVMSList attachList;

private:
    void initShape();
    void keepTilePicture(int index, std::shared_ptr<platform::Image> picture) override;
    void handleTap(int index) override;
};
