#include "cameras/ItemCCTVNew.h"

#include "api/GlobalDatas.h"
#include "cameras/HorizontalTilePager.h"
#include "cameras/ItemCCTVNewRoadCell.h"
#include "cameras/ItemFaviCCTVView.h"
#include "cameras/ItemGetServiceCCTVPopView.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Autoresizing.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/StringCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelTableView.h"

using namespace platform;

namespace {

constexpr double kWidth = 320;
constexpr double kNavigationHeight = 64;  // status mark and bar above the content
constexpr double kPagerHeight = 280;      // two rows of tiles with their names, and the page label
constexpr double kPageLabelHeight = 20;

std::shared_ptr<ActivityIndicatorView> centredSpinner(const View& in, ActivityIndicatorStyle style) {
    auto spinner = std::make_shared<ActivityIndicatorView>(style);
    spinner->setCenter(in.bounds().center());
    spinner->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                                 AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    return spinner;
}

// The pager across the top, one page wide; the road list fills what is left below it.
void buildItemCCTVNew(NibObjects& objects) {
    auto screen = std::make_shared<ItemCCTVNew>();
    const double height = Screen::mainBounds().height() - kNavigationHeight;
    screen->setFrame(Rect::make(0, 0, kWidth, height));
    screen->setBackgroundColor(Color::fromRGBA255(235, 240, 245));
    screen->topV = std::make_shared<View>(Rect::make(0, 0, kWidth, kPagerHeight));
    screen->topContainerV = std::make_shared<View>(screen->topV->bounds());
    screen->sc = std::make_shared<ScrollView>(screen->topV->bounds());
    screen->sc->setPagingEnabled(true);
    screen->sc->setShowsHorizontalScrollIndicator(false);
    screen->sc->setClipsToBounds(true);
    screen->actVTop = centredSpinner(*screen->topContainerV, ActivityIndicatorStyle::WhiteLarge);
    screen->topContainerV->addSubview(screen->sc);
    screen->topContainerV->addSubview(screen->actVTop);
    screen->topV->addSubview(screen->topContainerV);
    screen->bottomV = std::make_shared<View>(Rect::make(0, kPagerHeight, kWidth, height - kPagerHeight));
    screen->bottomV->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    screen->actV = centredSpinner(*screen->bottomV, ActivityIndicatorStyle::Gray);
    screen->bottomV->addSubview(screen->actV);
    screen->addSubview(screen->topV);
    screen->addSubview(screen->bottomV);
    objects.addTopLevelObject(screen);
}

const NibRegistration kLayout{ItemCCTVNew::kClassName, buildItemCCTVNew};

const ScreenRegistration kScreen{ItemCCTVNew::kClassName,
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
    screen->getRoadData();
    return screen;
}

bool ItemCCTVNew::isNearbyRow(const EtyRoad& road) {
    return GlobalFunction::checkSaveIsEqualToString(road.roadID, std::string(EtyRoad::kNearbyRowID));
}

void ItemCCTVNew::initComponents() {
    changeNaviRightButtonWithImg(imageValue("btn_collect"), 63, 25);
}

void ItemCCTVNew::initUIAndEvents() {
    clearColor(*topV);
    clearColor(*topContainerV);
    topV->setBackgroundColor(Color{0, 0, 0, 1});
    clearColor(*bottomV);
    pager = std::make_shared<HorizontalTilePager>(sc, Size{kPicWidth, kPicHeight}, kPicHeight - 2,
                                                  pageColCount, pageRowCount);
    pager->failedTileShowsErrorPicture = true;
    pager->onPageRested = [this](int page) { showCCTVByPageIndex(page); };
    pager->onTileLoaded = [this](int index, std::shared_ptr<Image> picture) {
        attachCCTVS[size_t(index)]->tempGetImg = std::move(picture);
    };
    pager->onTileTapped = [this](int index) { handleTap(index); };

    tbV = std::make_shared<ZelTableView>(bottomV->bounds());
    setFullAdjust(*tbV);
    tbV->sectionArrays = [this](int) {
        auto rows = std::make_shared<ZelSectionArray>();
        for (const auto& road : attachRoadList) rows->push_back(road);
        return rows;
    };
    tbV->proccessCellBlock = [this](const ZelRowObject& row) { return cellFor(row.as<EtyRoad>()); };
    tbV->proccessCellHeightBlock = [this](const ZelRowObject&) { return cellHei; };
    tbV->proccessClickBlock = [this](const ZelRowObject& row) { chooseRoad(row.as<EtyRoad>()); };
    tbV->getInnerTableView()->setShowsVerticalScrollIndicator(false);
    tbV->showShape();
    bottomV->insertSubviewAtIndex(tbV, 0);
}

std::shared_ptr<TableViewCell> ItemCCTVNew::cellFor(const std::shared_ptr<EtyRoad>& road) {
    auto cell = ItemCCTVNewRoadCell::initCellWithEty(*road);
    if (road == currentSelected) cell->confiSelectState();
    if (isNearbyRow(*road)) {
        currentNearCell = cell;
        cell->changeNumString(currentNearNumString);
    }
    return cell;
}

void ItemCCTVNew::getRoadData() {
    actV->startAnimating();
    GlobalDatas::getAllRoad({
        .completed =
            [weak = weakOf(*this)](SharedRecordList<EtyRoad> roads) {
                const auto self = weak.lock();
                if (!self) return;
                self->attachRoadList.clear();
                if (EtyModal::sharedModal().beenGetLocation) self->attachRoadList.push_back(makeNearbyRow());
                if (roads)
                    self->attachRoadList.insert(self->attachRoadList.end(), roads->begin(), roads->end());
                self->tbV->reloadData();
                if (!self->attachRoadList.empty()) self->chooseRoad(self->attachRoadList.front());
            },
        .failure = [](Json) { EtyModal::proccessQueryWithAlertContent("获取失败"); },
        .offline = [] { EtyModal::proccessQueryWithAlertContent("网络连接失败"); },
        .finally =
            [weak = weakOf(*this)] {
                if (const auto self = weak.lock()) self->actV->stopAnimating();
            },
    });
}

void ItemCCTVNew::chooseRoad(const std::shared_ptr<EtyRoad>& road) {
    if (!road || road == currentSelected) return;
    currentSelected = road;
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
    loadCameras(nullptr);
}

void ItemCCTVNew::getCCTVDataByRoad(const std::shared_ptr<EtyRoad>& road) {
    loadCameras(road);
}

// Both lists load the same way; only the request and the nearby row's count differ.
void ItemCCTVNew::loadCameras(const std::shared_ptr<EtyRoad>& road) {
    clearPreData();
    actVTop->startAnimating();
    tbV->setUserInteractionEnabled(false);
    const int generation = ++cameraGeneration_;
    const bool nearby = road == nullptr;
    // The answer for a road no longer chosen says nothing and ends nothing: the chosen road still loads.
    const auto current = [weak = weakOf(*this), generation]() -> std::shared_ptr<ItemCCTVNew> {
        const auto self = weak.lock();
        return self && self->cameraGeneration_ == generation ? self : nullptr;
    };
    ListCallbacks<EtyCCTV> callbacks{
        .completed =
            [current, nearby](SharedRecordList<EtyCCTV> cameras) {
                if (const auto self = current())
                    self->camerasArrived(cameras ? *cameras : EtyCCTVList{}, nearby);
            },
        .failure =
            [current](Json) {
                if (current()) EtyModal::proccessQueryWithAlertContent("获取失败");
            },
        .offline =
            [current] {
                if (current()) EtyModal::proccessQueryWithAlertContent("网络连接失败");
            },
        .finally =
            [current] {
                if (const auto self = current()) {
                    self->tbV->setUserInteractionEnabled(true);
                    self->actVTop->stopAnimating();
                }
            },
    };
    if (nearby)
        GlobalDatas::getNearCCTV2New(std::move(callbacks));
    else
        GlobalDatas::getCCTVByRoad(road, std::move(callbacks));
}

void ItemCCTVNew::camerasArrived(const EtyCCTVList& cameras, bool nearby) {
    attachCCTVS = cameras;
    if (nearby) {
        currentNearNumString = std::to_string(cameras.size());
        if (const auto cell = currentNearCell.lock()) cell->changeNumString(currentNearNumString);
    }
    initCCTVShape();
}

void ItemCCTVNew::clearPreData() {
    pager->clear();
    if (lbNavi) lbNavi->removeFromSuperview();
    lbNavi.reset();
}

void ItemCCTVNew::initCCTVShape() {
    clearPreData();
    lbNavi = std::make_shared<Label>(Rect::make(0, height(*sc) - kPageLabelHeight, kWidth, kPageLabelHeight));
    lbNavi->setTextAlignment(TextAlignment::Center);
    lbNavi->setBackgroundColor(Color::clear());
    lbNavi->setTextColor(Color::white(1, 1));
    lbNavi->setFont(Font::systemFont(11));
    topContainerV->addSubview(lbNavi);
    std::vector<PictureTileGrid::Tile> tiles;
    for (const auto& camera : attachCCTVS) tiles.push_back({camera->cctvName, camera->cctvURL});
    pager->layOut(tiles);  // starts on the first page and loads it
}

void ItemCCTVNew::showCCTVByPageIndex(int page) {
    currentPage = page;
    if (lbNavi) lbNavi->setText(std::to_string(page + 1) + "/" + std::to_string(pager->pageCount()));
}

void ItemCCTVNew::handleTap(int index) {
    ItemGetServiceCCTVPopView::showOver(*this, attachCCTVS, attachCCTVS[size_t(index)]);
}

void ItemCCTVNew::naviRightBtnClick() {
    const auto favourites = EtyModal::sharedModal().faviCCTVList();
    if (!favourites || favourites->empty())
        EtyModal::proccessQueryWithAlertContent("尚未收藏任何快拍");
    else
        GlobalNaviAction::PushComView(ItemFaviCCTVView::initView());
}

void ItemCCTVNew::didMoveToWindow() {
    CommonView::didMoveToWindow();
    cellHei = height(*tbV) / (GlobalFunction::checkIsIPhone5State() ? 5 : 3);
    tbV->reloadData();
}
