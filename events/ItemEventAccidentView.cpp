/*
 * Lists the sudden events by handing EventListPage a kind record with the fetch function, the
 * list's measures and an image name; the paging and the rows are left to that base class.
 */
#include "events/ItemEventAccidentView.h"

#include "api/GlobalDatas.h"
#include "platform/ui/controller/Nib.h"
#include "ui/PureLineCell.h"

namespace {

constexpr EventListKind kAccidentKind{
    GlobalDatas::getSuddenEventByPage, 66, 6, 5, PureLineCell::kHeight, "ic_traffic_event"};

const platform::NibRegistration kItemEventAccidentViewLayout{
    ItemEventAccidentView::kClassName, [](platform::NibObjects& objects) {
        EventListPage::layOut(objects, std::make_shared<ItemEventAccidentView>());
    }};

}  // namespace

ItemEventAccidentView::ItemEventAccidentView() : EventListPage(kAccidentKind) {}

std::shared_ptr<ItemEventAccidentView> ItemEventAccidentView::initView() {
    return initListPage<ItemEventAccidentView>();
}
