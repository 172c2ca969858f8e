/*
 * Shows a list of cameras as a scrolling grid of captioned snapshots that a pull-to-refresh header
 * reloads. buildInto makes the scroll view, and startGrid has to run after it because the grid and
 * the header are both built on that view. A refresh calls the subclass's getData; a list that
 * arrives through listCallbacks replaces attachList_ and then the tiles, and a tap's index leads
 * back into that list.
 */
#include "cameras/CameraSnapshotPage.h"

#include "cameras/CameraTileCaption.h"
#include "cameras/ItemCCTVNewContainerView.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Screen.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelPushRefreshHelper.h"

using namespace platform;

namespace {
constexpr int kColumns = 2;
constexpr int kRowsOnScreen = 2;
}  // namespace

CameraSnapshotPage::CameraSnapshotPage() = default;
CameraSnapshotPage::~CameraSnapshotPage() = default;

void CameraSnapshotPage::buildInto(NibObjects& objects, std::shared_ptr<CameraSnapshotPage> page) {
    // On a screen 568 points high with a 20-point status bar, the page is 504 high.
    page->setFrame(Rect::make(0, 0, 320, Screen::mainBounds().height() - Screen::statusBarHeight() - 44));
    page->setBackgroundColor(Color::fromRGBA255(20, 24, 30));
    page->backSS = std::make_shared<ScrollView>(page->bounds());
    page->backSS->setAlwaysBounceVertical(true);
    page->backSS->setShowsVerticalScrollIndicator(false);
    setFullAdjust(*page->backSS);
    page->addSubview(page->backSS);
    objects.setOutlet("backSS", page->backSS);
    objects.addTopLevelObject(std::move(page));
}

void CameraSnapshotPage::startGrid() {
    grid_ = std::make_shared<VerticalScreenfulGrid>(backSS, Size{kTileWidth, kTileHeight}, kCaptionTop,
                                                    kColumns, kRowsOnScreen);
    grid_->captionStyle = CameraTileCaption::style();
    // The page owns the grid, which keeps this callback, so a strong pointer here would form a
    // cycle and the page would never be freed.
    grid_->onTileTapped = [weak = weakOf(*this)](int index) {
        if (auto self = weak.lock()) self->handleTap(index);
    };
    refreshObj_ = std::make_unique<ZelPushRefreshHelper>(backSS);
    refreshObj_->refreshBlock = [weak = weakOf(*this)] {
        if (auto self = weak.lock()) self->getData();
    };
    refreshObj_->triggerRefresh();
}

std::vector<std::shared_ptr<ImageUrlView>> CameraSnapshotPage::currentImgUrlList() const {
    return grid_->tilesInView();
}

// Needs startGrid to have run, since grid_ is null until then.
const PictureTileGrid& CameraSnapshotPage::grid() const {
    return *grid_;
}

int CameraSnapshotPage::currentPage() const {
    return grid_->currentPage();
}

ListCallbacks<EtyCCTV> CameraSnapshotPage::listCallbacks() {
    return {
        .completed =
            [weak = weakOf(*this)](SharedRecordList<EtyCCTV> cameras) {
                // A null list counts as an empty one, so it clears the grid.
                if (auto self = weak.lock()) self->showCameras(cameras ? *cameras : EtyCCTVList{});
            },
        .finally =
            [weak = weakOf(*this)] {
                if (auto self = weak.lock()) self->refreshObj_->completed();
            },
    };
}

void CameraSnapshotPage::showCameras(EtyCCTVList cameras) {
    attachList_ = std::move(cameras);
    configerateUI();
    refreshObj_->updateLastRefreshTime();
}

void CameraSnapshotPage::configerateUI() {
    clearPreData();
    std::vector<PictureTileGrid::Tile> tiles;
    // Tiles are added in list order without skipping a camera, so tile 3 stands for attachList_[3]
    // when handleTap receives its index.
    for (const auto& camera : attachList_)
        tiles.push_back({CameraTileCaption::textOf(*camera), camera->cctvURL});
    grid_->layOut(tiles);
}

void CameraSnapshotPage::clearPreData() {
    grid_->clear();
}

void CameraSnapshotPage::handleTap(int index) {
    // With four cameras, indices 0 to 3 pass; an empty list turns every index away.
    if (index < 0 || static_cast<size_t>(index) >= attachList_.size()) return;
    ItemCCTVNewContainerView::showWithCCTV(attachList_[static_cast<size_t>(index)]);
}
