#include "cameras/NearRoadCCTVView.h"

#include "api/GlobalDatas.h"
#include "cameras/CameraPageHostView.h"
#include "cameras/ItemCCTVNewContainerView.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "ui/ImageUrlView.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelPushRefreshHelper.h"

using namespace platform;

namespace {

constexpr int kColumns = 2;
constexpr int kRowsOnScreen = 2;
constexpr double kCaptionHeight = 40;

void buildNearRoadCCTVView(NibObjects& objects) {
    auto grid = std::make_shared<NearRoadCCTVView>();
    grid->setFrame(Rect::make(0, 0, 320, Screen::mainBounds().height() - Screen::statusBarHeight() - 44));
    grid->setBackgroundColor(Color::fromRGBA255(20, 24, 30));
    grid->backSS = std::make_shared<ScrollView>(grid->bounds());
    grid->backSS->setAlwaysBounceVertical(true);
    grid->backSS->setShowsVerticalScrollIndicator(false);
    setFullAdjust(*grid->backSS);
    grid->addSubview(grid->backSS);
    objects.setOutlet("backSS", grid->backSS);
    objects.addTopLevelObject(grid);
}

const NibRegistration kLayout{NearRoadCCTVView::kClassName, buildNearRoadCCTVView};

// The host opens the grid of the first road that has cameras.
const ScreenRegistration kScreen{
    NearRoadCCTVView::kClassName, [] {
        GlobalDatas::getAllRoad({.completed = [](SharedRecordList<EtyRoad> roads) {
            if (!roads || roads->empty()) return;
            const auto road = roads->front();
            CameraPageHostView::pushPage(road->roadName.value_or(""), NearRoadCCTVView::initWithRoad(road),
                                         {});
        }});
    }};

// Each snapshot is captioned with its road and camera names on two lines under the picture.
void captionTwoLines(ImageUrlView& tile) {
    for (const auto& child : tile.subviews()) {
        auto* caption = dynamic_cast<Label*>(child.get());
        if (!caption) continue;
        setHeight(*caption, kCaptionHeight);
        caption->setFont(Font::boldSystemFont(13));
        caption->setNumberOfLines(0);
    }
}

}  // namespace

NearRoadCCTVView::NearRoadCCTVView() = default;
NearRoadCCTVView::~NearRoadCCTVView() = default;

std::shared_ptr<NearRoadCCTVView> NearRoadCCTVView::initWithRoad(std::shared_ptr<EtyRoad> road,
                                                                 int keyWordType) {
    auto view = ::inits<NearRoadCCTVView>();
    if (!view) return nullptr;
    view->myKeyWordType_ = keyWordType;
    view->attachRoad_ = std::move(road);
    view->grid_ = std::make_shared<VerticalScreenfulGrid>(view->backSS, Size{kTileWidth, kTileHeight},
                                                          kCaptionTop, kColumns, kRowsOnScreen);
    view->grid_->onTileTapped = [weak = weakOf(*view)](int index) {
        if (auto self = weak.lock()) self->handleTap(index);
    };
    view->refreshObj_ = std::make_unique<ZelPushRefreshHelper>(view->backSS);
    view->refreshObj_->refreshBlock = [weak = weakOf(*view)] {
        if (auto self = weak.lock()) self->getData();
    };
    view->refreshObj_->triggerRefresh();
    return view;
}

const std::vector<std::shared_ptr<ImageUrlView>>& NearRoadCCTVView::currentImgUrlList() const {
    return grid_->tiles();
}

int NearRoadCCTVView::currentPage() const {
    return grid_->currentPage();
}

// A failed or off-line load shows nothing and keeps the tiles there are. A type the grid does not know
// loads nothing, so the header closes at once rather than spinning for ever.
void NearRoadCCTVView::getData() {
    ListCallbacks<EtyCCTV> callbacks{
        .completed =
            [weak = weakOf(*this)](SharedRecordList<EtyCCTV> cameras) {
                if (auto self = weak.lock()) self->showCameras(cameras ? *cameras : EtyCCTVList{});
            },
        .finally =
            [weak = weakOf(*this)] {
                if (auto self = weak.lock()) self->refreshObj_->completed();
            },
    };
    if (myKeyWordType_ == KeyWordTypeVoice)
        return GlobalDatas::fetchCameraByVioceKeyword(attachRoad_->roadName, callbacks);
    if (myKeyWordType_ == KeyWordTypeRoad) return GlobalDatas::getCCTVByRoad(attachRoad_, callbacks);
    refreshObj_->completed();
}

void NearRoadCCTVView::showCameras(EtyCCTVList cameras) {
    attachList_ = std::move(cameras);
    configerateUI();
    refreshObj_->updateLastRefreshTime();
}

void NearRoadCCTVView::configerateUI() {
    clearPreData();
    std::vector<PictureTileGrid::Tile> tiles;
    for (const auto& camera : attachList_)
        tiles.push_back(
            {camera->roadName.value_or("") + "\n" + camera->cctvName.value_or(""), camera->cctvURL});
    grid_->layOut(tiles);
    for (const auto& tile : grid_->tiles()) captionTwoLines(*tile);
}

void NearRoadCCTVView::clearPreData() {
    grid_->clear();
}

void NearRoadCCTVView::handleTap(int index) {
    if (index < 0 || static_cast<size_t>(index) >= attachList_.size()) return;
    ItemCCTVNewContainerView::showWithCCTV(attachList_[static_cast<size_t>(index)]);
}
