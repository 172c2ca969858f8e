/*
 * Shows nearby cameras one server page at a time in a two-column grid that changes page when it is
 * pulled far enough and released. setStart or a released pull leads to fillDatasWithIndex, whose
 * answer goes through showPage to fillData and on to showTilesInView; refreshLBName then updates
 * the label and hint strips. index_ and isEnd_ decide which pulls may load, and isgettingData_
 * keeps it to one request at a time. Scrolling reruns showTilesInView, which moves tiles between
 * shownTiles_ and spareTiles_. awakeFromNib has to run before the rest, because it makes the hint
 * strips the other methods use.
 */
#include "cameras/ItemNearCCTVView.h"

#include "api/GlobalDatas.h"
#include "cameras/CameraPageHostView.h"
#include "cameras/CameraTileCaption.h"
#include "cameras/ItemNearScrollTipView.h"
#include "model/EtyModal.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Screen.h"
#include "ui/ImageUrlView.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelHudView.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

constexpr double kWidth = 320;
constexpr double kLabelHeight = 30;
// Each tile starts this far below the top of its row, so showTilesInView takes it off the scroll
// offset before working out rows.
constexpr double kTileTop = 34;
// Counted from the top of the tile, not of the row: the tile is 120 high, which leaves a gap of 6
// points.
constexpr double kCaptionTop = 126;  // under the tile

// A row's height from its tile's top to its caption's bottom.
double rowExtent() {
    return kCaptionTop + CameraTileCaption::style().height;
}

// The page label on top; under it the pullable area holding the tile holder, with the hint strips
// just outside its content, above and below, where a pull brings them into view.
void buildItemNearCCTVView(NibObjects& objects) {
    const double height = Screen::mainBounds().height() - Screen::statusBarHeight() - 44;
    auto page = std::make_shared<ItemNearCCTVView>();
    page->setFrame(Rect::make(0, 0, kWidth, height));
    page->setBackgroundColor(Color::fromRGBA255(20, 24, 30));
    page->lbname = std::make_shared<Label>(Rect::make(0, 0, kWidth, kLabelHeight));
    page->lbname->setFont(Font::boldSystemFont(15));
    page->lbname->setTextAlignment(TextAlignment::Center);
    page->lbname->setBackgroundColor(Color::clear());
    page->addSubview(page->lbname);

    const double areaHeight = height - kLabelHeight;
    page->contentScroll = std::make_shared<ScrollView>(Rect::make(0, kLabelHeight, kWidth, areaHeight));
    page->contentScroll->setAlwaysBounceVertical(true);
    page->contentScroll->setShowsVerticalScrollIndicator(false);
    page->contentScroll->setContentSize({kWidth, areaHeight + 1});
    // The area can change height with the page, so later layout reads its size from contentScroll
    // instead of relying on the numbers here.
    page->contentScroll->setAutoresizingMask(AutoresizingFlexibleHeight);
    page->addSubview(page->contentScroll);
    page->innerview = std::make_shared<View>(Rect::make(0, 0, kWidth, areaHeight));
    page->innerview->setAutoresizingMask(AutoresizingFlexibleHeight);
    page->contentScroll->addSubview(page->innerview);
    page->upTipViewContainer = std::make_shared<View>(
        Rect::make(0, -ItemNearScrollTipView::kHeight, kWidth, ItemNearScrollTipView::kHeight));
    // Starts where the content ends; fillData moves it whenever it sets a new content height.
    page->downTipContainer =
        std::make_shared<View>(Rect::make(0, areaHeight + 1, kWidth, ItemNearScrollTipView::kHeight));
    page->contentScroll->addSubview(page->upTipViewContainer);
    page->contentScroll->addSubview(page->downTipContainer);

    objects.setOutlet("contentScroll", page->contentScroll);
    objects.setOutlet("innerview", page->innerview);
    objects.setOutlet("lbname", page->lbname);
    objects.setOutlet("upTipViewContainer", page->upTipViewContainer);
    objects.setOutlet("downTipContainer", page->downTipContainer);
    objects.addTopLevelObject(page);
}

const NibRegistration kItemNearCCTVViewLayout{ItemNearCCTVView::kClassName, buildItemNearCCTVView};

const ScreenRegistration kItemNearCCTVViewScreen{ItemNearCCTVView::kClassName, [] {
                                                     auto page = ::inits<ItemNearCCTVView>();
                                                     // The callback holds the page weakly, so it does not
                                                     // keep a closed page alive.
                                                     CameraPageHostView::pushPage(
                                                         "附近快拍", page, [weak = std::weak_ptr(page)] {
                                                             if (auto self = weak.lock()) self->setStart();
                                                         });
                                                 }};

}  // namespace

ItemNearCCTVView::ItemNearCCTVView() = default;
ItemNearCCTVView::~ItemNearCCTVView() = default;

// The hint strips are made before the delegate is set and before refreshLBName, since both the
// scroll callbacks and checkTipViewState use them without a null check.
void ItemNearCCTVView::awakeFromNib() {
    innerview->layer().setBorderColor(Color::white(0.2, 1));
    innerview->layer().setBorderWidth(2);
    innerview->layer().setCornerRadius(1);
    upTip = ::inits<ItemNearScrollTipView>();
    downTip = ::inits<ItemNearScrollTipView>();
    upTipViewContainer->addSubview(upTip);
    downTipContainer->addSubview(downTip);
    upTip->setIsUpState();
    downTip->setIsDownState();
    isgettingData_ = false;
    lbname->setTextColor(Color{1, 1, 1, 1});
    attachCCTVList_.clear();
    contentScroll->setDelegate(this);
    isEnd_ = false;
    index_ = 0;
    refreshLBName();
}

void ItemNearCCTVView::setStart() {
    if (beenStart_) return;
    // Set before the request goes out, so a second call does nothing even while the first page is
    // still loading.
    beenStart_ = true;
    fillDatasWithIndex(0);
}

// Counts as a first load, so showPage leaves index_ as it is, whatever page is passed.
void ItemNearCCTVView::fillDatasWithIndex(int page) {
    fillDatasWithIndex(page, ActionFirstLoad);
}

// The busy sign blocks touches while the page loads; it goes in the final callback even when the
// view has gone, so it never stays over the app.
void ItemNearCCTVView::fillDatasWithIndex(int page, int action) {
    // A call during a running load is dropped, not queued.
    if (isgettingData_) return;
    isgettingData_ = true;
    ProgressHUD::showWithStatus("正在获取", ProgressHUDMask::Clear);
    const auto weak = weakOf(*this);
    // Pages count from 0 here and from 1 in the request, so page 2 is asked for as 3. The
    // callbacks hold the view weakly because the answer may come after it has gone.
    GlobalDatas::getNearCCTVWithPageSize(kPageSize, page + 1, kAround,
                                         {
                                             .completed =
                                                 [weak, page, action](SharedRecordList<EtyCCTV> cameras) {
                                                     // An answer without a list is treated as an empty
                                                     // page.
                                                     if (auto self = weak.lock())
                                                         self->showPage(cameras ? *cameras : EtyCCTVList{},
                                                                        page, action);
                                                 },
                                             .failure = [](Json) { ZelHudView::showWithStatus("获取失败"); },
                                             .offline = [] { ZelHudView::showWithStatus("网络连接失败"); },
                                             .finally =
                                                 [weak] {
                                                     ProgressHUD::dismiss();
                                                     if (auto self = weak.lock()) {
                                                         // The flag falls here and not in completed, so a
                                                         // failed request does not block the next one. index_
                                                         // has not moved in that case, and the label still
                                                         // names the page on show.
                                                         self->isgettingData_ = false;
                                                         self->refreshLBName();
                                                     }
                                                 },
                                         });
}

// An empty page is the end: the shown page and its tiles stay.
void ItemNearCCTVView::showPage(EtyCCTVList cameras, int page, int action) {
    if (cameras.empty()) {
        ZelHudView::showWithStatus("附近已没有更多监控");
        isEnd_ = true;
        return;
    }
    // Going back means there is a later page again. Say page 2 is shown and page 3 came back
    // empty: isEnd_ now stops pulls for the next page, and returning to page 1 clears it so that
    // page 2 can be fetched once more.
    if (action == ActionPreviousPage) isEnd_ = false;
    if (action != ActionFirstLoad) index_ = page;
    attachCCTVList_ = std::move(cameras);
    fillData();
}

void ItemNearCCTVView::refreshLBName() {
    // index_ counts from 0 and the label from 1.
    lbname->setText("第" + std::to_string(index_ + 1) + "页");
    checkTipViewState();
}

void ItemNearCCTVView::checkTipViewState() {
    if (index_ == 0)
        upTip->setNoPageState();
    else
        upTip->setNormalPageState();
    if (isEnd_)
        downTip->setNoPageState();
    else
        downTip->setNormalPageState();
}

// Two columns of tiles; the content is always a point taller than the area, so it can be pulled
// both ways even with one row.
void ItemNearCCTVView::fillData() {
    // All tiles are given back first. showTilesInView keeps a tile whose index stays in view, but
    // after a new answer the same index stands for another camera.
    clearAction();
    const double w = width(*contentScroll);
    const double h = height(*contentScroll);
    const auto count = static_cast<int>(attachCCTVList_.size());
    // The division rounds the rows up: 5 cameras give 4 / 2 + 1 = 3 rows, and 8 give 7 / 2 + 1 =
    // 4.
    const double contentHeight = count > kPageSize ? ((count - 1) / 2 + 1) * rowPitch() : h + 1;
    contentScroll->setContentSize({w, contentHeight});
    setTop(*downTipContainer, static_cast<float>(contentHeight));
    showTilesInView();
}

// Two rows share the area less 16 points, so a height of 416 gives 200 a row.
double ItemNearCCTVView::rowPitch() const {
    return (height(*contentScroll) - 16) * 0.5;
}

Rect ItemNearCCTVView::tileFrame(int index) const {
    // At a width of 320 each column is 160, so the tiles start at (160 - 148) / 2 + 2 = 8 and at
    // 168. Index 3 is the right tile of row 1; with a pitch of 200 its top is 200 + 34 = 234.
    const double columnWidth = width(*contentScroll) * 0.5;
    return Rect::make((columnWidth - kTileWidth) * 0.5 + columnWidth * (index % 2) + 2,
                      rowPitch() * (index / 2) + kTileTop, kTileWidth, kTileHeight);
}

// The rows any part of which, caption included, lies in the scrolled area have tiles; the tiles of rows
// that left it are given back and fill the rows that came in.
void ItemNearCCTVView::showTilesInView() {
    const auto count = static_cast<int>(attachCCTVList_.size());
    const double pitch = rowPitch();
    // An area of 16 points or less leaves no pitch to divide by, so the tiles stay as they are.
    if (pitch <= 0) return;
    const double top = contentScroll->contentOffset().y - kTileTop;
    const double bottom = top + height(*contentScroll);
    // Row r covers r * pitch to r * pitch + rowExtent() in these shifted coordinates. The first
    // row is the lowest whose bottom lies below top, the end row the first that starts at or below
    // bottom. With height 416, pitch 200 and offset 0, bottom is 382 and endRow is 2, so rows 0
    // and 1 get tiles.
    const auto firstRow = std::max(0, static_cast<int>(std::floor((top - rowExtent()) / pitch)) + 1);
    const auto endRow = std::max(firstRow, static_cast<int>(std::ceil(bottom / pitch)));
    // Limiting both ends to count handles an odd last row, and gives an empty range when the
    // scroll is past the last camera.
    const int first = std::min(count, firstRow * 2);
    const int end = std::min(count, endRow * 2);
    const int shownEnd = firstShown_ + static_cast<int>(shownTiles_.size());
    std::vector<Tile> shown;
    for (int index = first; index < end; ++index) {
        if (index >= firstShown_ && index < shownEnd) {
            // The move leaves the old entry with a null picture, which is how the next loop tells
            // kept tiles from those to give back.
            shown.push_back(std::move(shownTiles_[size_t(index - firstShown_)]));
            continue;
        }
        shown.push_back({});  // filled once the tiles out of view are back
    }
    for (auto& tile : shownTiles_) {
        if (!tile.picture) continue;
        tile.picture->removeFromSuperview();
        spareTiles_.push_back(std::move(tile));
    }
    // Runs after the spares are collected, so a row coming in can take the tiles of a row leaving
    // in the same scroll. A new tile is made only when no spare is left.
    for (int index = first; index < end; ++index) {
        Tile& tile = shown[size_t(index - first)];
        if (tile.picture) continue;
        if (spareTiles_.empty()) {
            tile = makeTile();
        } else {
            tile = std::move(spareTiles_.back());
            spareTiles_.pop_back();
        }
        showCamera(tile, index);
        innerview->addSubview(tile.picture);
    }
    // These two change together: entry i of shownTiles_ belongs to camera firstShown_ + i.
    shownTiles_ = std::move(shown);
    firstShown_ = first;
}

ItemNearCCTVView::Tile ItemNearCCTVView::makeTile() const {
    auto picture = std::make_shared<ImageUrlView>(Rect::make(0, 0, kTileWidth, kTileHeight));
    picture->setContentMode(ContentMode::ScaleAspectFit);
    picture->layer().setBorderColor(Color{1, 1, 1, 1});
    picture->layer().setBorderWidth(1);
    picture->layer().setCornerRadius(1);
    const auto style = CameraTileCaption::style();
    auto caption = style.makeLabel(Rect::make(0, kCaptionTop, kTileWidth, style.height), "");
    // The caption is a child of the picture, so placing or removing the picture takes the caption
    // with it.
    picture->addSubview(caption);
    return {std::move(picture), std::move(caption)};
}

// Sets the frame, caption and picture again each time, because a spare tile still carries those of
// its last camera. The index must be below the size of attachCCTVList_.
void ItemNearCCTVView::showCamera(const Tile& tile, int index) const {
    const EtyCCTV& camera = *attachCCTVList_[size_t(index)];
    tile.picture->setFrame(tileFrame(index));
    tile.caption->setText(CameraTileCaption::textOf(camera));
    EtyModal::proccessImgUrlView(tile.picture, camera.cctvURL.value_or(""));
}

std::vector<std::shared_ptr<ImageUrlView>> ItemNearCCTVView::imageArray() const {
    std::vector<std::shared_ptr<ImageUrlView>> pictures;
    for (const auto& tile : shownTiles_) pictures.push_back(tile.picture);
    return pictures;
}

void ItemNearCCTVView::clearAction() {
    // With shownTiles_ empty afterwards, the next showTilesInView treats every index as new and
    // draws on the spares.
    for (auto& tile : shownTiles_) {
        tile.picture->removeFromSuperview();
        spareTiles_.push_back(std::move(tile));
    }
    shownTiles_.clear();
    firstShown_ = 0;
}

void ItemNearCCTVView::scrollViewDidScroll(ScrollView& scrollView) {
    showTilesInView();
    const double y = scrollView.contentOffset().y;
    // The offset goes negative when the grid is pulled down: -50 switches the upper hint on, -45
    // does not. Only the hints change here; loading waits until the finger lifts.
    if (y < -kFlipDistance)
        upTip->setTriggerRresh();
    else
        upTip->setNoTriggerRresh();
    if (y > kFlipDistance)
        downTip->setTriggerRresh();
    else
        downTip->setNoTriggerRresh();
}

// Exactly 45 points does not flip.
void ItemNearCCTVView::scrollViewDidEndDragging(ScrollView& scrollView, bool) {
    const double y = scrollView.contentOffset().y;
    // At most one of the two conditions can hold. Page 0 has no page before it, and isEnd_ blocks
    // the request for a page already known to be empty.
    if (y < -kFlipDistance && index_ > 0) fillDatasWithIndex(index_ - 1, ActionPreviousPage);
    if (y > kFlipDistance && !isEnd_) fillDatasWithIndex(index_ + 1, ActionNextPage);
}
