#include "events/ItemEventAccidentView.h"

#include "api/GlobalDatas.h"
#include "platform/ui/controller/Nib.h"
#include "ui/PureLineCell.h"

namespace {

constexpr EventListKind kKind{
    GlobalDatas::getSuddenEventByPage, 66, 6, 5, PureLineCell::kHeight, "ic_traffic_event"};

const platform::NibRegistration kLayout{ItemEventAccidentView::kClassName, [](platform::NibObjects& objects) {
                                            EventListPage::layOut(objects,
                                                                  std::make_shared<ItemEventAccidentView>());
                                        }};

}  // namespace

ItemEventAccidentView::ItemEventAccidentView() : EventListPage(kKind) {}

std::shared_ptr<ItemEventAccidentView> ItemEventAccidentView::initView() {
    return initListPage<ItemEventAccidentView>();
}
