#include "events/PlanEventView.h"

#include "api/GlobalDatas.h"
#include "platform/ui/controller/Nib.h"

using namespace platform;

namespace {

constexpr TrafficEventListKind kKind{GlobalDatas::getPlanEventByPage, false};

const NibRegistration kLayout{PlanEventView::kClassName, [](NibObjects& objects) {
                                  PlanEventView::layOut(objects, std::make_shared<PlanEventView>());
                              }};

}  // namespace

PlanEventView::PlanEventView() : TrafficEventListPage(kKind) {}

std::shared_ptr<PlanEventView> PlanEventView::initView() {
    return initListPage<PlanEventView>();
}
