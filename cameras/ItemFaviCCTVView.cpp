/*
 * Shows the favourite cameras as a grid that is filled from attachList. Each reading replaces that
 * list and lays the tiles out from it in the same step, so a tile's index is also its place in the
 * list. The picture and tap handlers depend on this and use the index without checking it.
 */
#include "cameras/ItemFaviCCTVView.h"

#include "cameras/ItemGetServiceCCTVPopView.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "platform/ui/controller/Nib.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"

using namespace platform;

namespace {

const NibRegistration kItemFaviCCTVViewLayout{
    ItemFaviCCTVView::kClassName, [](NibObjects& objects) {
        objects.addTopLevelObject(ScreenfulGridScreen::laidOut(std::make_shared<ItemFaviCCTVView>()));
    }};

const ScreenRegistration kItemFaviCCTVViewScreen{
    ItemFaviCCTVView::kClassName, [] { GlobalNaviAction::PushComView(ItemFaviCCTVView::initView()); }};

}  // namespace

std::shared_ptr<ItemFaviCCTVView> ItemFaviCCTVView::initView() {
    auto screen = inits<ItemFaviCCTVView>();
    if (!screen) return nullptr;
    screen->setTitleString("我的收藏");
    screen->addPullToRefresh();
    screen->makeGrid(screen->kPicHeight + 1);
    screen->getData();
    return screen;
}

void ItemFaviCCTVView::getData() {
    readAfterPause([this] {
        const auto favourites = EtyModal::sharedModal().faviCCTVList();
        // The list is copied, so a favourite added or removed later does not shift the indices
        // under the tiles on screen. A null list counts as no favourites.
        attachList = favourites ? *favourites : EtyCCTVList{};
        initShape();
    });
}

void ItemFaviCCTVView::initShape() {
    std::vector<PictureTileGrid::Tile> tiles;
    for (const auto& camera : attachList) tiles.push_back({camera->cctvName, camera->cctvURL});
    grid->layOut(tiles);
    showEmptyNotice(attachList.empty() ? kNoFavouritesText : "");
}

// The picture is stored on the camera object, which the pop-up pager then receives through the
// same list.
void ItemFaviCCTVView::keepTilePicture(int index, std::shared_ptr<Image> picture) {
    attachList[size_t(index)]->tempGetImg = std::move(picture);
}

void ItemFaviCCTVView::handleTap(int index) {
    ItemGetServiceCCTVPopView::showOver(*this, attachList, attachList[size_t(index)]);
}
