/*
 * Fills the generic list page with news: it requests one page at a time, gives the item at the
 * front of the loaded list a cell of its own kind, and opens an article on a tap. A row's height
 * and its cell both rest on the same front-item test, so they agree when the list changes.
 */
#include "events/TrafficAnnouncementView.h"

#include "api/GlobalDatas.h"
#include "events/TrafficInfoFirstNewsCell.h"
#include "events/TrafficInfoNewsCell.h"
#include "events/TrafficInfoRowPicture.h"
#include "events/TrafficInfoTimeText.h"
#include "events/TrafficNewsController.h"
#include "platform/ui/controls/Label.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

const NibRegistration kTrafficAnnouncementViewLayout{
    TrafficAnnouncementView::kClassName, [](NibObjects& objects) {
        TrafficInfoListPage<EtyNews>::layOut(objects, std::make_shared<TrafficAnnouncementView>());
    }};

}  // namespace

std::shared_ptr<TrafficAnnouncementView> TrafficAnnouncementView::initView() {
    auto page = inits<TrafficAnnouncementView>();
    if (page) page->buildPage();
    return page;
}

void TrafficAnnouncementView::requestPage(std::int64_t page, PagedCallbacks<EtyNews> callbacks) {
    GlobalDatas::getNewsByPage(page, std::move(callbacks));
}

// Compares pointers, not contents, so another story with equal fields still gets an ordinary row.
// The empty check has to come first, because front() on an empty list is undefined.
bool TrafficAnnouncementView::isFirst(const std::shared_ptr<EtyNews>& item) const {
    return !eventEtys().empty() && eventEtys().front() == item;
}

double TrafficAnnouncementView::itemHeight(const std::shared_ptr<EtyNews>& item) const {
    return isFirst(item) ? TrafficInfoFirstNewsCell::kHeight : TrafficInfoNewsCell::kHeight;
}

std::shared_ptr<TableViewCell> TrafficAnnouncementView::itemCell(const std::shared_ptr<EtyNews>& item) {
    if (isFirst(item)) {
        auto cell = TrafficInfoFirstNewsCell::initCell();
        if (!cell) return nullptr;
        TrafficInfoRowPicture::attach(cell->contentImage, item);
        GlobalFunction::giveValueToLabel(*cell->titleLabel, item->title);
        return cell;
    }
    auto cell = TrafficInfoNewsCell::initCell();
    if (!cell) return nullptr;
    TrafficInfoRowPicture::attach(cell->contentImage, item);
    GlobalFunction::giveValueToLabel(*cell->titleLabel, item->title);
    cell->timeLabel->setText(TrafficInfoTimeText::formatDateWithString(item->time));
    return cell;
}

void TrafficAnnouncementView::itemTapped(const std::shared_ptr<EtyNews>& item) {
    auto article = TrafficNewsController::initWithNews(item);
    if (!article) return;
    // The loaded stories go in before the push, so the article page is never shown without the
    // list it switches through.
    article->confiAllEventList(eventEtys());
    GlobalNaviAction::PushController(article);
}
