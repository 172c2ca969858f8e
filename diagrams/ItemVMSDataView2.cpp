/*
 * Two requests run one after the other: getRoadData fills attachRoadList and hands its first road
 * to chooseRoad, which records it in currentSelected and asks for its signs; those land in
 * attachVMSs and become the pager's tiles. A tile's index is also its sign's position in
 * attachVMSs, so the picture and tap handlers index that list directly. The layout and the opening
 * action are both registered under the class name.
 */
#include "diagrams/ItemVMSDataView2.h"

#include "api/GlobalDatas.h"
#include "cameras/ItemCCTVNewRoadCell.h"
#include "diagrams/FavouriteSigns.h"
#include "diagrams/ItemGetServiceVMSPopView.h"
#include "platform/ui/controller/Nib.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/StringCategory.h"
#include "ui/ZelTableView.h"

using namespace platform;

namespace {

const NibRegistration kItemVMSDataView2Layout{
    ItemVMSDataView2::kClassName, [](NibObjects& objects) {
        objects.addTopLevelObject(RoadTilePagerScreen::laidOut(std::make_shared<ItemVMSDataView2>()));
    }};

const ScreenRegistration kItemVMSDataView2Screen{
    ItemVMSDataView2::kClassName, [] { GlobalNaviAction::PushComView(ItemVMSDataView2::initView()); }};

}  // namespace

std::shared_ptr<ItemVMSDataView2> ItemVMSDataView2::initView() {
    auto screen = inits<ItemVMSDataView2>();
    if (!screen) return nullptr;
    screen->setTitleString("诱导板");
    // The set-up comes before the request because the answer's callback reloads tbV and lays out
    // the pager.
    screen->initUIAndEvents();
    screen->getRoadData();
    return screen;
}

void ItemVMSDataView2::initComponents() {
    changeNaviRightButtonWithImg(imageValue("btn_collect"), 63, 25);
}

void ItemVMSDataView2::naviRightBtnClick() {
    favouritesigns::openFavourites();
}

std::shared_ptr<ZelSectionArray> ItemVMSDataView2::roadRows() const {
    return makeSectionArray(attachRoadList);
}

std::shared_ptr<TableViewCell> ItemVMSDataView2::cellFor(const ZelRowObject& row) {
    const auto road = row.as<EtyVMSRoad>();
    auto cell = ItemCCTVNewRoadCell::initCellWithVMSRoadEty(*road);
    // Roads are matched by shared pointer, not by content, so a road loaded anew as another object
    // is unmarked until chooseRoad takes it.
    if (road == currentSelected) cell->confiSelectVMSState();
    return cell;
}

void ItemVMSDataView2::getRoadData() {
    GlobalDatas::getVMSRoad(roadsCallbacks<EtyVMSRoad>([this](RecordList<EtyVMSRoad> roads) {
        attachRoadList = std::move(roads);
        tbV->reloadData();
        // An empty answer asks for no signs and leaves currentSelected and the tiles as they were.
        if (!attachRoadList.empty()) chooseRoad(attachRoadList.front());
    }));
}

void ItemVMSDataView2::chooseRoad(const std::shared_ptr<EtyVMSRoad>& road) {
    // Tapping the road already chosen sends no second request. The selection is stored before the
    // reload because cellFor reads it to mark the row.
    if (!road || road == currentSelected) return;
    currentSelected = road;
    tbV->reloadData();
    getVMSData();
}

void ItemVMSDataView2::getVMSData() {
    getVMSDataByRoad(currentSelected);
}

void ItemVMSDataView2::getVMSDataByRoad(const std::shared_ptr<EtyVMSRoad>& road) {
    GlobalDatas::getVMSByRoad(road, roadListCallbacks<EtyVMS>([this](EtyVMSList signs) {
                                  attachVMSs = std::move(signs);
                                  initVMSShape();
                              }));
}

void ItemVMSDataView2::initVMSShape() {
    std::vector<PictureTileGrid::Tile> tiles;
    for (const auto& sign : attachVMSs) tiles.push_back({sign->poiname, sign->imagepathfull});
    initPagerShape(tiles);
}

void ItemVMSDataView2::keepTilePicture(int index, std::shared_ptr<Image> picture) {
    // The index is not checked here: it must come from tiles laid out from the present attachVMSs.
    attachVMSs[size_t(index)]->tempGetImg = std::move(picture);
}

void ItemVMSDataView2::handleTap(int index) {
    ItemGetServiceVMSPopView::showOver(*this, attachVMSs, attachVMSs[size_t(index)]);
}
