/*
 * Lists traffic broadcasts on top of EventListPage, which is given the fetch function and measures
 * in kBroadcastKind. This class adds its own rows: itemCell asks BroadcastRowStyle which of two
 * cell classes an event takes, and showText sizes the text in either.
 */
#include "events/ItemEventBroadCastView.h"

#include "api/GlobalDatas.h"
#include "events/BroadcastRowStyle.h"
#include "events/EventTimeText.h"
#include "events/NewEventBroadViewCell.h"
#include "events/NewEventBroadViewCell2.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"

using namespace platform;

namespace {

// The end row of the broadcasts is not seen: the last broadcast's own line closes the list.
constexpr EventListKind kBroadcastKind{GlobalDatas::getTrafficBroadcastEventByPage, 88, 5, 4, 0, nullptr};

const NibRegistration kItemEventBroadCastViewLayout{
    ItemEventBroadCastView::kClassName,
    [](NibObjects& objects) { EventListPage::layOut(objects, std::make_shared<ItemEventBroadCastView>()); }};

// The text at its measured height, at most a few lines, whatever width the row left it.
void showText(Label& label, const std::string& text, double measuredWidth) {
    label.setText(text);
    Rect frame = label.frame();
    frame.size.height = BroadcastRowStyle::textHeight(text, measuredWidth);
    label.setFrame(frame);
}

}  // namespace

ItemEventBroadCastView::ItemEventBroadCastView() : EventListPage(kBroadcastKind) {}

std::shared_ptr<ItemEventBroadCastView> ItemEventBroadCastView::initView() {
    return initListPage<ItemEventBroadCastView>();
}

std::shared_ptr<TableViewCell> ItemEventBroadCastView::itemCell(const std::shared_ptr<EtyEvent>& item) {
    const BroadcastRowStyle style = BroadcastRowStyle::of(*item);
    const std::string time = eventTimeText(item->eventTime);
    std::shared_ptr<TableViewCell> row;
    // The branches differ in cell class and text width, and only the flag row has an image to set.
    // Either gives null when its cell cannot be made.
    if (style.flagRow) {
        auto cell = NewEventBroadViewCell::initCellWithEty(item);
        if (!cell) return nullptr;
        showText(*cell->contentLb, style.shownText, BroadcastRowStyle::kFlagTextWidth);
        cell->typeImgV->setImage(imageNamed(style.flagImageName()));
        cell->lbTime->setText(time);
        row = cell;
    } else {
        auto cell = NewEventBroadViewCell2::inits();
        if (!cell) return nullptr;
        showText(*cell->contentLb, style.shownText, BroadcastRowStyle::kPlainTextWidth);
        cell->lbTime->setText(time);
        row = cell;
    }
    // Cuts off whatever reaches beyond the row's bounds, so it cannot draw over the neighbouring
    // rows.
    row->setClipsToBounds(true);
    return row;
}
