#include "events/SuddenEventView.h"

#include "api/GlobalDatas.h"
#include "platform/ui/controller/Nib.h"

using namespace platform;

namespace {

constexpr TrafficEventListKind kKind{GlobalDatas::getSuddenEventByPage, false};

const NibRegistration kLayout{SuddenEventView::kClassName, [](NibObjects& objects) {
                                  SuddenEventView::layOut(objects, std::make_shared<SuddenEventView>());
                              }};

}  // namespace

SuddenEventView::SuddenEventView() : TrafficEventListPage(kKind) {}

std::shared_ptr<SuddenEventView> SuddenEventView::initView() {
    return initListPage<SuddenEventView>();
}
