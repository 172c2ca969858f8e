#include "cameras/ItemNearCCTVView2.h"

#include "api/GlobalDatas.h"
#include "cameras/ItemCCTVNewContainerView.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "ui/Inits.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelPushRefreshHelper.h"

using namespace platform;

namespace {

constexpr int kColumns = 2;
constexpr int kRowsOnScreen = 2;

void buildItemNearCCTVView2(NibObjects& objects) {
    auto page = std::make_shared<ItemNearCCTVView2>();
    page->setFrame(Rect::make(0, 0, 320, Screen::mainBounds().height() - Screen::statusBarHeight() - 44));
    page->setBackgroundColor(Color::fromRGBA255(20, 24, 30));
    page->backSS = std::make_shared<ScrollView>(page->bounds());
    page->backSS->setAlwaysBounceVertical(true);
    page->backSS->setShowsVerticalScrollIndicator(false);
    setFullAdjust(*page->backSS);
    page->addSubview(page->backSS);
    objects.setOutlet("backSS", page->backSS);
    objects.addTopLevelObject(page);
}

const NibRegistration kLayout{ItemNearCCTVView2::kClassName, buildItemNearCCTVView2};

}  // namespace

ItemNearCCTVView2::ItemNearCCTVView2() = default;
ItemNearCCTVView2::~ItemNearCCTVView2() = default;

std::shared_ptr<ItemNearCCTVView2> ItemNearCCTVView2::initView() {
    auto page = ::inits<ItemNearCCTVView2>();
    if (!page) return nullptr;
    page->grid_ = std::make_shared<VerticalScreenfulGrid>(page->backSS, Size{kTileWidth, kTileHeight},
                                                          kCaptionTop, kColumns, kRowsOnScreen);
    page->grid_->onTileTapped = [weak = weakOf(*page)](int index) {
        if (auto self = weak.lock()) self->handleTap(index);
    };
    page->refreshObj_ = std::make_unique<ZelPushRefreshHelper>(page->backSS);
    page->refreshObj_->refreshBlock = [weak = weakOf(*page)] {
        if (auto self = weak.lock()) self->getData();
    };
    page->refreshObj_->triggerRefresh();
    return page;
}

void ItemNearCCTVView2::setStart() {
    if (beenStart_) return;
    beenStart_ = true;
    refreshObj_->triggerRefresh();
}

const std::vector<std::shared_ptr<ImageUrlView>>& ItemNearCCTVView2::currentImgUrlList() const {
    return grid_->tiles();
}

int ItemNearCCTVView2::currentPage() const {
    return grid_->currentPage();
}

// A failed or off-line load shows nothing and keeps the tiles there are.
void ItemNearCCTVView2::getData() {
    const auto weak = weakOf(*this);
    GlobalDatas::getNearCCTV2({
        .completed =
            [weak](SharedRecordList<EtyCCTV> cameras) {
                if (auto self = weak.lock()) self->showCameras(cameras ? *cameras : EtyCCTVList{});
            },
        .finally =
            [weak] {
                if (auto self = weak.lock()) self->refreshObj_->completed();
            },
    });
}

void ItemNearCCTVView2::showCameras(EtyCCTVList cameras) {
    attachList_ = std::move(cameras);
    configerateUI();
    refreshObj_->updateLastRefreshTime();
}

void ItemNearCCTVView2::configerateUI() {
    clearPreData();
    std::vector<PictureTileGrid::Tile> tiles;
    for (const auto& camera : attachList_) tiles.push_back({camera->cctvName.value_or(""), camera->cctvURL});
    grid_->layOut(tiles);
}

void ItemNearCCTVView2::clearPreData() {
    grid_->clear();
}

void ItemNearCCTVView2::handleTap(int index) {
    if (index < 0 || static_cast<size_t>(index) >= attachList_.size()) return;
    ItemCCTVNewContainerView::showWithCCTV(attachList_[static_cast<size_t>(index)]);
}
