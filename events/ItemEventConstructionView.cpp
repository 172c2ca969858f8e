#include "events/ItemEventConstructionView.h"

#include "api/GlobalDatas.h"
#include "platform/ui/controller/Nib.h"
#include "ui/PureLineCell.h"

namespace {

constexpr EventListKind kKind{
    GlobalDatas::getPlanEventByPage, 66, 6, 5, PureLineCell::kHeight, "ic_traffic_plan"};

const platform::NibRegistration kLayout{
    ItemEventConstructionView::kClassName, [](platform::NibObjects& objects) {
        EventListPage::layOut(objects, std::make_shared<ItemEventConstructionView>());
    }};

}  // namespace

ItemEventConstructionView::ItemEventConstructionView() : EventListPage(kKind) {}

std::shared_ptr<ItemEventConstructionView> ItemEventConstructionView::initView() {
    return initListPage<ItemEventConstructionView>();
}
