/*
 * Shows the places of one kind as a table whose rows are made from datas. initView stores the kind
 * and wires the table's callbacks but requests nothing; tryGetData starts the request, and the
 * answer goes to showPlaces, which stores the list and reloads the table, or to loadFailed. The
 * two ends share beenTryGetData, which tryGetData sets and loadFailed clears. The request holds
 * the page weakly, so an answer for a page already gone is dropped.
 */
#include "events/ItemConvientListView.h"

#include "api/GlobalDatas.h"
#include "events/BianMinCell2.h"
#include "events/ItemConvientMapView.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/ViewActivity.h"
#include "ui/ViewFrame.h"
#include "ui/ZelHudView.h"
#include "ui/ZelTableView.h"

using namespace platform;

namespace {

const NibRegistration kItemConvientListViewLayout{ItemConvientListView::kClassName, [](NibObjects& objects) {
                                                      auto page = std::make_shared<ItemConvientListView>();
                                                      page->setFrame(Rect::make(0, 0, 320, 464));
                                                      page->setBackgroundColor(Palette::formGround());
                                                      objects.addTopLevelObject(page);
                                                  }};

}  // namespace

std::shared_ptr<ItemConvientListView> ItemConvientListView::initView(BianMinPoiType kind) {
    auto page = inits<ItemConvientListView>();
    if (!page) return nullptr;
    // The request and the choice of row class both read kind_; without this line the page would
    // keep the default kind, 401.
    page->kind_ = kind;
    page->initUIAndEvent();
    return page;
}

void ItemConvientListView::initUIAndEvent() {
    tbV = std::make_shared<ZelTableView>(bounds());
    tbV->autoAdjustCellHeight = true;
    setFullAdjust(*tbV);
    // datas has no value until a load succeeds, and until then the table gets null instead of a
    // section. After a load that found no places it holds an empty list, which still makes a
    // section.
    tbV->sectionArrays = [this](int) { return datas ? makeSectionArray(*datas) : nullptr; };
    tbV->proccessCellBlock = [this](const ZelRowObject& row) -> std::shared_ptr<TableViewCell> {
        auto place = row.as<EtyBianmin>();
        std::shared_ptr<BianMinCell> cell = kind_ == BianMinPoiTypeKuaiPei
                                                ? BianMinCell2::initCellWithEty(place)
                                                : BianMinCell::initCellWithEty(place);
        if (cell) {
            // The block keeps its own shared pointer to the place, so a tap still has its place
            // after a reload has replaced datas.
            cell->mapClick = [place] {
                GlobalNaviAction::PushComView(ItemConvientMapView::initViewWithEty(place));
            };
        }
        return cell;
    };
    tbV->showShape();
    adjustAddSubView(*this, tbV);
}

void ItemConvientListView::tryGetData() {
    // getData has no such check and does not set the flag, so calling it directly starts a request
    // each time.
    if (beenTryGetData) return;
    getData();
    beenTryGetData = true;
}

// A page whose load failed asks again the next time it is chosen; one that has its list keeps it.
void ItemConvientListView::getData() {
    startAct(*this);
    const std::weak_ptr<View> weak = weak_from_this();
    const auto page = [weak] { return std::static_pointer_cast<ItemConvientListView>(weak.lock()); };
    GlobalDatas::getBianMinWithType(kind_,
                                    {
                                        .completed =
                                            [page](SharedRecordList<EtyBianmin> places) {
                                                // A null list counts as zero places: datas still
                                                // gets a value and the load is a success.
                                                if (const auto self = page())
                                                    self->showPlaces(places ? *places : EtyBianminList{});
                                            },
                                        .failure =
                                            [page](Json msg) {
                                                const std::string text = GlobalFunction::getSaveString(msg);
                                                if (const auto self = page())
                                                    self->loadFailed(text.empty() ? "获取失败" : text);
                                            },
                                        .offline =
                                            [page] {
                                                if (const auto self = page())
                                                    self->loadFailed("网络连接失败");
                                            },
                                        .finally =
                                            [page] {
                                                if (const auto self = page()) stopAct(*self);
                                            },
                                    });
}

void ItemConvientListView::showPlaces(EtyBianminList places) {
    datas = std::move(places);
    tbV->reloadData();
}

void ItemConvientListView::loadFailed(const std::string& text) {
    // datas is left as it was, so the rows of an earlier good load stay on the page.
    beenTryGetData = false;
    ZelHudView::showWithStatus(text);
}
