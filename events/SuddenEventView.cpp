/*
 * Ties the shared event list page to the sudden-event request and, with the kind's flag false, to
 * remark rows; the layout is registered under the class name.
 */
#include "events/SuddenEventView.h"

#include "api/GlobalDatas.h"
#include "platform/ui/controller/Nib.h"

using namespace platform;

namespace {

constexpr TrafficEventListKind kSuddenEventKind{GlobalDatas::getSuddenEventByPage, false};

const NibRegistration kSuddenEventViewLayout{
    SuddenEventView::kClassName,
    [](NibObjects& objects) { SuddenEventView::layOut(objects, std::make_shared<SuddenEventView>()); }};

}  // namespace

SuddenEventView::SuddenEventView() : TrafficEventListPage(kSuddenEventKind) {}

std::shared_ptr<SuddenEventView> SuddenEventView::initView() {
    return initListPage<SuddenEventView>();
}
