/*
 * Joins a table of roads to a pager of camera tiles for the chosen road. The roads' answer fills
 * attachRoadList and chooses its first row; a choice requests cameras, and camerasArrived stores
 * them in attachCCTVS and rebuilds the tiles. Tile indices are positions in attachCCTVS, so the
 * list and the tiles have to change together. The nearby row is an ordinary road record with a
 * reserved ID that sends the request another way.
 */
#include "cameras/ItemCCTVNew.h"

#include "api/GlobalDatas.h"
#include "cameras/HorizontalTilePager.h"
#include "cameras/ItemCCTVNewRoadCell.h"
#include "cameras/ItemFaviCCTVView.h"
#include "cameras/ItemGetServiceCCTVPopView.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/view/Autoresizing.h"
#include "platform/ui/view/Screen.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/StringCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelTableView.h"

using namespace platform;

namespace {

const NibRegistration kItemCCTVNewLayout{
    ItemCCTVNew::kClassName, [](NibObjects& objects) {
        objects.addTopLevelObject(RoadTilePagerScreen::laidOut(std::make_shared<ItemCCTVNew>()));
    }};

const ScreenRegistration kItemCCTVNewScreen{ItemCCTVNew::kClassName,
                                            [] { GlobalNaviAction::PushComView(ItemCCTVNew::initView()); }};

std::shared_ptr<EtyRoad> makeNearbyRow() {
    auto row = EtyRoad::createNew(ItemCCTVNew::kNearbyRoadName);
    row->roadID = EtyRoad::kNearbyRowID;
    row->cctvNum = "";
    return row;
}

}  // namespace

std::shared_ptr<ItemCCTVNew> ItemCCTVNew::initView() {
    auto screen = inits<ItemCCTVNew>();
    if (!screen) return nullptr;
    screen->setTitleString("路况监控");
    screen->initUIAndEvents();
    // Comes last, because the answer reloads tbV and chooses a row, which needs a screen that is
    // set up.
    screen->getRoadData();
    return screen;
}

bool ItemCCTVNew::isNearbyRow(const EtyRoad& road) {
    return GlobalFunction::checkSaveIsEqualToString(road.roadID, std::string(EtyRoad::kNearbyRowID));
}

void ItemCCTVNew::initComponents() {
    changeNaviRightButtonWithImg(imageValue("btn_collect"), 63, 25);
}

std::shared_ptr<ZelSectionArray> ItemCCTVNew::roadRows() const {
    return makeSectionArray(attachRoadList);
}

std::shared_ptr<TableViewCell> ItemCCTVNew::cellFor(const ZelRowObject& row) {
    const auto road = row.as<EtyRoad>();
    auto cell = ItemCCTVNewRoadCell::initCellWithEty(*road);
    if (road == currentSelected) cell->confiSelectState();
    if (isNearbyRow(*road)) {
        // A reload builds a new cell, so the count is kept in currentNearNumString and written
        // again here; the weak reference lets camerasArrived update the cell while the table still
        // has it.
        currentNearCell = cell;
        cell->changeNumString(currentNearNumString);
    }
    return cell;
}

void ItemCCTVNew::getRoadData() {
    GlobalDatas::getAllRoad(roadsCallbacks<EtyRoad>([this](EtyRoadList roads) {
        attachRoadList.clear();
        if (EtyModal::sharedModal().beenGetLocation) attachRoadList.push_back(makeNearbyRow());
        attachRoadList.insert(attachRoadList.end(), roads.begin(), roads.end());
        tbV->reloadData();
        if (!attachRoadList.empty()) chooseRoad(attachRoadList.front());
    }));
}

void ItemCCTVNew::chooseRoad(const std::shared_ptr<EtyRoad>& road) {
    // Rows are compared as objects, not by road ID. Tapping the selected row therefore sends no
    // second request.
    if (!road || road == currentSelected) return;
    currentSelected = road;
    // The reload moves the selected look, since cellFor sets it while building a cell.
    tbV->reloadData();
    getCCTVData();
}

void ItemCCTVNew::getCCTVData() {
    if (!currentSelected) return;
    if (isNearbyRow(*currentSelected))
        getNearCCTVData();
    else
        getCCTVDataByRoad(currentSelected);
}

void ItemCCTVNew::getNearCCTVData() {
    GlobalDatas::getNearCCTV2New(
        roadListCallbacks<EtyCCTV>([this](EtyCCTVList cameras) { camerasArrived(cameras, true); }));
}

void ItemCCTVNew::getCCTVDataByRoad(const std::shared_ptr<EtyRoad>& road) {
    GlobalDatas::getCCTVByRoad(
        road, roadListCallbacks<EtyCCTV>([this](EtyCCTVList cameras) { camerasArrived(cameras, false); }));
}

void ItemCCTVNew::camerasArrived(const EtyCCTVList& cameras, bool nearby) {
    attachCCTVS = cameras;
    if (nearby) {
        currentNearNumString = std::to_string(cameras.size());
        if (const auto cell = currentNearCell.lock()) cell->changeNumString(currentNearNumString);
    }
    initCCTVShape();
}

void ItemCCTVNew::initCCTVShape() {
    std::vector<PictureTileGrid::Tile> tiles;
    for (const auto& camera : attachCCTVS) tiles.push_back({camera->cctvName, camera->cctvURL});
    initPagerShape(tiles);
}

// The index needs to be within attachCCTVS. The picture goes into the shared record, so handleTap
// passes it on to the pop-up with the same cameras.
void ItemCCTVNew::keepTilePicture(int index, std::shared_ptr<Image> picture) {
    attachCCTVS[size_t(index)]->tempGetImg = std::move(picture);
}

void ItemCCTVNew::handleTap(int index) {
    ItemGetServiceCCTVPopView::showOver(*this, attachCCTVS, attachCCTVS[size_t(index)]);
}

void ItemCCTVNew::naviRightBtnClick() {
    const auto favourites = EtyModal::sharedModal().faviCCTVList();
    // A missing list and an empty one are treated alike.
    if (!favourites || favourites->empty())
        EtyModal::proccessQueryWithAlertContent("尚未收藏任何快拍");
    else
        GlobalNaviAction::PushComView(ItemFaviCCTVView::initView());
}

void ItemCCTVNew::didMoveToWindow() {
    CommonView::didMoveToWindow();
    // Row height is a fraction of the table's height: 450 points give five rows of 90 or three of
    // 150. The reload follows so that the rows take the new height.
    cellHei = height(*tbV) / (GlobalFunction::checkIsIPhone5State() ? 5 : 3);
    tbV->reloadData();
}
