/*
 * Lists roads from a near-by query and pushes a camera screen for the road that is tapped. The nib
 * builder lays the page out, and initView connects its table to the page's own callbacks. A load
 * ends in showRoads, which swaps attachRoadList_ and then reloads, so the rows match the latest
 * answer.
 */
#include "cameras/ItemNearRoadView.h"

#include "api/GlobalDatas.h"
#include "cameras/CellEtyRoad.h"
#include "cameras/NearRoadCCTVController.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildItemNearRoadView(NibObjects& objects) {
    auto page = std::make_shared<ItemNearRoadView>();
    page->layOutInFile();
    // Made during layout, so the notices exist before initView hands the page out and any load can
    // need them.
    page->makeNotices("附近没有道路");
    objects.addTopLevelObject(page);
}

const NibRegistration kItemNearRoadViewLayout{ItemNearRoadView::kClassName, buildItemNearRoadView};

}  // namespace

ItemNearRoadView::ItemNearRoadView() = default;
ItemNearRoadView::~ItemNearRoadView() = default;

std::shared_ptr<ItemNearRoadView> ItemNearRoadView::initView() {
    auto page = ::inits<ItemNearRoadView>();
    if (!page) return nullptr;
    page->buildList(*page, *page);
    return page;
}

void ItemNearRoadView::getData() {
    load(&GlobalDatas::getNearRoad, [this](EtyRoadList roads) { showRoads(std::move(roads)); });
}

void ItemNearRoadView::showRoads(EtyRoadList roads) {
    attachRoadList_ = std::move(roads);
    tbV()->reloadData();
    // An empty answer is reported here, after the reload has cleared the old rows.
    listShown(attachRoadList_.empty());
}

int ItemNearRoadView::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(attachRoadList_.size());
}

// Makes a new cell per request without the reuse queue; at() throws on a row outside the list.
std::shared_ptr<TableViewCell> ItemNearRoadView::cellForRowAtIndexPath(TableView&, IndexPath path) {
    auto cell = CellEtyRoad::inits();
    cell->setAttachObj(attachRoadList_.at(static_cast<size_t>(path.row)));
    return cell;
}

void ItemNearRoadView::didSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // The sign is tested before the cast, as a negative row would turn into a large unsigned one.
    if (path.row < 0 || static_cast<size_t>(path.row) >= attachRoadList_.size()) return;
    GlobalNaviAction::PushController(
        NearRoadCCTVController::initWithCCTVList(nullptr, attachRoadList_[static_cast<size_t>(path.row)]));
}
