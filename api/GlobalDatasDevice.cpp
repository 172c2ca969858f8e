// The launch-time registration that gives the device its server id.
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/ResultBuilders.h"
#include "model/MyUIDevice.h"
#include "platform/core/BundleInfo.h"

// Completes with "data" as it came; the caller keeps its "totaldeviceid".
void GlobalDatas::registerDeviceNew(JsonCallbacks callbacks) {
    ApiRequest::post(
        {"index.php?/device/deviceRegister", RequestParameters()
                                                 .add("deviceuid", MyUIDevice::uuidValue())
                                                 .add("appname", platform::BundleInfo::main().displayName)
                                                 .add("devicetype", "ios")},
        dataAsItCame, std::move(callbacks));
}
