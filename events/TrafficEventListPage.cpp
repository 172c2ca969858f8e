#include "events/TrafficEventListPage.h"

#include "events/TrafficEventDetailController.h"
#include "events/TrafficInfoCellParts.h"
#include "events/TrafficInfoNewNoImgCell.h"
#include "events/TrafficInfoNoImgWithTimeCell.h"
#include "events/TrafficInfoRowPicture.h"
#include "events/TrafficInfoTimeText.h"
#include "events/TrafficInfoWithImgWithTimeCell.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/GlobalNaviAction.h"

#include <algorithm>
#include <map>
#include <string>

using namespace platform;

namespace {

const std::map<std::string, const char*> kStateBadges{
    {"畅通", "newCrossTime1"}, {"缓慢", "newCrossTime2"}, {"拥堵", "newCrossTime3"}};

// The remark and the time above the text, as both event rows show them.
template <class Cell>
void showHeading(Cell& cell, const EtyEvent& item) {
    cell.titleLabel->setText(GlobalFunction::getSaveString(item.remark));
    cell.timeLabel->setText(TrafficInfoTimeText::transferTime(item.eventTime));
}

}  // namespace

std::optional<std::size_t> TrafficEventListPage::indexOf(const EtyEvent& item) const {
    const auto& items = eventEtys();
    const auto found = std::ranges::find_if(items, [&](const auto& row) { return row.get() == &item; });
    if (found == items.end()) return std::nullopt;
    return std::size_t(found - items.begin());
}

bool TrafficEventListPage::isUnfolded(const EtyEvent& item) const {
    return currentSelectedPath && indexOf(item) == currentSelectedPath;
}

double TrafficEventListPage::textWidth(const EtyEvent& item) const {
    if (kind_.broadcastRows) return kBroadcastTextWidth;
    return TrafficInfoRowPicture::hasPicture(item.imagePath) ? kEventTextWidthBesidePicture : kEventTextWidth;
}

double TrafficEventListPage::rowHeight(const EtyEvent& item, bool unfolded) const {
    const double folded = kind_.broadcastRows ? kBroadcastHeight : kEventHeight;
    if (!unfolded) return folded;
    const double text =
        TrafficInfoCellParts::textHeight(GlobalFunction::getSaveString(item.content), textWidth(item));
    return std::max(text + (kind_.broadcastRows ? kBroadcastSpace : kEventSpace), folded);
}

double TrafficEventListPage::itemHeight(const std::shared_ptr<EtyEvent>& item) const {
    return rowHeight(*item, isUnfolded(*item));
}

std::shared_ptr<TableViewCell> TrafficEventListPage::itemCell(const std::shared_ptr<EtyEvent>& item) {
    const bool unfolded = isUnfolded(*item);
    const double text =
        TrafficInfoCellParts::textHeight(GlobalFunction::getSaveString(item->content), textWidth(*item));
    if (kind_.broadcastRows) {
        auto cell = TrafficInfoNewNoImgCell::initCell();
        if (!cell) return nullptr;
        cell->timeLabel->setText(TrafficInfoTimeText::transferTime(item->eventTime));
        const auto badge = kStateBadges.find(GlobalFunction::getSaveString(item->remark));
        if (badge != kStateBadges.end()) cell->typeImageView->setImage(imageNamed(badge->second));
        TrafficInfoCellParts::showText(*cell->contentLabel, item->content,
                                       unfolded ? text : TrafficInfoCellParts::kFoldedContentHeight);
        return cell;
    }
    const double contentHeight = unfolded ? std::max(text, TrafficInfoCellParts::kFoldedContentHeight)
                                          : TrafficInfoCellParts::kFoldedContentHeight;
    if (!TrafficInfoRowPicture::hasPicture(item->imagePath)) {
        auto cell = TrafficInfoNoImgWithTimeCell::initCell();
        if (!cell) return nullptr;
        showHeading(*cell, *item);
        TrafficInfoCellParts::showText(*cell->contentLabel, item->content, contentHeight);
        return cell;
    }
    auto cell = TrafficInfoWithImgWithTimeCell::initCell();
    if (!cell) return nullptr;
    showHeading(*cell, *item);
    TrafficInfoCellParts::showText(*cell->contentLabel, item->content, contentHeight);
    TrafficInfoRowPicture::attach(cell->contentImage, item);
    return cell;
}

void TrafficEventListPage::itemTapped(const std::shared_ptr<EtyEvent>& item) {
    if (!kind_.broadcastRows && TrafficInfoRowPicture::hasPicture(item->imagePath)) {
        GlobalNaviAction::PushController(TrafficEventDetailController::initWithNews(item));
        return;
    }
    if (const auto index = indexOf(*item)) toggle(*index);
}

void TrafficEventListPage::toggle(std::size_t index) {
    std::vector<IndexPath> reloads{{0, int(index)}};
    if (currentSelectedPath == index) {
        currentSelectedPath.reset();
    } else {
        if (currentSelectedPath && *currentSelectedPath < eventEtys().size())
            reloads.push_back({0, int(*currentSelectedPath)});
        currentSelectedPath = index;
    }
    const auto& table = tbV->getInnerTableView();
    table->reloadRowsAtIndexPaths(reloads, TableViewRowAnimation::Automatic);
    table->scrollToRowAtIndexPath({0, int(index)}, TableViewScrollPosition::None, true);
}
