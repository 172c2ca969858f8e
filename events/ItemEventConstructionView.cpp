/*
 * Lists the planned road works by handing EventListPage a kind record with the fetch function, the
 * list's measures and an image name; the paging and the rows are left to that base class.
 */
#include "events/ItemEventConstructionView.h"

#include "api/GlobalDatas.h"
#include "platform/ui/controller/Nib.h"
#include "ui/PureLineCell.h"

namespace {

constexpr EventListKind kConstructionKind{
    GlobalDatas::getPlanEventByPage, 66, 6, 5, PureLineCell::kHeight, "ic_traffic_plan"};

const platform::NibRegistration kItemEventConstructionViewLayout{
    ItemEventConstructionView::kClassName, [](platform::NibObjects& objects) {
        EventListPage::layOut(objects, std::make_shared<ItemEventConstructionView>());
    }};

}  // namespace

ItemEventConstructionView::ItemEventConstructionView() : EventListPage(kConstructionKind) {}

std::shared_ptr<ItemEventConstructionView> ItemEventConstructionView::initView() {
    return initListPage<ItemEventConstructionView>();
}
