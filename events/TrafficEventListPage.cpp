/*
 * Shows events as rows of one of two looks, chosen by the kind, and keeps at most one row
 * unfolded. The unfolded row is stored as an index, and heights, cells and taps map an item back
 * to its index to compare with it. toggle() changes the stored index before it reloads the rows,
 * so the table asks for heights and cells in the new state.
 */
#include "events/TrafficEventListPage.h"

#include "events/TrafficEventRow.h"
#include "events/TrafficInfoCellParts.h"
#include "events/TrafficInfoNewNoImgCell.h"
#include "events/TrafficInfoTimeText.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"

#include <algorithm>
#include <map>
#include <string>

using namespace platform;

namespace {

// Looked up by the whole remark; a broadcast with any other remark gets no badge image set.
const std::map<std::string, const char*> kStateBadges{
    {"畅通", "newCrossTime1"}, {"缓慢", "newCrossTime2"}, {"拥堵", "newCrossTime3"}};

double broadcastTextHeight(const EtyEvent& item) {
    return TrafficInfoCellParts::textHeight(GlobalFunction::getSaveString(item.content),
                                            TrafficEventListPage::kBroadcastTextWidth);
}

}  // namespace

std::optional<std::size_t> TrafficEventListPage::indexOf(const EtyEvent& item) const {
    const auto& items = eventEtys();
    // Matches the object itself, so two events with equal fields keep separate places.
    const auto found = std::ranges::find_if(items, [&](const auto& row) { return row.get() == &item; });
    if (found == items.end()) return std::nullopt;
    return std::size_t(found - items.begin());
}

bool TrafficEventListPage::isUnfolded(const EtyEvent& item) const {
    // The first test matters: two empty optionals compare equal, so an item outside the list would
    // otherwise count as unfolded while nothing is.
    return currentSelectedPath && indexOf(item) == currentSelectedPath;
}

double TrafficEventListPage::rowHeight(const EtyEvent& item, bool unfolded) const {
    if (!kind_.broadcastRows) return TrafficEventRow::height(item, unfolded);
    if (!unfolded) return kBroadcastHeight;
    // A text 100 high gives a row of 140; one 20 high gives 60, which is raised to 80.
    return std::max(broadcastTextHeight(item) + kBroadcastSpace, kBroadcastHeight);
}

double TrafficEventListPage::itemHeight(const std::shared_ptr<EtyEvent>& item) const {
    return rowHeight(*item, isUnfolded(*item));
}

std::shared_ptr<TableViewCell> TrafficEventListPage::itemCell(const std::shared_ptr<EtyEvent>& item) {
    const bool unfolded = isUnfolded(*item);
    if (!kind_.broadcastRows) return TrafficEventRow::cell(item, unfolded);
    auto cell = TrafficInfoNewNoImgCell::initCell();
    if (!cell) return nullptr;
    cell->timeLabel->setText(TrafficInfoTimeText::transferTime(item->eventTime));
    const auto badge = kStateBadges.find(GlobalFunction::getSaveString(item->remark));
    if (badge != kStateBadges.end()) cell->typeImageView->setImage(imageNamed(badge->second));
    TrafficInfoCellParts::showText(
        *cell->contentLabel, item->content,
        unfolded ? broadcastTextHeight(*item) : TrafficInfoCellParts::kFoldedContentHeight);
    return cell;
}

void TrafficEventListPage::itemTapped(const std::shared_ptr<EtyEvent>& item) {
    // A true result means the detail page took the tap; a text-only event falls through to
    // unfolding.
    if (!kind_.broadcastRows && TrafficEventRow::openDetail(item)) return;
    if (const auto index = indexOf(*item)) toggle(*index);
}

void TrafficEventListPage::toggle(std::size_t index) {
    // With row 2 unfolded, a tap on 5 reloads 5 and 2; a second tap on 5 folds it and reloads 5
    // alone.
    std::vector<IndexPath> reloads{{0, int(index)}};
    if (currentSelectedPath == index) {
        currentSelectedPath.reset();
    } else {
        // The stored index can outlast a longer list, and reloading it then would name a row that
        // no longer exists.
        if (currentSelectedPath && *currentSelectedPath < eventEtys().size())
            reloads.push_back({0, int(*currentSelectedPath)});
        currentSelectedPath = index;
    }
    const auto& table = tbV->getInnerTableView();
    table->reloadRowsAtIndexPaths(reloads, TableViewRowAnimation::Automatic);
    table->scrollToRowAtIndexPath({0, int(index)}, TableViewScrollPosition::None, true);
}
