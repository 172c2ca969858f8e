/*
 * Makes an event's row, replacing its image only when the list kind names an icon, and hands a
 * tapped row's content to the query alert as text.
 */
#include "events/EventListPage.h"

#include "events/ItemTrafficEventCell.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/draw/ImageNamed.h"

using namespace platform;

std::shared_ptr<TableViewCell> EventListPage::itemCell(const std::shared_ptr<EtyEvent>& item) {
    auto cell = ItemTrafficEventCell::initCellWithEty(item);
    if (cell && kind_.typeIcon) cell->confiImg(imageNamed(kind_.typeIcon));
    return cell;
}

void EventListPage::itemTapped(const std::shared_ptr<EtyEvent>& item) {
    EtyModal::proccessQueryWithAlertContent(GlobalFunction::getSaveString(item->content));
}
