/*
 * Builds the favourites grid and fills it from the model's stored list. Opening and pulling down
 * both go through getData, which copies the list and lays the cards out from it. The position of a
 * tile in the grid is its position in attachList, which is how pictures and taps find their sign.
 */
#include "diagrams/ItemFaviVMSView.h"

#include "cameras/VerticalScreenfulGrid.h"
#include "diagrams/ItemGetServiceVMSPopView.h"
#include "diagrams/SignCards.h"
#include "platform/ui/controller/Nib.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"

using namespace platform;

namespace {

const NibRegistration kItemFaviVMSViewLayout{
    ItemFaviVMSView::kClassName, [](NibObjects& objects) {
        objects.addTopLevelObject(ScreenfulGridScreen::laidOut(std::make_shared<ItemFaviVMSView>()));
    }};

const ScreenRegistration kItemFaviVMSViewScreen{
    ItemFaviVMSView::kClassName, [] { GlobalNaviAction::PushComView(ItemFaviVMSView::initView()); }};

}  // namespace

std::shared_ptr<ItemFaviVMSView> ItemFaviVMSView::initView() {
    auto screen = inits<ItemFaviVMSView>();
    if (!screen) return nullptr;
    screen->setTitleString("我的收藏");
    screen->addPullToRefresh();
    screen->kPicWidth = signcards::kTileWidth;
    // Comes before useCards and getData, which both need an existing grid.
    screen->makeGrid(screen->kPicHeight + 1);
    signcards::useCards(*screen->grid);
    screen->getData();
    return screen;
}

void ItemFaviVMSView::getData() {
    readAfterPause([this] {
        const auto favourites = EtyModal::sharedModal().faviVMSList();
        // A missing list counts as an empty one; the copy keeps tile indices valid while
        // favourites change in the pop-up.
        attachList = favourites ? *favourites : EtyVMSList{};
        initShape();
    });
}

void ItemFaviVMSView::initShape() {
    signcards::layOut(*grid, attachList);
}

void ItemFaviVMSView::keepTilePicture(int index, std::shared_ptr<Image> picture) {
    attachList[size_t(index)]->tempGetImg = std::move(picture);
}

void ItemFaviVMSView::handleTap(int index) {
    ItemGetServiceVMSPopView::showOver(*this, attachList, attachList[size_t(index)]);
}
