/*
 * Asks the server for the list of diagrams and shows it as a grid of named pictures. Opening the
 * screen and pulling it down both run getData, whose answer replaces attachList and lays the grid
 * out again. Tiles are numbered as attachList is, so a loaded picture or a tap leads back to its
 * diagram by index alone.
 */
#include "diagrams/ItemGetServiceSimPicView.h"

#include "api/GlobalDatas.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "diagrams/ItemGetServiceSimPicPopView.h"
#include "platform/ui/controller/Nib.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"

using namespace platform;

namespace {

const NibRegistration kItemGetServiceSimPicViewLayout{
    ItemGetServiceSimPicView::kClassName, [](NibObjects& objects) {
        objects.addTopLevelObject(ScreenfulGridScreen::laidOut(std::make_shared<ItemGetServiceSimPicView>()));
    }};

const ScreenRegistration kItemGetServiceSimPicViewScreen{
    ItemGetServiceSimPicView::kClassName,
    [] { GlobalNaviAction::PushComView(ItemGetServiceSimPicView::initView()); }};

}  // namespace

std::shared_ptr<ItemGetServiceSimPicView> ItemGetServiceSimPicView::initView() {
    auto screen = inits<ItemGetServiceSimPicView>();
    if (!screen) return nullptr;
    screen->setTitleString("路况简图");
    screen->addPullToRefresh();
    screen->makeGrid(screen->kPicHeight + 1);
    // The server draws its diagrams anew; the picture cache would show an old one.
    screen->grid->bypassesPictureCache = true;
    // Set before getData, like the cache switch, so the first layout already follows it.
    screen->grid->failedTileShowsErrorPicture = true;
    screen->getData();
    return screen;
}

void ItemGetServiceSimPicView::getData() {
    GlobalDatas::getServiceSimPic(
        listCallbacks<EtyServiceSimPic>([this](RecordList<EtyServiceSimPic> diagrams) {
            attachList = std::move(diagrams);
            initShape();
        }));
}

void ItemGetServiceSimPicView::initShape() {
    std::vector<PictureTileGrid::Tile> tiles;
    // One tile for each diagram in list order, none skipped, or the indices handed to
    // keepTilePicture and handleTap would point at the wrong diagram.
    for (const auto& diagram : attachList) tiles.push_back({diagram->imagename, diagram->imagepath});
    grid->layOut(tiles);
}

void ItemGetServiceSimPicView::keepTilePicture(int index, std::shared_ptr<Image> picture) {
    attachList[size_t(index)]->tempGetImg = std::move(picture);
}

void ItemGetServiceSimPicView::handleTap(int index) {
    ItemGetServiceSimPicPopView::showOver(*this, attachList, attachList[size_t(index)]);
}
