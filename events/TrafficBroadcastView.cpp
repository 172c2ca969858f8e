/*
 * Sets up the shared event list page with the broadcast request and, through the true flag, the
 * state-badge rows.
 */
#include "events/TrafficBroadcastView.h"

#include "api/GlobalDatas.h"
#include "platform/ui/controller/Nib.h"

using namespace platform;

namespace {

// Being constexpr, it is ready before any dynamic initialisation runs, so a page may be
// constructed from it at any time.
constexpr TrafficEventListKind kTrafficBroadcastKind{GlobalDatas::getTrafficBroadcastEventByPage, true};

const NibRegistration kTrafficBroadcastViewLayout{TrafficBroadcastView::kClassName, [](NibObjects& objects) {
                                                      TrafficBroadcastView::layOut(
                                                          objects, std::make_shared<TrafficBroadcastView>());
                                                  }};

}  // namespace

TrafficBroadcastView::TrafficBroadcastView() : TrafficEventListPage(kTrafficBroadcastKind) {}

std::shared_ptr<TrafficBroadcastView> TrafficBroadcastView::initView() {
    return initListPage<TrafficBroadcastView>();
}
