// The app's start-up program. Until the application shell stands it runs the launch work that is
// built — device registration, the favourites refresh and the offline data sets — against the
// configured server and prints what the app then holds.
#include "api/ApiConfig.h"
#include "api/ApiRequest.h"
#include "model/EtyModal.h"
#include "model/MyUIDevice.h"
#include "platform/core/AppHome.h"
#include "platform/core/BundleInfo.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/services/FixedLocationProvider.h"

#include <cstdio>
#include <string>

namespace {

constexpr double kLaunchWorkLimitSeconds = 60;

void printDataSet(const char* name, size_t count, const std::shared_ptr<EtyVerson>& version) {
    std::printf("  %-28s %4zu  version %s\n", name, count, version->currentVerson.value_or("-").c_str());
}

void printWhatTheAppHolds() {
    EtyModal& modal = EtyModal::sharedModal();
    std::printf("device id: %s\n", MyUIDevice::uuidValue().value_or("-").c_str());
    std::printf("server id (totaldeviceid): %s\n",
                EtyModal::getTotalDeviceID().value_or("not registered").c_str());
    std::printf("favourites: %zu cameras, %zu signs, %zu diagrams\n", modal.faviCCTVList()->size(),
                modal.faviVMSList()->size(), modal.faviSimPicList()->size());
    std::printf("offline data sets:\n");
    printDataSet("diagrams", modal.localSimpicPicMaps()->size(), modal.versonSimPicMaps());
    printDataSet("diagram links", modal.localSimpicDatas()->size(), modal.versonSimPicDatas());
    printDataSet("camera spots on diagrams", modal.localPicRoadRelation()->size(),
                 modal.versonPicRoadRelation());
    printDataSet("cameras", modal.localcctvDatas()->size(), modal.versonCCTV());
    printDataSet("enforcement cameras", modal.localtrafficDatas()->size(), modal.versonTrafficEye());
    printDataSet("ramps", modal.localRampDatas()->size(), modal.versonRamp());
}

}  // namespace

int main() {
    using namespace platform;
    auto& loop = RunLoop::main();
    LocationProvider::setShared(FixedLocationProvider::fromEnvironment());
    const BundleInfo& bundle = BundleInfo::main();
    std::printf("%s %s, app home %s\n", bundle.displayName.value_or("?").c_str(),
                bundle.shortVersion.value_or("?").c_str(), AppHome::root().c_str());
    std::printf("server: http://%s/QTLNKAPIServer/\n", ApiServerHost().c_str());

    EtyModal::initApp();
    const bool settled = loop.runUntil(
        [] {
            BackgroundQueue::shared().waitUntilIdle();  // files written by the launch work
            return ApiRequest::requestsInFlight() == 0;
        },
        kLaunchWorkLimitSeconds);
    printWhatTheAppHolds();
    if (!settled) std::printf("the launch work did not finish within %.0f s\n", kLaunchWorkLimitSeconds);
    return settled ? 0 : 1;
}
