/*
 * Lists traffic news page by page on top of PagedListPage, which drives the paging through the
 * overrides here. Besides stories, the list can hold marker rows, which are EtyNews objects too
 * and are told apart by reserved ids in newsID. requestPage fetches, itemCell draws a story and
 * itemTapped opens its web page.
 */
#include "events/ItemEventMsgPushView.h"

#include "api/GlobalDatas.h"
#include "events/EventRowParts.h"
#include "events/ItemEventMsgDetailView.h"
#include "events/TrafficInfoNewsCell.h"
#include "events/TrafficInfoRowPicture.h"
#include "events/TrafficInfoTimeText.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

const NibRegistration kItemEventMsgPushViewLayout{ItemEventMsgPushView::kClassName, [](NibObjects& objects) {
                                                      ItemEventMsgPushView::layOut(
                                                          objects, std::make_shared<ItemEventMsgPushView>());
                                                  }};

// The id goes through getSaveString before the comparison with the marker id. A story must not
// carry one of the two reserved ids, or it would be taken for a marker row.
bool hasId(const EtyNews& row, const char* id) {
    return GlobalFunction::getSaveString(row.newsID) == id;
}

}  // namespace

std::shared_ptr<ItemEventMsgPushView> ItemEventMsgPushView::initView() {
    auto page = inits<ItemEventMsgPushView>();
    // The list is built after inits has made the page; without a page the caller gets null.
    if (page) page->buildList(kRowHeightOffScreen);
    return page;
}

bool ItemEventMsgPushView::checkIsLoadMoreObj(const EtyNews& row) const {
    return hasId(row, EtyNews::kLoadMoreID);
}

bool ItemEventMsgPushView::checkIsPureLineObj(const EtyNews& row) const {
    return hasId(row, EtyNews::kEndOfListID);
}

void ItemEventMsgPushView::requestPage(std::int64_t page, PagedCallbacks<EtyNews> callbacks) {
    GlobalDatas::getNewsByPage(page, std::move(callbacks));
}

// The base class says whether more pages follow, and the row made here must carry the id that the
// matching check above looks for.
std::shared_ptr<EtyNews> ItemEventMsgPushView::markerRow(bool hasFurtherPage) const {
    return EtyNews::createMarkerRow(hasFurtherPage);
}

// A story whose picture address is blank takes the text-only layout; null texts show as empty.
std::shared_ptr<TableViewCell> ItemEventMsgPushView::itemCell(const std::shared_ptr<EtyNews>& item) {
    auto cell = TrafficInfoNewsCell::initCell();
    if (!cell) return nullptr;
    // A picture already held in tempImage is enough, even with a blank address. Otherwise the
    // address is trimmed first, so one made of spaces counts as blank.
    if (item->tempImage ||
        !GlobalFunction::trimValueBy(GlobalFunction::getSaveString(item->imagePath)).empty()) {
        TrafficInfoRowPicture::attach(cell->contentImage, item);
    } else {
        cell->confiNoImgState();
    }
    cell->titleLabel->setText(EventRowParts::rowText(GlobalFunction::getSaveString(item->title)));
    cell->timeLabel->setText(TrafficInfoTimeText::formatDateWithString(item->time));
    return cell;
}

void ItemEventMsgPushView::itemTapped(const std::shared_ptr<EtyNews>& item) {
    GlobalNaviAction::PushComView(ItemEventMsgDetailView::initViewWithEty(item));
}
