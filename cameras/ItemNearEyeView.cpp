/*
 * Feeds a table with the cameras returned by a near-by query and turns taps on its rows into a
 * notification or a new screen. The nib registration supplies the laid-out page, and initView then
 * makes the page its own table's data source and delegate. Each successful load passes through
 * getData to showCameras, which replaces attachEyeList_, the one store that the row callbacks
 * read.
 */
#include "cameras/ItemNearEyeView.h"

#include "api/GlobalDatas.h"
#include "cameras/CameraPageHostView.h"
#include "cameras/CellEtyDigitalPolice.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"

using namespace platform;

namespace {

// Separate from the camera cells' identifier, so a recycled closing row never comes back where a
// camera cell is wanted.
constexpr const char* kMoreCellIdentifier = "CellEtyDigitalPoliceMore";

void buildItemNearEyeView(NibObjects& objects) {
    auto page = std::make_shared<ItemNearEyeView>();
    page->layOutInFile();
    objects.addTopLevelObject(page);
}

const NibRegistration kItemNearEyeViewLayout{ItemNearEyeView::kClassName, buildItemNearEyeView};

// The callback handed to the host holds the page weakly: it does not keep the page alive by
// itself, and does nothing once the page is gone.
const ScreenRegistration kItemNearEyeViewScreen{ItemNearEyeView::kClassName, [] {
                                                    auto page = ItemNearEyeView::initView();
                                                    CameraPageHostView::pushPage(
                                                        "附近电子测速", page, [weak = std::weak_ptr(page)] {
                                                            if (auto self = weak.lock()) self->setStart();
                                                        });
                                                }};

std::shared_ptr<TableViewCell> makeMoreCell() {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kMoreCellIdentifier);
    cell->textLabel().setText(ItemNearEyeView::kMoreTitle);
    cell->textLabel().setFont(Font::boldSystemFont(16));
    cell->setSelectionStyle(TableViewCellSelectionStyle::Gray);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

}  // namespace

ItemNearEyeView::ItemNearEyeView() = default;
ItemNearEyeView::~ItemNearEyeView() = default;

std::shared_ptr<ItemNearEyeView> ItemNearEyeView::initView() {
    auto page = ::inits<ItemNearEyeView>();
    if (!page) return nullptr;
    page->buildList(*page, *page);
    // With no cameras yet, this first reload already shows the closing row.
    page->tbV()->reloadData();
    return page;
}

// The page has no notices: a failed load shows nothing and keeps the rows there are; pulling again retries.
void ItemNearEyeView::getData() {
    load(&GlobalDatas::getNearDigitalPolice,
         [this](EtyTrafficEyesList cameras) { showCameras(std::move(cameras)); });
}

void ItemNearEyeView::showCameras(EtyTrafficEyesList cameras) {
    // The list is replaced before the reload, because the table's callbacks count and fill rows
    // from it.
    attachEyeList_ = std::move(cameras);
    tbV()->reloadData();
    listShown(attachEyeList_.empty());
}

int ItemNearEyeView::numberOfRowsInSection(TableView&, int) {
    // One more than the cameras for the closing row: six cameras give seven rows, and row 6 is the
    // closing one.
    return static_cast<int>(attachEyeList_.size()) + 1;
}

std::shared_ptr<TableViewCell> ItemNearEyeView::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    // A negative row becomes a huge unsigned value, so the one comparison below sends it to the
    // closing row instead of indexing the list.
    const auto row = static_cast<size_t>(path.row);
    if (row >= attachEyeList_.size()) {
        auto reused = table.dequeueReusableCellWithIdentifier(kMoreCellIdentifier);
        return reused ? reused : makeMoreCell();
    }
    auto cell = std::dynamic_pointer_cast<CellEtyDigitalPolice>(
        table.dequeueReusableCellWithIdentifier(CellEtyDigitalPolice::kClassName));
    // A null result covers both an empty reuse queue and a cell of another type.
    if (!cell) cell = CellEtyDigitalPolice::inits();
    cell->setAttachObj(attachEyeList_[row]);
    return cell;
}

void ItemNearEyeView::didSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    const auto row = static_cast<size_t>(path.row);
    if (row >= attachEyeList_.size()) {
        // The full enforcement-camera screen is opened by its class name, wherever it is built.
        ScreenRegistry::shared().open(kMoreScreen);
        return;
    }
    // The camera itself travels with the notification; this page opens nothing for it.
    NotificationCenter::defaultCenter().post(kSelectNotification, attachEyeList_[row]);
}
