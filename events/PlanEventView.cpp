/*
 * Turns the general traffic event list into the planned-events page by giving it the
 * planned-events request, and registers the layout that makes the view under its class name.
 */
#include "events/PlanEventView.h"

#include "api/GlobalDatas.h"
#include "platform/ui/controller/Nib.h"

using namespace platform;

namespace {

constexpr TrafficEventListKind kPlanEventKind{GlobalDatas::getPlanEventByPage, false};

const NibRegistration kPlanEventViewLayout{
    PlanEventView::kClassName,
    [](NibObjects& objects) { PlanEventView::layOut(objects, std::make_shared<PlanEventView>()); }};

}  // namespace

PlanEventView::PlanEventView() : TrafficEventListPage(kPlanEventKind) {}

std::shared_ptr<PlanEventView> PlanEventView::initView() {
    return initListPage<PlanEventView>();
}
