#include "cameras/ItemNearRoadView.h"

#include "api/GlobalDatas.h"
#include "cameras/CellEtyRoad.h"
#include "cameras/NearRoadCCTVController.h"
#include "platform/core/Json.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/view/Screen.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ListNotice.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelPushRefreshHelper.h"

using namespace platform;

namespace {

void buildItemNearRoadView(NibObjects& objects) {
    auto page = std::make_shared<ItemNearRoadView>();
    page->setFrame(Rect::make(0, 0, 320, Screen::mainBounds().height() - Screen::statusBarHeight() - 44));
    page->setBackgroundColor(Color{1, 1, 1, 1});
    page->errFailView = ListNotice::make("获取失败，下拉重试");
    page->errOffLineView = ListNotice::make("网络连接失败，下拉重试");
    page->errNoDataView = ListNotice::make("附近没有道路");
    objects.addTopLevelObject(page);
}

const NibRegistration kLayout{ItemNearRoadView::kClassName, buildItemNearRoadView};

}  // namespace

ItemNearRoadView::ItemNearRoadView() = default;
ItemNearRoadView::~ItemNearRoadView() = default;

std::shared_ptr<ItemNearRoadView> ItemNearRoadView::initView() {
    auto page = ::inits<ItemNearRoadView>();
    if (!page) return nullptr;
    page->tb_ = std::make_shared<TableView>(page->bounds());
    setFullAdjust(*page->tb_);
    page->tb_->setDataSource(page.get());
    page->tb_->setDelegate(page.get());
    page->tb_->setShowsVerticalScrollIndicator(false);
    page->addSubview(page->tb_);
    page->refreshObj_ = std::make_unique<ZelPushRefreshHelper>(page->tb_);
    page->refreshObj_->refreshBlock = [weak = weakOf(*page)] {
        if (auto self = weak.lock()) self->getData();
    };
    return page;
}

void ItemNearRoadView::setStart() {
    if (beenStart_) return;
    beenStart_ = true;
    refreshObj_->triggerRefresh();
}

void ItemNearRoadView::getData() {
    removeStateViews();
    const auto weak = weakOf(*this);
    const auto present = [weak](std::shared_ptr<View> ItemNearRoadView::*notice) {
        if (auto self = weak.lock()) self->presentView((*self).*notice);
    };
    GlobalDatas::getNearRoad({
        .completed =
            [weak](SharedRecordList<EtyRoad> roads) {
                if (auto self = weak.lock()) self->showRoads(roads ? *roads : EtyRoadList{});
            },
        .failure = [present](Json) { present(&ItemNearRoadView::errFailView); },
        .offline = [present] { present(&ItemNearRoadView::errOffLineView); },
        .finally =
            [weak] {
                if (auto self = weak.lock()) self->refreshObj_->completed();
            },
    });
}

void ItemNearRoadView::removeStateViews() {
    for (const auto& notice : {errFailView, errOffLineView, errNoDataView}) notice->removeFromSuperview();
}

void ItemNearRoadView::showRoads(EtyRoadList roads) {
    attachRoadList_ = std::move(roads);
    tb_->reloadData();
    refreshObj_->updateLastRefreshTime();
    if (attachRoadList_.empty()) presentView(errNoDataView);
}

void ItemNearRoadView::presentView(const std::shared_ptr<View>& view) {
    view->setFrame(Rect::make(0, 0, 320, height(*tb_)));
    setFullAdjust(*view);
    tb_->addSubview(view);
}

int ItemNearRoadView::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(attachRoadList_.size());
}

std::shared_ptr<TableViewCell> ItemNearRoadView::cellForRowAtIndexPath(TableView&, IndexPath path) {
    auto cell = CellEtyRoad::inits();
    cell->setAttachObj(attachRoadList_.at(static_cast<size_t>(path.row)));
    return cell;
}

void ItemNearRoadView::didSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || static_cast<size_t>(path.row) >= attachRoadList_.size()) return;
    GlobalNaviAction::PushController(
        NearRoadCCTVController::initWithCCTVList(nullptr, attachRoadList_[static_cast<size_t>(path.row)]));
}
