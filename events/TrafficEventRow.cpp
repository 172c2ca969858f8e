/*
 * Builds and measures the event row, choosing a text-only or a picture cell by whether the event
 * has a picture. The same test decides the text width and whether a tap opens the detail page, so
 * the measured height fits the cell that is shown.
 */
#include "events/TrafficEventRow.h"

#include "events/TrafficEventDetailController.h"
#include "events/TrafficInfoCellParts.h"
#include "events/TrafficInfoNoImgWithTimeCell.h"
#include "events/TrafficInfoRowPicture.h"
#include "events/TrafficInfoTimeText.h"
#include "events/TrafficInfoWithImgWithTimeCell.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/GlobalNaviAction.h"

#include <algorithm>

using namespace platform;

namespace TrafficEventRow {

namespace {

// The remark, the time and the text, as both rows show them.
template <class Cell>
void showTexts(Cell& cell, const EtyEvent& item, double contentHeight) {
    cell.titleLabel->setText(GlobalFunction::getSaveString(item.remark));
    cell.timeLabel->setText(TrafficInfoTimeText::transferTime(item.eventTime));
    TrafficInfoCellParts::showText(*cell.contentLabel, item.content, contentHeight);
}

// Both height() and cell() measure through here, so the row and its label are sized from the same
// width.
double measuredText(const EtyEvent& item) {
    return TrafficInfoCellParts::textHeight(GlobalFunction::getSaveString(item.content), textWidth(item));
}

}  // namespace

double textWidth(const EtyEvent& item) {
    return TrafficInfoRowPicture::hasPicture(item.imagePath) ? kTextWidthBesidePicture : kTextWidth;
}

double height(const EtyEvent& item, bool unfolded) {
    // A text 100 high gives 155; one 20 high gives 75, which is raised to 95.
    return unfolded ? std::max(measuredText(item) + kSpace, kHeight) : kHeight;
}

std::shared_ptr<TableViewCell> cell(const std::shared_ptr<EtyEvent>& item, bool unfolded, int pictureLimit) {
    // Unfolding never makes the label lower than its folded 40 points. That floor plus the 55 of
    // kSpace is exactly the 95 of kHeight, so row and label start to grow at the same text height.
    const double contentHeight =
        unfolded ? std::max(measuredText(*item), TrafficInfoCellParts::kFoldedContentHeight)
                 : TrafficInfoCellParts::kFoldedContentHeight;
    if (!TrafficInfoRowPicture::hasPicture(item->imagePath)) {
        auto row = TrafficInfoNoImgWithTimeCell::initCell();
        if (row) showTexts(*row, *item, contentHeight);
        return row;
    }
    auto row = TrafficInfoWithImgWithTimeCell::initCell();
    if (!row) return nullptr;
    showTexts(*row, *item, contentHeight);
    // The only use of the limit; a text-only row ignores it.
    TrafficInfoRowPicture::attach(row->contentImage, item, pictureLimit);
    return row;
}

bool openDetail(const std::shared_ptr<EtyEvent>& item) {
    if (!TrafficInfoRowPicture::hasPicture(item->imagePath)) return false;
    GlobalNaviAction::PushController(TrafficEventDetailController::initWithNews(item));
    return true;
}

}  // namespace TrafficEventRow
