/*
 * Lists nearby events in a table with pull-to-refresh. initView builds the table and its refresh
 * helper, and setStart triggers the first load. getData fetches the events, showEvents stores them
 * and reloads the table, and the data source methods then build the rows from attachEventList_.
 */
#include "cameras/NearbyEventListPage.h"

#include "api/GlobalDatas.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelPushRefreshHelper.h"

using namespace platform;

namespace {
constexpr const char* kRowIdentifier = "NearbyEventListPageRow";
}

NearbyEventListPage::NearbyEventListPage() = default;
// Defined here, where ZelPushRefreshHelper is a complete type, as unique_ptr requires to delete
// it.
NearbyEventListPage::~NearbyEventListPage() = default;

std::shared_ptr<NearbyEventListPage> NearbyEventListPage::initView() {
    auto page = std::make_shared<NearbyEventListPage>();
    page->setBackgroundColor(Color{1, 1, 1, 1});
    page->tb_ = std::make_shared<TableView>(page->bounds());
    setFullAdjust(*page->tb_);
    page->tb_->setRowHeight(kRowHeight);
    page->tb_->setDataSource(page.get());
    page->addSubview(page->tb_);
    page->refreshObj_ = std::make_unique<ZelPushRefreshHelper>(page->tb_);
    // Weak, because the page owns the helper and the helper owns this block; a strong pointer
    // would keep the page alive for ever.
    page->refreshObj_->refreshBlock = [weak = weakOf(*page)] {
        if (auto self = weak.lock()) self->getData();
    };
    return page;
}

void NearbyEventListPage::setStart() {
    // Later calls return here, so showing the page again does not reload it.
    if (beenStart_) return;
    beenStart_ = true;
    refreshObj_->triggerRefresh();
}

// A failed load keeps the rows there are; pulling again retries.
void NearbyEventListPage::getData() {
    // The answer may come after the page has gone; both callbacks then do nothing.
    const auto weak = weakOf(*this);
    GlobalDatas::getNearEvent({
        .completed =
            [weak](SharedRecordList<EtyEvent> events) {
                // A null list counts as an empty one and clears the rows.
                if (auto self = weak.lock()) self->showEvents(events ? *events : EtyEventList{});
            },
        .finally =
            [weak] {
                if (auto self = weak.lock()) self->refreshObj_->completed();
            },
    });
}

void NearbyEventListPage::showEvents(EtyEventList events) {
    // The list must be replaced before reloadData, since the table asks this page for its rows.
    // The refresh time is updated here rather than when the load ends, so a failed load leaves it
    // alone.
    attachEventList_ = std::move(events);
    tb_->reloadData();
    refreshObj_->updateLastRefreshTime();
}

int NearbyEventListPage::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(attachEventList_.size());
}

std::shared_ptr<TableViewCell> NearbyEventListPage::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    // Rows scrolled out of view are reused, so the fixed styling is applied only to new cells.
    auto cell = table.dequeueReusableCellWithIdentifier(kRowIdentifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, kRowIdentifier);
        cell->textLabel().setNumberOfLines(2);
        cell->textLabel().setFont(Font::systemFont(14));
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    // at throws if the row lies outside the list, instead of reading past its end.
    const auto& event = *attachEventList_.at(static_cast<size_t>(path.row));
    // Both texts are given on every call, because a reused cell still carries those of its former
    // event.
    GlobalFunction::giveValueToLabel(cell->textLabel(), event.content);
    if (Label* time = cell->detailTextLabel()) GlobalFunction::giveValueToLabel(*time, event.eventTime);
    return cell;
}
