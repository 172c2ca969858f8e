#include "events/EventListPage.h"

#include "events/ItemTrafficEventCell.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/draw/ImageNamed.h"

using namespace platform;

void EventListPage::layOut(NibObjects& objects, const std::shared_ptr<EventListPage>& page) {
    page->setFrame(Rect::make(0, 0, 320, 367));
    page->setBackgroundColor(Color{1, 1, 1, 1});
    page->actV = makeBusyIndicator(page->bounds());
    page->addSubview(page->actV);
    objects.addTopLevelObject(page);
}

std::shared_ptr<TableViewCell> EventListPage::itemCell(const std::shared_ptr<EtyEvent>& item) {
    auto cell = ItemTrafficEventCell::initCellWithEty(item);
    if (cell && kind_.typeIcon) cell->confiImg(imageNamed(kind_.typeIcon));
    return cell;
}

void EventListPage::itemTapped(const std::shared_ptr<EtyEvent>& item) {
    EtyModal::proccessQueryWithAlertContent(GlobalFunction::getSaveString(item->content));
}
