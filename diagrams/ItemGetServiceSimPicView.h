#pragma once
#include "cameras/ScreenfulGridScreen.h"
#include "model/EtyServiceSimPic.h"

#include <memory>
#include <vector>

// "路况简图": the road diagrams the server draws, as a grid of pictures with their names. Pulling the
// grid down asks the server for the list again; a tapped diagram opens the diagram pop-up pager.
class ItemGetServiceSimPicView : public ScreenfulGridScreen {
public:
    static constexpr const char* kClassName = "ItemGetServiceSimPicView";

    static std::shared_ptr<ItemGetServiceSimPicView> initView();

    void getData() override;

    std::vector<std::shared_ptr<EtyServiceSimPic>> attachList;

private:
    void initShape();
    void keepTilePicture(int index, std::shared_ptr<platform::Image> picture) override;
    void handleTap(int index) override;
};
