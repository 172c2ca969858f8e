#pragma once
#include "cameras/ScreenfulGridScreen.h"
#include "model/EtyCCTV.h"

#include <memory>

// "我的收藏": the favourite cameras as a grid two tiles across, each with its newest snapshot and
// name. The grid shows the favourites as they were at the last reading; pulling it down reads them
// again. A tapped snapshot opens the camera pop-up pager over the grid; with no favourites the grid
// says so.
class ItemFaviCCTVView : public ScreenfulGridScreen {
public:
    static constexpr const char* kClassName = "ItemFaviCCTVView";
    static constexpr const char* kNoFavouritesText = "尚未收藏任何快拍";

    static std::shared_ptr<ItemFaviCCTVView> initView();

    void getData() override;

    EtyCCTVList attachList;

private:
    void initShape();
    void keepTilePicture(int index, std::shared_ptr<platform::Image> picture) override;
    void handleTap(int index) override;
};
