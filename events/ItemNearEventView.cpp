/*
 * Shows the near-by events as a folding list. While the program starts, the constants below
 * register the page's layout and give the panel a maker for the page. getData loads a list and
 * showEvents stores it; the table callbacks then read attachEventList by row index, so a change to
 * that list has to be followed by a reload. A tap goes to TrafficEventRow::openDetail first and
 * folds or unfolds the row when that returns false.
 */
#include "events/ItemNearEventView.h"

#include "api/GlobalDatas.h"
#include "events/TrafficEventRow.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/Inits.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr int kPictureLongerSide = 80;  // the rows keep their pictures small

void buildItemNearEventView(NibObjects& objects) {
    auto page = std::make_shared<ItemNearEventView>();
    page->layOutInFile();
    page->makeNotices("附近暂无交通事件");
    objects.addTopLevelObject(page);
}

const NibRegistration kItemNearEventViewLayout{ItemNearEventView::kClassName, buildItemNearEventView};

// The near-by panel shows this page as its events page.
const bool kBoundToPanel = [] {
    NearbyEventsPage::maker() = [] { return ItemNearEventView::initView(); };
    return true;
}();

}  // namespace

ItemNearEventView::ItemNearEventView() = default;
ItemNearEventView::~ItemNearEventView() = default;

std::shared_ptr<ItemNearEventView> ItemNearEventView::initView() {
    auto page = ::inits<ItemNearEventView>();
    if (!page) return nullptr;
    // The page is passed twice, as data source and as delegate. Both bases are private, so this
    // conversion compiles only inside the class.
    page->buildList(*page, *page);
    page->tbV()->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    return page;
}

void ItemNearEventView::getData() {
    load(&GlobalDatas::getNearEvent, [this](EtyEventList events) { showEvents(std::move(events)); });
}

// A new list brings new events, so no row stays unfolded.
void ItemNearEventView::showEvents(EtyEventList events) {
    attachEventList = std::move(events);
    // Cleared before the reload, because cells and heights are worked out from currentSelectEty.
    currentSelectEty.reset();
    tbV()->reloadData();
    listShown(attachEventList.empty());
}

int ItemNearEventView::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(attachEventList.size());
}

std::shared_ptr<TableViewCell> ItemNearEventView::cellForRowAtIndexPath(TableView&, IndexPath path) {
    const auto& event = attachEventList.at(static_cast<size_t>(path.row));
    return TrafficEventRow::cell(event, isUnfolded(*event), kPictureLongerSide);
}

std::optional<double> ItemNearEventView::heightForRowAtIndexPath(TableView&, IndexPath path) {
    const auto& event = *attachEventList.at(static_cast<size_t>(path.row));
    return TrafficEventRow::height(event, isUnfolded(event));
}

void ItemNearEventView::didSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // Copying the pointer keeps the event alive even if the list is replaced during the tap.
    const auto event = attachEventList.at(static_cast<size_t>(path.row));
    if (!TrafficEventRow::openDetail(event)) toggle(event, path.row);
}

// With row 4 unfolded, a tap on row 1 reloads rows 1 and 4; a second tap on row 1 reloads that row
// alone.
void ItemNearEventView::toggle(const std::shared_ptr<EtyEvent>& event, int row) {
    std::vector<IndexPath> reloads{{0, row}};
    if (currentSelectEty == event) {
        currentSelectEty.reset();
    } else {
        const auto before = std::ranges::find(attachEventList, currentSelectEty);
        if (currentSelectEty && before != attachEventList.end())
            reloads.push_back({0, int(before - attachEventList.begin())});
        // Set before the reload, which asks for the rows' new heights.
        currentSelectEty = event;
    }
    tbV()->reloadRowsAtIndexPaths(reloads, TableViewRowAnimation::Automatic);
}
